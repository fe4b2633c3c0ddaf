#pragma once
// The room options form of open-room creation, on the shared options dialog: name (3 to 12
// characters before the confirm button is usable), password, team and direct-transformation
// toggles and the player limit (2 to the map's player count). Confirming shows a waiting
// message and sends "CreateRoom"; the server places the creator in the new room (the arena
// loads) or refuses, which the message then says with a way back; without an answer the
// wait ends after a time limit the same way.

#include <string>

#include "data/Feedback.h"
#include "data/Match.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "multiplayer/connection/MenuServer.h"

class MultipleSelectionManager;
class MessageMenu;
class GlobalMapSelection;
class SelectValue;

// The room being created; its first values are the form's defaults.
struct CreateRoomProperty {
  std::string roomName;
  std::string roomPassowrd;
  bool roomTeam = false;
  bool roomDirect = true;
  int roomMap = 0;
  int roomPlayerCount = 0;
  GameType roomGameType;
};

class CreateRoomManager : public engine::Component {
 public:
  // The options dialog's owner code of this form.
  static constexpr int kFormCode = 2;
  static constexpr size_t kMinName = 3, kMaxName = 12;
  static constexpr float kCreateTimeout = MenuServer::kJoinTimeout;

  engine::Ref<MultipleSelectionManager> _multipleSelection;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<GlobalMapSelection> _mapSelection;
  CreateRoomProperty roomProperty;
  // (1, 1) waiting, (1, 2) refused.
  FeedbackListObject feedbackObject;
  int roomMaxPlayer = 0;
  engine::Ref<SelectValue> maxPlayerComponent;

  void OnSelectMap(int id);
  void OnSelectGameType(const GameType& type) { roomProperty.roomGameType = type; }
  void OnFinishInputName(const std::string& text);
  void OnFinishInputPassword(const std::string& text) { roomProperty.roomPassowrd = text; }
  void OnChangeTeamMode(bool on) { roomProperty.roomTeam = on; }
  void OnChangeDirect(bool on) { roomProperty.roomDirect = on; }
  void OnChangeMaxPlayer(bool increase);
  void OnSelect();
  void OnClose();
  void ConfirmMessage();
  void CreateRoom();
  // The server refused the room (or never answered): the message says so; back reopens the
  // form.
  void OnCreateRoomError();

 private:
  void CreateOption();
  FeedbackParam Message(int id, int code) const;
};
