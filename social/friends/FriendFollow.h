#pragma once
// Following a friend into a room: the game server is asked where the friend plays
// ("TryToFollowPlayer") and answers "#1" or "#2" (a refusal) or the friend's room record,
// which is joined through the room browser's own checks (confirmation, password, beast form).
// The record comes without its password: the private room list gives it, as for any room.
//
// The answer is awaited at most kAnswerTimeout seconds; without a connection, without an
// answer in time, or with a record that cannot be read, the player gets a message to close.

#include <string>

#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "social/friends/DatabaseUser.h"

class FriendListMenu;
class MessageMenu;
class MultipleSelectionManager;
class RoomManager;
struct RoomProps;

class FriendFollow : public engine::Component {
 public:
  static constexpr float kAnswerTimeout = 10;

  engine::Ref<FriendListMenu> _menu;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<MultipleSelectionManager> _multipleSelection;
  engine::Ref<RoomManager> _roomManager;  // joins the friend's room
  FeedbackListObject feedbackObject;

  void StartFollowPlayer(const DatabaseUser& user);
  void TryToFollowPlayer(const DatabaseUser& user);
  void Callback(const std::string& reply);

 private:
  engine::Routine AnswerTimeout(int request);
  void JoinRoom(const RoomProps& room);
  void Refuse(int code);
  int request_ = 0;
};
