/*
 * Steps through the configured game types and stores the chosen one in the room form before the
 * map picker opens. Display, stepping and choice share `index`, which keeps its place between
 * openings. The dialog that follows is opened from the close callback of the current one, so the
 * two do not overlap.
 */
#include "multiplayer/lobby/CreateRoomGameTypeSelection.h"

#include <algorithm>

#include "core/StaticComponents.h"
#include "data/Configuration.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/CreateRoomManager.h"
#include "multiplayer/lobby/GlobalMapSelection.h"
#include "multiplayer/lobby/MatchSelectionViews.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

void CreateRoomGameTypeSelection::OpenSelection() {
  StaticComponents* s = StaticComponents::instance.Get();
  // A room made from here is played, not watched.
  if (NetworkClient* client = s ? s->networkClient.Get() : nullptr) client->asSpectator = false;
  // Filled only while empty, so entries already in the list are kept on later openings.
  if (gameModeData.empty() && s && s->configuracaoPelquin)
    gameModeData = s->configuracaoPelquin->GameMode;
  Hooks().PlayButtonSound();
  if (!_selection) return;
  _selection->OpenSelection(this);
  _selection->SetButtonText("Choose");
  Show();
}

void CreateRoomGameTypeSelection::Show() {
  SelectionMenu* selection = _selection.Get();
  if (!selection || gameModeData.empty()) return;
  // Keeps an old position inside the present list: index 5 with 3 types becomes 2. The empty list
  // is ruled out above, as the upper bound would be -1, below the lower one.
  index = std::clamp(index, 0, int(gameModeData.size()) - 1);
  const GameType& type = gameModeData[size_t(index)];
  selection->SetMoneyInfo(nullptr);
  selection->UpdateInterface(GameTypeSelectionView(type));
}

void CreateRoomGameTypeSelection::ChangeEvent(bool right) {
  Hooks().PlayButtonSound();
  const int count = int(gameModeData.size());
  if (count == 0) return;
  index = StepIndex(index, right, count);
  Show();
}

void CreateRoomGameTypeSelection::SelectEvent() {
  SelectionMenu* selection = _selection.Get();
  if (!selection || gameModeData.empty()) return;
  const GameType& type = gameModeData[size_t(std::clamp(index, 0, int(gameModeData.size()) - 1))];
  engine::Ref<CreateRoomGameTypeSelection> self(this);
  StaticComponents* s = StaticComponents::instance.Get();
  // Missing components or attributes count as locked.
  const bool beastUnlocked = s && s->playerAttributes && s->playerAttributes->beastUnlocked;
  if (type.GetProperly() == "GV" && !beastUnlocked) {
    engine::Ref<MessageMenu> message = _messageMenu;
    if (!message) return;
    // Without group 3 the message is configured with a default FeedbackParam.
    const FeedbackProperty* group = feedbackObject.GetData(3);
    message->Configure(group ? group->GetParam(4) : FeedbackParam{},
                       MessageConfiguration(nullptr, [message, self] {
                         if (message)
                           message->Close([self] {
                             if (self) self->OpenSelection();
                           });
                       }));
    // The chooser closes first and the message opens afterwards; closing the message calls
    // OpenSelection again, and as `index` is unchanged the same type is shown.
    selection->Close([message] {
      if (message) message->Open(nullptr);
    });
    return;
  }
  Hooks().PlayButtonSound();
  // Stored before the closing starts, so the record has its type by the time the picked map opens
  // the form.
  if (CreateRoomManager* form = _roomManager.Get()) form->OnSelectGameType(type);
  selection->Close([self] {
    if (self && self->_mapSelection) self->_mapSelection->OpenSelection();
  });
}

void CreateRoomGameTypeSelection::BackEvent() {
  Hooks().PlayButtonSound();
  if (SelectionMenu* selection = _selection.Get()) selection->Close(nullptr);
}
