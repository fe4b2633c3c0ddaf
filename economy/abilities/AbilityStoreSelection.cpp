/*
 * Shows the ability categories and hands the chosen one to the ability manager. OpenSelection
 * checks the character and skin on view before it takes the shared screen and stops dragging;
 * BackEvent closes the screen and allows dragging again. SelectEvent asks AbilitiesOf whether the
 * category has entries, then switches the screen and configures the manager. The index is kept
 * between openings, so the last category browsed comes up again.
 */
#include "economy/abilities/AbilityStoreSelection.h"

#include "data/Roster.h"
#include "economy/abilities/AbilityStoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

std::vector<std::shared_ptr<AbilityStoreObject>> AbilityStoreSelection::AbilitiesOf(
    const AbilityData& category, const StoreFocus& focus) {
  std::vector<std::shared_ptr<AbilityStoreObject>> out;
  const std::vector<engine::AssetRef<AbilityStoreObject>>* list = &category.ability;
  // A Unique category ignores its own list and takes the one stored with the skin's art. With two
  // arts, skinId 0 or 1 finds a list, while 2 or a missing character gives an empty result.
  if (category.type == AbilityType::Unique) {
    list = nullptr;
    const Character* form = focus.character;
    if (form && focus.skinId >= 0 && static_cast<size_t>(focus.skinId) < form->characterArt.size())
      list = &form->characterArt[static_cast<size_t>(focus.skinId)].abilityData;
  }
  if (list)
    for (const auto& ability : *list)
      if (ability) out.push_back(ability.shared());
  return out;
}

void AbilityStoreSelection::OpenSelection() {
  const StoreFocus focus = ReadFocus(store);
  // The checks come before any change to the screen or the strip, so a refused opening leaves both
  // as they were.
  if (!focus.character || !focus.unlocked) {
    lg::Info("ability store: the character on view is not owned");
    return;
  }
  if (!focus.skinOwned) {
    lg::Info("ability store: the skin on view is not owned");
    return;
  }
  if (configuration.data.empty()) {
    lg::Warning("ability store: there are no categories");
    return;
  }
  if (_selection) _selection->OpenSelection(this);
  UpdateInterface();
  if (setDraggable) setDraggable(false);
}

void AbilityStoreSelection::UpdateInterface() {
  SelectionMenu* screen = _selection.Get();
  if (!screen || configuration.data.empty()) return;
  // An index outside the categories, for example 4 with three of them, falls back to the first.
  if (index < 0 || static_cast<size_t>(index) >= configuration.data.size()) index = 0;
  const AbilityData& category = configuration.data[static_cast<size_t>(index)];
  const int language = Hooks().LanguageIndex();
  screen->SetIcon(LoadSprite(category.icon));
  screen->SetSubTittle(category.tittle.GetDescription(language));
  screen->SetDescription(category.description.GetDescription(language));
  screen->SetMoneyInfo(nullptr);
  screen->SetButtonText(Hooks().Translate("select"));
  screen->InteractableConfirmButton(true);
}

void AbilityStoreSelection::ChangeEvent(bool next) {
  index = StepIndex(index, next, static_cast<int>(configuration.data.size()));
  UpdateInterface();
}

void AbilityStoreSelection::SelectEvent() {
  if (index < 0 || static_cast<size_t>(index) >= configuration.data.size()) return;
  const AbilityData& category = configuration.data[static_cast<size_t>(index)];
  SelectionMenu* screen = _selection.Get();
  if (!screen) return;
  // Whatever its kind, a category with nothing to show for this skin is not opened.
  if (AbilitiesOf(category, ReadFocus(store)).empty()) {
    // The error is given the same animation parameters as the screen, and returning here keeps the
    // categories as the current level.
    if (ErrorMenu* error = _feedback.Get())
      error->OnError(screen->animationParams, 0, FeedbackData(0, 5), screen->animationParams,
                     std::nullopt);
    return;
  }
  AbilityStoreManager* manager = _manager.Get();
  if (!manager) return;
  screen->ChangeToSelection(manager, screen->animationParams);
  // Configure ends by drawing the first ability, so it runs after the switch, once the screen
  // belongs to the manager.
  manager->Configure(category);
}

void AbilityStoreSelection::BackEvent() {
  if (_selection) _selection->Close(nullptr);
  if (setDraggable) setDraggable(true);
}

void AbilityStoreSelection::Update() {
  // The developer key goes through OpenSelection and so meets the same ownership checks.
  if (Hooks().developerKeys &&
      gameObject()->world().Service<engine::Input>().GetKeyDown(engine::KeyCode::Y))
    OpenSelection();
}
