#pragma once
// The menu wheel's animated screen, and the way from it to the wheel chooser.
#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

class FortuneWheelManager;
class FortuneWheelSelection;

class FortuneWheelMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<FortuneWheelSelection> _wheelSelection;
  engine::Ref<FortuneWheelManager> _manager;

  // Opens screen 0 showing the selected wheel.
  void Open();
  void Close(Action action);
  // Closes the wheel screen, then opens the chooser.
  void OpenSelection();
};
