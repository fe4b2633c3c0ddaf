#pragma once
// The arena side of watching a room: the greeting (3, 4) whose "start" moves the camera to a
// fighter, the leave control's message (3, 5) that sends the spectator leave after `delay`
// seconds, and the end message (3, 3) once the server confirms, whose "leave" goes back to
// the menu ("Game").
//
// The leave waits at most kLeaveTimeout seconds for the server's confirmation; then the menu
// loads all the same. The banner advert that watching shows goes with the arena.

#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}
class MessageMenu;

class SpectatorIngameMenu : public engine::Component {
 public:
  static constexpr float kLeaveTimeout = 10;

  engine::Ref<MessageMenu> _messageMenu;
  FeedbackListObject feedbackObject;
  float delay = 1;
  // The kill feed's panel: moved down below the banner advert a spectator is shown.
  engine::Ref<engine::RectTransform> feed;
  float bannerSpace = 60;

  // The arena was built for a spectator: the greeting opens.
  void Configure();
  void StartSpectator();
  // The spectator screen's leave control.
  void LeaveSpectator();
  // The server ended the watching ("LeaveSpectator").
  void Finish();
  void OnFinish();

 private:
  FeedbackParam Message(int id, int code) const;
  engine::Routine DelayedLeave();
  engine::Routine LeaveTimeout();

  bool leaving_ = false;
};
