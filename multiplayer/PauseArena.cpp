/*
 * Ends the pause, clearing the flag before the waiting action runs so that the action already
 * finds the pause closed.
 */
#include "multiplayer/PauseArena.h"

#include <utility>

void PauseArena::ClosePause() {
  isPause = false;
  // The action is taken out before it is called, so it may store a new one for the next close
  // without that being wiped.
  if (auto action = std::exchange(onClosePause, nullptr)) action();
}
