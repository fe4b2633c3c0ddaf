#pragma once
// The mission board screen: an animated screen that goes back to the category dialog.
#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

class MissionSelection;

class MissionMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<MissionSelection> _selection;

  void Open();
  void Close(Action closeEvent);
  void CloseWindow();
  // Closes the board, then opens the category dialog.
  void OpenSelection();
};
