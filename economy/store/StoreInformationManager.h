#pragma once
// The store's information panel on the shared selection screen: a few items browsed left and
// right (wrapping both ways); selecting the item whose id is "1" shows the description of the
// form the store shows, in the current language, in the error dialog, which closes on its
// button. Other items do nothing when selected.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/SelectionMenu.h"

class ErrorMenu;
class Store;

class StoreInformationManager : public engine::Component, public ISelectionMenu, public ISelection {
 public:
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<ErrorMenu> _feedback;
  engine::Ref<Store> _store;
  std::vector<SelectionObject> selectionObject;
  TittleOptions options;
  int id = 0;
  int index = 0;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool arg) override;
  void SelectEvent() override;
  void BackEvent() override;
};

// Opens and closes the information panel.
class StoreInformationMenu : public engine::Component {
 public:
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<StoreInformationManager> _manager;
  void Open() {
    if (_manager) _manager->OpenSelection();
  }
  void Close() {
    if (_manager) _manager->BackEvent();
  }
};
