/*
 * Drives the entry menu on the shared selection screen and hands over to the conversion screen.
 * OpenSelection brings index into range before the first drawing, and the other methods index the
 * list relying on that.
 */
#include "economy/conversion/ChangeDiamondManager.h"

#include "economy/conversion/ChangeDiamond.h"
#include "engine/core/Log.h"
#include "ui/UiSupport.h"

void ChangeDiamondManager::OpenSelection() {
  if (!_selection) return engine::log::Error("conversion menu: no selection screen");
  if (selectionObject.empty()) return engine::log::Error("conversion menu: no options");
  if (index < 0 || size_t(index) >= selectionObject.size()) index = 0;
  _selection->OpenSelection(this);
  UpdateInterface();
}

void ChangeDiamondManager::UpdateInterface() {
  if (!_selection || selectionObject.empty()) return;
  _selection->UpdateInterface(selectionObject[size_t(index)]);
  _selection->SetMoneyInfo(nullptr);
  _selection->SetValue(nullptr);
  _selection->SetButtonText(Hooks().Translate("Select"));
}

void ChangeDiamondManager::ChangeEvent(bool right) {
  index = StepIndex(index, right, int(selectionObject.size()));
  UpdateInterface();
}

void ChangeDiamondManager::SelectEvent() {
  if (selectionObject.empty() || selectionObject[size_t(index)].id != kConvertOption) return;
  engine::log::Info("Close");
  // Both menus use the same selection screen, so the next one opens from the close callback and
  // not alongside it. Without a selection screen the callback runs directly.
  engine::Ref<ChangeDiamond> next = _changeDiamond;
  auto open = [next] {
    if (next) next->OpenSelection();
  };
  if (_selection)
    _selection->Close(open);
  else
    open();
}

void ChangeDiamondManager::BackEvent() {
  if (_selection) _selection->Close(nullptr);
}
