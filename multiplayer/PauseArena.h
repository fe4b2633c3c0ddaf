#pragma once
// The arena's pause: while it is up, a respawn dialog waits for it to close. Only the flag and
// the action to run when the pause closes are here; the pause screen comes with the match
// screens.

#include <functional>

#include "engine/core/Component.h"

class PauseArena : public engine::Component {
 public:
  bool isPause = false;
  // Runs once when the pause closes.
  std::function<void()> onClosePause;

  bool IsPause() const { return isPause; }
  void SetPause(bool pause) { isPause = pause; }
  // The pause closes: the flag clears and the stored action runs once.
  void ClosePause();
};
