/*
 * Browses the abilities of one category and equips, explains or sells the one at index. Configure
 * builds the list from the store's current focus, and UpdateInterface draws the current entry on
 * the shared screen. SelectEvent takes the branch that matches the button drawn: owned, mission or
 * purchase. A successful purchase comes back through OnPurchaseSucess into SelectEvent, which now
 * finds the ability owned and equips it.
 */
#include "economy/abilities/AbilityStoreManager.h"

#include "core/StaticComponents.h"
#include "data/Configuration.h"
#include "economy/abilities/AbilityStoreSelection.h"
#include "economy/abilities/AbilityStoreShop.h"
#include "economy/adverts/AdvertisingWindow.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

const AbilityStoreObject* AbilityStoreManager::Current() const {
  if (index < 0 || static_cast<size_t>(index) >= abilityList.size()) return nullptr;
  return abilityList[static_cast<size_t>(index)].get();
}

void AbilityStoreManager::Draggable(bool on) const {
  // Calling an empty std::function throws, so a missing hook is skipped.
  if (setDraggable) setDraggable(on);
}

bool AbilityStoreManager::Fits(const AbilityStoreObject& entry, const StoreFocus& focus) const {
  // A fury ability needs a fury form of the character on view.
  auto list = gameObject()->world().resources().Load<AbilityList>(kAbilityListPath);
  const BaseAbility* ability = nullptr;
  if (list)
    for (const auto& a : list->abilityList)
      if (a && a->id == entry.id) ability = a.get();
  // An id found in no list entry leaves the pointer null, the cast gives null too, and the ability
  // counts as fitting.
  if (!dynamic_cast<const FuryAbility*>(ability)) return true;
  const StaticComponents* statics = StaticComponents::instance.Get();
  const ConfiguracaoPelquin* roster = statics ? statics->configuracaoPelquin.get() : nullptr;
  // A missing roster or character leaves this null, which refuses the fury ability.
  const CharacterAlternatives* alternative =
      roster && focus.character ? roster->GetAlternativeByCode(focus.character->uniqueId) : nullptr;
  if (alternative && !alternative->characterFury.empty()) return true;
  lg::Info(lg::Cat("ability store: ability ", entry.id, " needs a fury form; not offered"));
  return false;
}

void AbilityStoreManager::Configure(const AbilityData& data) {
  selectedData = data;
  index = 0;
  const StoreFocus focus = ReadFocus(store);
  abilityList = AbilityStoreSelection::AbilitiesOf(data, focus);
  // Filtering comes before the first draw, so index 0 is the first ability this character can use.
  std::erase_if(abilityList, [&](const auto& entry) { return !Fits(*entry, focus); });
  UpdateInterface();
}

void AbilityStoreManager::OpenSelection() {
  lg::Info("open");
  UpdateInterface();
}

bool AbilityStoreManager::HaveAbility(const AbilityStoreObject& ability) const {
  // The key is rebuilt from the focus on each call, so the answer follows the skin on view now,
  // not the one the list was built for.
  return gameObject()->world().prefs().GetBool(
      AbilityStoreShop::OwnedKey(ReadFocus(store), ability.id), false);
}

void AbilityStoreManager::UpdateInterface() {
  const AbilityStoreObject* ability = Current();
  SelectionMenu* screen = _selection.Get();
  if (!ability || !screen) return;
  const int language = Hooks().LanguageIndex();
  screen->SetIcon(LoadSprite(ability->icon));
  screen->SetDescription(ability->description.GetDescription(language));
  screen->SetSubTittle(ability->tittle.GetDescription(language));
  screen->InteractableConfirmButton(true);
  // Ownership is tested before needMission, here and in SelectEvent, so a mission ability already
  // owned can be confirmed. Keep both orders the same, or the button would promise something other
  // than what it does.
  if (HaveAbility(*ability)) {
    screen->SetMoneyInfo(nullptr);
    screen->SetButtonText("confirm");
  } else if (ability->needMission) {
    screen->SetMoneyInfo(nullptr);
    screen->SetButtonText("mission");
  } else {
    Dinheiro* wallet =
        dinheiroManager ? dinheiroManager->GetDinheiro(ability->shop.moneyType) : nullptr;
    // Without a matching wallet the price is still shown, only without its icon.
    const MoneyInfo price(wallet ? LoadSprite(wallet->dinheiroDiamondIcon) : nullptr,
                          ability->shop.value);
    screen->SetMoneyInfo(&price);
    screen->SetButtonText(Hooks().Translate("buy"));
  }
}

void AbilityStoreManager::ChangeEvent(bool next) {
  // The count is that of the filtered list, so stepping does not reach an ability that Fits
  // refused.
  index = StepIndex(index, next, static_cast<int>(abilityList.size()));
  UpdateInterface();
}

void AbilityStoreManager::SelectEvent() {
  const AbilityStoreObject* ability = Current();
  if (!ability) return;
  if (HaveAbility(*ability)) {
    gameObject()->world().prefs().SetInt(AbilityStoreShop::SelectedKey(ReadFocus(store)),
                                         ability->id);
    // The close callback may run after this component is gone, so it holds a reference it can test
    // instead of a bare this.
    engine::Ref<AbilityStoreManager> self(this);
    // With no screen to close, no callback would come, so dragging is given back at once.
    if (!_selection) return Draggable(true);
    _selection->Close([self] {
      if (self) self->Draggable(true);
    });
    return;
  }
  if (ability->needMission) return ShowMissionMessage();
  AbilityStoreShop* shop = _shop.Get();
  if (!shop) return;
  engine::Ref<AbilityStoreManager> self(this);
  shop->TryToBuyAbility(
      *ability,
      [self] {
        if (self) self->OnPurchaseSucess();
      },
      [self] {
        if (self) self->OnPurchaseFail();
      });
}

void AbilityStoreManager::BackEvent() {
  SelectionMenu* screen = _selection.Get();
  AbilityStoreSelection* categories = _abilitySelection.Get();
  if (!screen || !categories) return;
  screen->ChangeToSelection(categories, screen->animationParams);
  categories->UpdateInterface();
  screen->SetMoneyInfo(nullptr);
}

void AbilityStoreManager::OnPurchaseSucess() {
  Draggable(true);
  UpdateInterface();
  // This relies on the shop writing the owned key before it calls back. If the ability still read
  // as not owned, SelectEvent would start another purchase.
  SelectEvent();
}

void AbilityStoreManager::OnPurchaseFail() {
  Draggable(true);
  // The window is copied for the callback, which then does not need this manager to exist when the
  // screen has closed.
  engine::Ref<AdvertisingWindow> window = advertisingWindow;
  if (!_selection) {
    if (window) window->RequestWindow();
    return;
  }
  _selection->Close([window] {
    if (window) window->RequestWindow();
  });
}

void AbilityStoreManager::ShowMissionMessage() {
  MessageMenu* message = _messageMenu.Get();
  if (!message) return;
  const FeedbackProperty* text = feedbackObject.GetData(0);
  engine::Ref<AbilityStoreSelection> categories = _abilitySelection;
  message->ShowInPlaceOf(_selection.Get(), text ? CatalogueText(text->GetParam(1)) : std::string(),
                         [categories] {
                           // Going back through OpenSelection repeats the ownership checks and
                           // switches dragging off again.
                           if (categories) categories->OpenSelection();
                         });
}
