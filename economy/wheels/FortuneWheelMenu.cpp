/*
 * Has the manager lay out the selected wheel before the screen opens, and leaves opening the
 * chooser to the callback given to CloseScreen.
 */
#include "economy/wheels/FortuneWheelMenu.h"

#include "economy/wheels/FortuneWheelManager.h"
#include "economy/wheels/FortuneWheelSelection.h"

void FortuneWheelMenu::Open() {
  if (_manager) _manager->ShowWheel();
  OpenScreen(0, nullptr);
}

void FortuneWheelMenu::Close(Action action) {
  CloseScreen(std::move(action));
}

void FortuneWheelMenu::OpenSelection() {
  engine::Ref<FortuneWheelSelection> selection = _wheelSelection;
  CloseScreen([selection] {
    if (selection) selection->OpenSelection();
  });
}
