/*
 * Runs the chooser of creation actions in two ways: Open hands over to the open-room type chooser,
 * while OpenCreate loads the creation list and shows it here. `selectionObject` is the list on
 * show, and `status` tells BackEvent where to return. What follows a choice is started from the
 * dialog's close callback, because the next chooser may use the same dialog.
 */
#include "multiplayer/lobby/GameTypeSelection.h"

#include <algorithm>
#include <string>

#include "core/StaticComponents.h"
#include "core/TextChecks.h"
#include "engine/core/Log.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/CreateRoomGameTypeSelection.h"
#include "multiplayer/single/SingleGameCreateMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

void GameTypeSelection::Open() {
  Hooks().PlayButtonSound();
  StaticComponents* s = StaticComponents::instance.Get();
  // The nickname is derived from `userName` again at each opening, so the name set is the result
  // of ReplaceString.
  if (SocialManager* social = s ? s->socialManager.Get() : nullptr)
    social->SetNickname(QRT::ProtectedUtils::ReplaceString(social->userName));
  status = Status::Default;
  if (CreateRoomGameTypeSelection* types = _gameTypeSelection.Get()) types->OpenSelection();
}

void GameTypeSelection::OpenCreate() {
  Hooks().PlayButtonSound();
  // A copy, so the creation list itself stays intact. The position belonged to the previous list
  // and starts again at 0.
  selectionObject = selectionObjectCreate;
  index = 0;
  status = Status::Create;
  OpenSelection();
}

void GameTypeSelection::OpenSelection() {
  StaticComponents* s = StaticComponents::instance.Get();
  if (NetworkClient* client = s ? s->networkClient.Get() : nullptr) client->asSpectator = false;
  if (!_selection) return;
  _selection->OpenSelection(this);
  _selection->SetButtonText("Choose");
  Show();
}

void GameTypeSelection::Show() {
  if (!_selection || selectionObject.empty()) return;
  // A position past the end falls back to the last entry: index 4 with 2 entries becomes 1.
  index = std::clamp(index, 0, int(selectionObject.size()) - 1);
  _selection->SetMoneyInfo(nullptr);
  _selection->UpdateInterface(selectionObject[size_t(index)]);
}

void GameTypeSelection::ChangeEvent(bool right) {
  const int count = int(selectionObject.size());
  if (count == 0) return;
  index = StepIndex(index, right, count);
  Show();
}

void GameTypeSelection::SelectEvent() {
  if (!_selection || selectionObject.empty()) return;
  // Entries are told apart by their id text and not by position, so the lists can be reordered
  // freely. An id without a branch below does nothing, and the dialog stays open.
  const std::string entry =
      selectionObject[size_t(std::clamp(index, 0, int(selectionObject.size()) - 1))].id;
  engine::Ref<GameTypeSelection> self(this);
  if (entry == "1") {
    _selection->Close([self] {
      if (self && self->_gameTypeSelection) self->_gameTypeSelection->OpenSelection();
    });
  } else if (entry == "2") {
    _selection->Close([self] {
      if (self) self->OpenCreate();
    });
  } else if (entry == "4" || entry == "5") {
    // Worked out now and captured by value, as the closing may finish after this method has
    // returned.
    const bool open = entry == "4";
    _selection->Close([self, open] {
      // A destroyed chooser and an unset creation menu end the same way, with a log line.
      SingleGameCreateMenu* create = self ? self->_singleCreateMenu.Get() : nullptr;
      if (!create) return lg::Info("single-match creation is not offered here");
      if (open)
        create->OpenCreateOptions(true);
      else
        create->CreatePrivateGame();
    });
  }
}

void GameTypeSelection::BackEvent() {
  if (!_selection) return;
  // Under Default, back just closes. From the creation list it closes and calls Open, which sets
  // Default again and shows the open-room type chooser.
  if (status == Status::Default) return _selection->Close(nullptr);
  engine::Ref<GameTypeSelection> self(this);
  _selection->Close([self] {
    if (self) self->Open();
  });
}
