/*
 * Forwards the two button calls to the entry menu, and does nothing when none is set.
 */
#include "economy/conversion/ChangeDiamondMenu.h"

#include "economy/conversion/ChangeDiamondManager.h"

void ChangeDiamondMenu::Open() {
  if (_manager) _manager->OpenSelection();
}

void ChangeDiamondMenu::Close() {
  if (_manager) _manager->BackEvent();
}
