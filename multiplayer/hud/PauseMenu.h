#pragma once
// The pause question of the arena, on the arena's message dialog: "leave" leaves the match,
// back closes it and runs what waited for the pause (a respawn dialog) or ends the pause.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MessageMenu;
class PauseArena;

class PauseMenu : public engine::Component {
 public:
  static constexpr const char* kQuestion = "Do you want leave game?";
  static constexpr const char* kConfirm = "leave";

  engine::Ref<MessageMenu> _message;
  engine::Ref<PauseArena> _pause;

  void Pause();
  void LeaveRoom();
  void ClosePause();
};
