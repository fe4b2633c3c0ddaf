/*
 * Runs the shared selection screen for the wheels: index says which entry is shown, ChangeEvent
 * steps it, and select or back closes the screen and reopens the wheel menu. OpenSelection brings
 * index into range first, which UpdateInterface relies on when it reads selectionObjects.
 */
#include "economy/wheels/FortuneWheelSelection.h"

#include "economy/wheels/FortuneWheelManager.h"
#include "economy/wheels/FortuneWheelMenu.h"
#include "engine/core/Log.h"
#include "ui/UiSupport.h"

void FortuneWheelSelection::OpenSelection() {
  Hooks().PlayButtonSound();
  if (!_selection || selectionObjects.empty()) {
    engine::log::Error("fortune wheel: no wheels to choose from");
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= selectionObjects.size()) index = 0;
  _selection->OpenSelection(this);
  UpdateInterface();
}

void FortuneWheelSelection::UpdateInterface() {
  if (!_selection || selectionObjects.empty()) return;
  const SelectionObject& shown = selectionObjects[size_t(index)];
  _selection->UpdateInterface(shown);
  _selection->SetMoneyInfo(&shown.moneyInfo);
  _selection->SetValue(nullptr);
  _selection->SetButtonText(Hooks().Translate("OK"));
}

void FortuneWheelSelection::ChangeEvent(bool right) {
  Hooks().PlayButtonSound();
  const int count = static_cast<int>(selectionObjects.size());
  if (count == 0) return;
  index = StepIndex(index, right, count);
  UpdateInterface();
}

void FortuneWheelSelection::SelectEvent() {
  Hooks().PlayButtonSound();
  // Without a wheel at this index the manager keeps the one it had.
  if (_manager && static_cast<size_t>(index) < wheels.size())
    _manager->selectedWheel = wheels[size_t(index)];
  CloseAndOpenWheel();
}

// index stays on the wheel last looked at, so the chooser reopens there although the chosen wheel
// is unchanged.
void FortuneWheelSelection::BackEvent() {
  Hooks().PlayButtonSound();
  if (_selection) _selection->SetMoneyInfo(nullptr);
  CloseAndOpenWheel();
}

void FortuneWheelSelection::CloseAndOpenWheel() {
  engine::Ref<FortuneWheelMenu> menu = _menu;
  if (!_selection) return;
  _selection->Close([menu] {
    if (menu) menu->Open();
  });
}
