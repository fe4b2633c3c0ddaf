#pragma once
// The arena's pause: a "leave game?" question over a match that goes on meanwhile. While it is
// up, a defeat's respawn dialog waits for it to close (`despauseEvent`). Confirming leaves the
// match by the leave call of its room type; the server's answer (or the network client's time
// limit) brings the main menu back.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PauseMenu;

class PauseArena : public engine::Component {
 public:
  engine::Ref<PauseMenu> _pauseMenu;
  bool pause = false;
  // Runs when the question closes, in place of clearing the pause.
  std::function<void()> despauseEvent;

  bool Pause() const { return pause; }
  void SetPause(bool on) { pause = on; }

  // The pause button: opens the question unless the respawn dialog is up or it is open already.
  void DoPause();
  void PauseGame() { pause = true; }
  void DesPauseGame();
  // Leaves the match: the ranking score of a signed-in player, the own fighter's position sync
  // off, then the single-match or open-room leave.
  void OnLeaveRoom();
};
