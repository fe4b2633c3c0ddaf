/*
 * Passes the screen's calls to the manager, if one is set.
 */
#include "economy/events/PuzzleMenu.h"

#include "economy/events/PuzzleManager.h"

void PuzzleMenu::Open() {
  OpenScreen(0, nullptr);
  if (_manager) _manager->Open();
}

void PuzzleMenu::OpenReward() {
  if (_manager) _manager->OpenReward();
}
