/*
 * Runs a paged shop of upgrade levels for one form. Init turns the entries of database into
 * records in CharacterData, in the same order, and Configure hands them to the UI starting at the
 * current page. Purchase maps a slot back to its record, charges the wallet and stores the level,
 * then runs Init again so that the records and the page follow what was saved. Init must run
 * before a slot can be bought, since Purchase refuses positions outside CharacterData.
 */
#include "economy/upgrades/StoreUpgrade.h"

#include <algorithm>

#include "data/Roster.h"
#include "economy/LojaComponents.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/money/Amounts.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "ui/MessageMenu.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

int StoreUpgrade::Price(const UpgradeProperty& property, int level) {
  const UpgradeRule* rule = property.GetRule(level);
  if (rule && rule->moneyType == DinheiroType::Azul) return 40;
  // The product is taken in 64 bits so that a large price cannot overflow int before ClampAmount
  // sees it. A price of 100 at level 2 gives 300.
  return ClampAmount(static_cast<int64_t>(property.price) * (static_cast<int64_t>(level) + 1));
}

int StoreUpgrade::Slots() const {
  const StoreUpgradeUI* ui = _ui.Get();
  return ui ? static_cast<int>(ui->SlotData().size()) : 0;
}

int StoreUpgrade::SavedLevel(const UpgradeProperty& property, const std::string& uniqueId) const {
  // A form that never bought the upgrade has no entry and reads as 0; a negative entry also counts
  // as 0.
  return std::max(0, gameObject()->world().prefs().GetInt(property.saveName + uniqueId, 0));
}

void StoreUpgrade::Init(const std::string& characterId) {
  CharacterData.clear();
  for (const UpgradeProperty& property : database) {
    const int level = SavedLevel(property, characterId);
    const UpgradeRule* rule = property.GetRule(level);
    Dinheiro* wallet =
        rule && dinheiroManager ? dinheiroManager->GetDinheiro(rule->moneyType) : nullptr;
    UpgradeData data(level, characterId, property);
    std::string indicator;
    // Levels past the list reuse its last entry: with 5 indicators, level 7 picks entry 4. The
    // empty check also keeps size() - 1 from wrapping.
    if (!indicatorData.empty())
      indicator = indicatorData[std::min(static_cast<size_t>(level), indicatorData.size() - 1)];
    data.Configure(indicator, wallet ? wallet->dinheiroDiamondIcon : std::string(),
                   Price(property, level));
    // With 3 rules, levels 0 to 2 still have a next level to sell and level 3 is complete.
    data.complete = level >= static_cast<int>(property.rule.size());
    CharacterData.push_back(std::move(data));
  }
  Configure();
}

void StoreUpgrade::Configure() {
  if (StoreUpgradeUI* ui = _ui.Get()) ui->Configure(CharacterData, index * Slots());
}

void StoreUpgrade::Change() {
  // With 6 slots and 14 properties the pages are 0, 1 and 2; from page 2 the next start would be
  // 18, past the end, so the index returns to 0.
  index = Slots() * (index + 1) < static_cast<int>(database.size()) ? index + 1 : 0;
  Configure();
}

void StoreUpgrade::Open() {
  if (MenuCharacterUpgrade* screen = _animation.Get())
    screen->ExternalOpen(animationParam, nullptr);
}

void StoreUpgrade::Close() {
  Close(nullptr);
}

// Without a screen to animate, the callback runs at once, so whatever was to follow the closing
// still happens.
void StoreUpgrade::Close(Action onCloseEvent) {
  if (MenuCharacterUpgrade* screen = _animation.Get())
    screen->ExternalClose(animationParam, std::move(onCloseEvent));
  else if (onCloseEvent)
    onCloseEvent();
}

bool StoreUpgrade::Purchase(int slot) {
  // Slot 2 on page 1 of a 6-slot panel is record 8.
  const long at = static_cast<long>(slot) + static_cast<long>(index) * Slots();
  if (slot < 0 || at < 0 || static_cast<size_t>(at) >= CharacterData.size()) return false;
  // Taken as a copy because Init clears CharacterData while still reading the uniqueId passed to
  // it at the end of this method.
  const UpgradeData data = CharacterData[static_cast<size_t>(at)];
  // The level is read from the store again rather than taken from the record, so the checks and
  // the level written below start from what is saved.
  const int level = SavedLevel(data.Property, data.uniqueId);
  if (level >= static_cast<int>(data.Property.rule.size())) {
    lg::Info(lg::Cat("Max reached at ", level));
    return false;
  }
  const UpgradeRule* rule = data.Property.GetRule(level);
  if (!rule) return false;
  if (player.Level() < rule->levelRule) {
    ShowLevelMessage();
    return false;
  }
  Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(rule->moneyType) : nullptr;
  if (!wallet || !wallet->CanPay(data.Price)) {
    // The offers open from the close callback, after the panel has been told to close.
    Close([] {
      LojaComponents* loja = LojaComponents::Get();
      if (AdvertisingManager* offers = loja ? loja->_advertising.Get() : nullptr)
        offers->OpenSelection();
    });
    return false;
  }
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  auto group = prefs.Begin();
  // Payment and level share the group; the records are rebuilt and onUpgrade is told only after
  // the commit succeeds.
  if (!wallet->Pagar(data.Price, true) ||
      !prefs.SetInt(data.Property.saveName + data.uniqueId, level + 1) || !group.Commit()) {
    ShowNotSaved();
    return false;
  }
  Init(data.uniqueId);
  if (onUpgrade) onUpgrade(CharacterData);
  return true;
}

void StoreUpgrade::ShowLevelMessage() {
  MessageMenu* message = _message.Get();
  if (!message) return;
  // The callbacks can run after this method returns, so they hold Refs and test them before use.
  // The message's action closes it and then reopens this panel.
  engine::Ref<MessageMenu> m(message);
  engine::Ref<StoreUpgrade> self(this);
  message->Configure(kLevelMessage, MessageConfiguration(nullptr, [m, self] {
                       if (m)
                         m->Close([self] {
                           if (self) self->Open();
                         });
                     }));
  Close([m] {
    if (m) m->Open(nullptr);
  });
}

void StoreUpgrade::Update() {
  if (!Hooks().developerKeys) return;
  auto& input = gameObject()->world().Service<engine::Input>();
  if (input.GetKeyDown(engine::KeyCode::X)) {
    const StoreFocus focus = ReadFocus(store);
    if (focus.character) Init(focus.character->uniqueId);
  }
  if (input.GetKeyDown(engine::KeyCode::C)) Configure();
  if (input.GetKeyDown(engine::KeyCode::V)) Change();
}
