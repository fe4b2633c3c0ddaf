#pragma once
// The conversion's entry menu on the shared selection screen: the player steps through its
// options, and confirming the option whose id is "1" closes the screen and, once it is closed,
// opens the conversion screen in it. Every other option leaves the screen open as it is.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/SelectionMenu.h"

class ChangeDiamond;

class ChangeDiamondManager : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  static constexpr const char* kConvertOption = "1";

  engine::Ref<SelectionMenu> _selection;
  engine::Ref<ChangeDiamond> _changeDiamond;
  std::vector<SelectionObject> selectionObject;
  TittleOptions options;
  int id = 50;
  int index = 0;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;
};
