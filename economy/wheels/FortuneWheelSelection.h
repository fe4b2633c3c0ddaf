#pragma once
// The menu wheels on the shared selection screen: each with its name, its prizes and its spin
// price in silver coins. Choosing one makes it the menu wheel and goes back to the wheel
// screen; back goes there too, with the wheel unchanged.
#include <memory>
#include <vector>

#include "data/FortuneWheel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/SelectionMenu.h"

class FortuneWheelManager;
class FortuneWheelMenu;

class FortuneWheelSelection : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<FortuneWheelManager> _manager;
  engine::Ref<FortuneWheelMenu> _menu;
  TittleOptions options;
  int id = 61;
  int index = 0;
  // The wheels to choose from and how each shows (same order).
  std::vector<std::shared_ptr<const FortuneWheelObject>> wheels;
  std::vector<SelectionObject> selectionObjects;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;

 private:
  void CloseAndOpenWheel();
};
