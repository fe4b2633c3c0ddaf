/*
 * Runs the aura window: it lists the auras of the shown character, marks the equipped one and
 * handles taps. Request builds equipmentData and opens the window; a tap reaches OnSelect, which
 * equips an unlocked aura, requests an advert or pays. GetReward and BuyWithMoney save progress
 * before they change a row, and Refresh redraws it. Positions in equipmentData are the row
 * numbers, so callbacks that may arrive late check that the row still matches.
 */
#include "characters/customise/AuraMenu.h"

#include "characters/CharacterHooks.h"
#include "characters/FormKeys.h"
#include "characters/customise/TemplateAura.h"
#include "characters/outfit/OutfitDatabase.h"
#include "characters/selection/ICharacterStore.h"
#include "data/Configuration.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/DynamicScrollWindow.h"
#include "ui/NotSaved.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {
constexpr float kTitleRoom = 28;  // the window's title above the rows
}  // namespace

void AuraMenu::Request() {
  // Cleared before any early return, so a request without a character leaves no rows from the last
  // one.
  equippedAura.reset();
  equipmentData.clear();
  auto* shown = dynamic_cast<ICharacterStore*>(store.Get());
  const Character* form = shown ? shown->defaultCharacterSelected() : nullptr;
  if (!form) {
    lg::Warning("aura window: no character is shown");
    return;
  }
  // Using the first form's id lets all forms of a character share the same unlocks and equipped
  // aura.
  const std::string characterId = FirstFormId(configuration.get(), *form);
  keys_ = std::make_shared<AuraKeys>(
      AuraKeys{gameObject()->world().prefs(), configuration.get(), form->uniqueId});
  const OutfitDatabase::Database* group =
      outfits ? outfits->GetDatabase(OutfitType::aura) : nullptr;
  if (group)
    for (size_t i = 0; i < group->data.size(); ++i) {
      const OutfitPieceRef& piece = group->data[i];
      if (!piece) continue;
      // Default auras skip the saved flag. For the others this read may also move an older key to
      // the first form's id.
      bool unlocked =
          piece->purchaseSettings.isDefault || keys_->ReadUnlocked(piece->id, characterId);
      // A blocked aura is hidden unless already unlocked. Index keeps the database position, not
      // the row: if piece 1 of 0, 1, 2 is hidden, row 1 carries Index 2.
      if (!piece->purchaseSettings.blocked || unlocked)
        equipmentData.emplace_back(piece, unlocked, characterId, int(i));
    }
  std::optional<EquipmentData> equipped =
      inventory ? inventory->GetEquipmentData(OutfitType::aura, characterId) : std::nullopt;
  for (size_t i = 0; i < equipmentData.size(); ++i) {
    EquipmentObject& row = equipmentData[i];
    // With nothing equipped the default aura gets the mark. An equipped id that has no row leaves
    // every row unmarked.
    bool mark =
        equipped ? row.Equipment->id == equipped->Id : row.Equipment->purchaseSettings.isDefault;
    if (!mark) continue;
    row.Equipped = true;
    equippedAura = int(i);
  }
  DynamicScrollWindow* window = dynamicScrollWindow.Get();
  if (!window) return;
  window->SetHorizontal();
  // The callbacks hold this reference and test it first, since the menu may be gone when they run.
  engine::Ref<AuraMenu> self(this);
  window->ExternalOpen([self] {
    if (!self || !self->dynamicScrollWindow) return;
    DynamicScrollWindow* w = self->dynamicScrollWindow.Get();
    w->OverrideLimit(Limit::ElementCount, 3);
    w->ConfigureBackButton([self] {
      if (self && self->dynamicScrollWindow) self->dynamicScrollWindow->ExternalClose(nullptr);
    });
    w->ui.SetTittle(Hooks().Translate("Aura"));
    w->OverrideOffset(0, 30);
    // The rows start below the title: the window grows by the title's room and its rows
    // keep their height.
    ScrollWindowController* c = w->Window();
    if (c) c->OverrideOffset(0, -kTitleRoom / 2, OverrideVector::Y);
    const float padding = c ? c->scrollPadding.y : 0;
    // The larger padding applies just while the window is sized: a padding of 10 is 38 during
    // Request and 10 again after it. Without the restore, each opening would add another 28.
    if (c) c->scrollPadding.y = padding + kTitleRoom;
    w->Request(self->windowWidth + kTitleRoom, false);
    if (c) c->scrollPadding.y = padding;
    // The rows read the advert counts through the keys of this request.
    if (auto* list =
            w->scrollObject ? w->scrollObject->GetComponent<TemplateAuraManager>() : nullptr)
      list->keys = self->keys_;
    // A list that already exists needs the new keys before this call, or its rows would read the
    // previous character's counts.
    w->RequestWindow<TemplateAuraManager, TemplateAura, EquipmentObject>(
        self->equipmentData, [self](const EquipmentObject& element, int index) {
          if (self) self->OnSelect(element, index);
        });
    if (auto* list =
            w->scrollObject ? w->scrollObject->GetComponent<TemplateAuraManager>() : nullptr) {
      // (made by this request the first time)
      list->keys = self->keys_;
      // Rows made before the list had its keys are set up again so that they show the right
      // counts.
      for (const auto& row : list->ActiveElements())
        if (row) row->Setup(row->placement, list->elementData);
    }
  });
}

void AuraMenu::OnSelect(const EquipmentObject& element, int index) {
  if (!element.Equipment) return;
  if (element.Unlocked) {
    if (inventory)
      inventory->Register(element.Equipment->id, OutfitType::aura, element.CharacterId);
    // The old mark is cleared before the new one is set, so tapping the aura already equipped
    // leaves it marked.
    if (equippedAura && size_t(*equippedAura) < equipmentData.size()) {
      int previous = *equippedAura;
      equipmentData[size_t(previous)].Equipped = false;
      Refresh(previous);
    }
    // Searched by piece id instead of trusting index; if the rows have changed and lack it, the
    // piece stays registered but no row is marked.
    int at = GetEquipmentIndex(element);
    if (at < 0) return;
    equipmentData[size_t(at)].Equipped = true;
    equippedAura = at;
    Refresh(at);
    return;
  }
  if (element.Equipment->purchaseSettings.moneyType != DinheiroType::Advertsing) {
    BuyWithMoney(element, index);
    return;
  }
  engine::Ref<AuraMenu> self(this);
  // A copy, because the reward may come after another Request has rebuilt equipmentData and ended
  // the life of element.
  EquipmentObject asked = element;
  gameObject()->world().Service<CharacterHooks>().RequestRewarded([self, asked, index] {
    if (self) self->GetReward(asked, index);
  });
}

void AuraMenu::GetReward(const EquipmentObject& element, int index) {
  if (!element.Equipment) return;
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  AuraKeys keys{prefs, configuration.get(), {}};
  const int id = element.Equipment->id;
  // For a value of 3 and a saved count of 1, this advert gives 2 and saves the step. The next
  // gives 3 and writes the unlock flag instead, leaving the step at 2.
  int count = keys.ReadStep(id, element.CharacterId) + 1;
  bool unlocked = count >= element.Equipment->purchaseSettings.value;
  if (!(unlocked ? prefs.SetBool(AuraKeys::Unlocked(id, element.CharacterId), true)
                 : prefs.SetInt(AuraKeys::Step(id, element.CharacterId), count))) {
    ShowNotSaved();
    return;
  }
  // The row is refreshed only while it still shows that aura for that character.
  if (index < 0 || size_t(index) >= equipmentData.size()) return;
  EquipmentObject& row = equipmentData[size_t(index)];
  // A later Request may have put another aura or character at this position; the reward is already
  // saved, so just the redraw is skipped.
  if (row.Equipment.Get() != element.Equipment.Get() || row.CharacterId != element.CharacterId)
    return;
  if (unlocked) row.Unlocked = true;
  // A row that is still locked is redrawn too, as its advert count has changed.
  Refresh(index);
}

bool AuraMenu::BuyWithMoney(const EquipmentObject& element, int index) {
  if (!element.Equipment || element.Unlocked) return false;
  const PurchaseSettings& price = element.Equipment->purchaseSettings;
  const CharacterHooks& hooks = gameObject()->world().Service<CharacterHooks>();
  // Checked ahead of the writes so that a lack of money gets its own message, not the one for a
  // failed save.
  if (!hooks.CanPay(price.moneyType, price.value)) {
    hooks.MoneyShort(price.moneyType);
    return false;
  }
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  // The unlock and the payment belong to one group. The conditions run in order: a refused unlock
  // write stops the payment, and a failed payment stops the commit.
  auto group = prefs.Begin();
  if (!prefs.SetBool(AuraKeys::Unlocked(element.Equipment->id, element.CharacterId), true) ||
      !hooks.Pay(price.moneyType, price.value) || !group.Commit()) {
    ShowNotSaved();
    return false;
  }
  // The purchase is complete by now, so true is returned even when the row has gone or shows
  // something else.
  if (index >= 0 && size_t(index) < equipmentData.size()) {
    EquipmentObject& row = equipmentData[size_t(index)];
    if (row.Equipment.Get() == element.Equipment.Get() && row.CharacterId == element.CharacterId) {
      row.Unlocked = true;
      Refresh(index);
    }
  }
  return true;
}

// Compares piece ids alone, because the rows of one request all belong to the same character.
int AuraMenu::GetEquipmentIndex(const EquipmentObject& data) const {
  for (size_t i = 0; i < equipmentData.size(); ++i)
    if (equipmentData[i].Equipment && data.Equipment &&
        equipmentData[i].Equipment->id == data.Equipment->id)
      return int(i);
  return -1;
}

// Callers may pass a position that has gone stale, or call with no window; both are ignored.
void AuraMenu::Refresh(int index) {
  if (dynamicScrollWindow && index >= 0 && size_t(index) < equipmentData.size())
    dynamicScrollWindow->OverrideElement<TemplateAuraManager, TemplateAura, EquipmentObject>(
        equipmentData[size_t(index)], index);
}
