/*
 * Runs the action chooser on the shared selection dialog: the text id of the current entry decides
 * what SelectEvent does. Two lists take turns in selectionObject; IOption tells which one is
 * shown, and first_ holds the other while Option2 is on. Callbacks given to the dialog hold a Ref
 * and test it before use.
 */
#include "multiplayer/lobby/RoomListSelection.h"

#include "core/StaticComponents.h"
#include "core/TextChecks.h"
#include "engine/core/Log.h"
#include "multiplayer/lobby/RoomManager.h"
#include "multiplayer/single/SingleGameSearchMenu.h"

namespace lg = engine::log;

void RoomListSelection::Open() {
  StaticComponents* s = StaticComponents::instance.Get();
  if (SocialManager* social = s ? s->socialManager.Get() : nullptr)
    social->SetNickname(QRT::ProtectedUtils::ReplaceString(social->userName));
  if (_roomMenu) _roomMenu->Open(nullptr);
}

void RoomListSelection::OpenSelection() {
  if (!_selection) return;
  _selection->OpenSelection(this);
  _selection->SetButtonText("Choose");
  UpdateInterface();
}

void RoomListSelection::OpenFindMatch() {
  // Saved only from Option1; a second call in Option2 would otherwise overwrite first_ with the
  // find list.
  if (IOption == ISelectionOption::Option1) first_ = selectionObject;
  selectionObject = selectionObjectFind;
  index = 0;
  IOption = ISelectionOption::Option2;
  OpenSelection();
}

void RoomListSelection::UpdateInterface() {
  if (!_selection || selectionObject.empty()) return;
  index = std::clamp(index, 0, int(selectionObject.size()) - 1);
  _selection->SetMoneyInfo(nullptr);
  _selection->UpdateInterface(selectionObject[size_t(index)]);
}

void RoomListSelection::ChangeEvent(bool right) {
  const int count = int(selectionObject.size());
  if (count == 0) return;
  // Wraps both ways: with 3 entries, right from 2 gives 0 and left from 0 gives (0 + 3 - 1) % 3 =
  // 2.
  index = right ? (index + 1) % count : (index + count - 1) % count;
  UpdateInterface();
}

void RoomListSelection::SelectEvent() {
  if (!_selection || selectionObject.empty()) return;
  // This local id is the entry's text and hides the numeric member id; a text other than 1 to 4
  // does nothing.
  const std::string id =
      selectionObject[size_t(std::clamp(index, 0, int(selectionObject.size()) - 1))].id;
  engine::Ref<RoomListSelection> self(this);
  if (id == "1") {
    _selection->Close([self] {
      if (self && self->_roomMenu) self->_roomMenu->Open(nullptr);
    });
  } else if (id == "2") {
    _selection->Close([self] {
      if (self) self->OpenFindMatch();
    });
  } else if (id == "3" || id == "4") {
    const bool open = id == "3";
    _selection->Close([self, open] {
      SingleGameSearchMenu* search = self ? self->_singleSearchMenu.Get() : nullptr;
      if (!search) return lg::Info("single-match search is not offered here");
      if (open)
        search->SearchPublicMatch();
      else
        search->SearchPrivateMatch();
    });
  }
}

void RoomListSelection::BackEvent() {
  if (!_selection) return;
  if (IOption == ISelectionOption::Option1) {
    _selection->Close(nullptr);
    return;
  }
  // Leaving the find list restores the first one, then opens the room browser rather than the
  // chooser.
  selectionObject = first_;
  index = 0;
  IOption = ISelectionOption::Option1;
  engine::Ref<RoomListSelection> self(this);
  _selection->Close([self] {
    if (self) self->Open();
  });
}
