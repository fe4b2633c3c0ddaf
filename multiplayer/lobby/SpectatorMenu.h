#pragma once
// The menu side of watching a room: the room browser's spectator list hands over the chosen
// room, the room screen closes, the waiting message (3, 1) opens and after `delay` seconds the
// spectator join goes out. The server's room answer loads the arena (the lobby channel does
// that); its refusal turns the message into (3, 2), whose button closes it.
//
// The join waits at most kJoinTimeout seconds: then the refusal shows as well, and a room
// answer that still comes is dropped by the lobby channel, which leaves the room again.

#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "multiplayer/lobby/RoomProps.h"

class MessageMenu;
class RoomMenu;

class SpectatorMenu : public engine::Component {
 public:
  static constexpr float kJoinTimeout = 10;

  engine::Ref<RoomMenu> _roomMenu;
  engine::Ref<MessageMenu> _messageMenu;
  FeedbackListObject feedbackObject;
  float delay = 0.5f;
  RoomProps roomInfo;

  // From the room browser's spectator list.
  void ConfigureSpectator(const RoomProps& room);
  void JoinAsSpectator();
  // The server refused the join (its text is not shown), or it did not answer in time.
  void OnJoinError();

  bool Waiting() const { return waiting_; }

 private:
  FeedbackParam Message(int id, int code) const;
  engine::Routine DelayedJoin();
  engine::Routine JoinTimeout(int attempt);

  bool waiting_ = false;
  int attempt_ = 0;
};
