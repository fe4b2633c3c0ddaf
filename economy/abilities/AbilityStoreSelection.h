#pragma once
// The ability store's first level on the shared browse screen: the ability categories. Opens
// only for a character on view that the player owns; while either level is open the store's
// character strip takes no drags. Choosing a category switches the screen to its abilities
// (the skin's own for the Unique kind); a category with nothing to show for this skin says so
// on the error screen and stays. With the developer setting, Y opens it.

#include <functional>

#include "data/Abilities.h"
#include "economy/StoreFocus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class AbilityStoreManager;
class ErrorMenu;
class SelectionMenu;

class AbilityStoreSelection : public engine::Component, public ISelectionMenu, public ISelection {
 public:
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<AbilityStoreManager> _manager;
  engine::Ref<ErrorMenu> _feedback;
  StoreFocusSource store;
  // Switches the store's character strip's dragging on or off.
  std::function<void(bool)> setDraggable;
  AbilityConfiguration configuration;
  TittleOptions options;
  int id = 7;
  int index = 0;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool next) override;
  void SelectEvent() override;
  void BackEvent() override;
  void Update() override;

  // The abilities a category offers for the skin on view.
  static std::vector<std::shared_ptr<AbilityStoreObject>> AbilitiesOf(const AbilityData& category,
                                                                      const StoreFocus& focus);
};
