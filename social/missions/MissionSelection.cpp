/*
 * Shows the mission categories on a shared selection screen and turns the chosen one into an open
 * mission board. OpenSelection hands this object to the screen, whose events come back through
 * ChangeEvent, SelectEvent and BackEvent, with index holding the current category. Screens follow
 * one another through close callbacks, so the next one opens from the closing of the one before.
 */
#include "social/missions/MissionSelection.h"

#include "engine/core/Log.h"
#include "social/missions/MissionMenu.h"
#include "social/missions/MissionMenuManager.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

void MissionSelection::OpenSelection() {
  if (!_selection || selectionObjectList.empty()) {
    engine::log::Error("missions: no mission categories to choose from");
    return;
  }
  // An index that no longer fits falls back to the first category: 5 with four entries becomes 0.
  // UpdateInterface subscripts the list without a check of its own.
  if (index < 0 || static_cast<size_t>(index) >= selectionObjectList.size()) index = 0;
  _selection->OpenSelection(this);
  UpdateInterface();
}

void MissionSelection::UpdateInterface() {
  if (!_selection || selectionObjectList.empty()) return;
  _selection->UpdateInterface(selectionObjectList[static_cast<size_t>(index)]);
  _selection->SetMoneyInfo(nullptr);
  _selection->SetValue(nullptr);
  _selection->SetButtonText(Hooks().Translate("Open"));
}

void MissionSelection::ChangeEvent(bool right) {
  Hooks().PlayButtonSound();
  const int count = static_cast<int>(selectionObjectList.size());
  // An empty list returns before StepIndex is given a count of 0.
  if (count == 0) return;
  index = StepIndex(index, right, count);
  UpdateInterface();
}

void MissionSelection::BackEvent() {
  Hooks().PlayButtonSound();
  if (_selection) _selection->Close(nullptr);
}

void MissionSelection::CloseAndOpenBoard() {
  // The callback captures this copy of the reference and not the component, and tests it before
  // opening the board.
  engine::Ref<MissionMenu> menu = _menu;
  if (!_selection) return;
  _selection->Close([menu] {
    if (menu) menu->Open();
  });
}

void MissionSelection::SelectEvent() {
  Hooks().PlayButtonSound();
  if (selectionObjectList.empty() || !_manager) return;
  const std::string category = selectionObjectList[static_cast<size_t>(index)].id;
  QRT::MissionMenuManager& board = *_manager;
  if (category == "1" || category == "2" || category == "3") {
    // The board gets its type before CloseAndOpenBoard starts, so it is already configured when
    // the menu opens.
    board.Configure(category == "1"   ? MissionType::character
                    : category == "2" ? MissionType::money
                                      : MissionType::item);
    CloseAndOpenBoard();
    return;
  }
  if (category != "0") return;
  std::vector<MissionProperty> active = board.ActiveMissions();
  if (!active.empty()) {
    engine::Ref<MissionSelection> self(this);
    board.OverrideMissions(active, [self](bool sucess) {
      if (!self) return;
      // The board opens only once the override reports success. On failure SelectEvent runs again
      // and asks for the active missions afresh, until one attempt succeeds or the list is empty
      // and the message below is shown.
      if (sucess) return self->CloseAndOpenBoard();
      engine::log::Error("Error");
      self->SelectEvent();  // the failing mission is gone: the list is shorter
    });
    return;
  }
  engine::Ref<MessageMenu> message = _messageMenu;
  engine::Ref<MissionSelection> self(this);
  const FeedbackProperty* group = feedbackObject.GetData(0);
  FeedbackParam text = group ? group->GetParam(1) : FeedbackParam{};
  if (!_selection) return;
  // Both message buttons do the same: close the message, then reopen the selection. index is
  // untouched, so the player returns to the same category.
  _selection->Close([message, self, text] {
    if (!message) return;
    message->Configure(text, MessageConfiguration(
                                 [message, self] {
                                   if (message)
                                     message->Close([self] {
                                       if (self) self->OpenSelection();
                                     });
                                 },
                                 [message, self] {
                                   if (message)
                                     message->Close([self] {
                                       if (self) self->OpenSelection();
                                     });
                                 }));
    message->ConfigureButtonTittle("OK");
    message->Open(nullptr);
  });
}
