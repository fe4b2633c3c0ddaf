/*
 * Switches the guard on and off through `isDefending` on the shared player, halting movement as it
 * goes up. `StopDefense` also picks what the fighter does next, whereas `ResetDefense` only lowers
 * the flag and leaves movement and animation to its caller.
 */
#include "fighter/combat/PlayerDefense.h"

#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/movement/BasePlayerMovement.h"

void PlayerDefense::Defense() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->isDefending = true;
  if (BasePlayerMovement* movement = p->_movement.Get()) movement->StopMove();
  DoAnimation("B");
  PlayFighterSound(9);
}

void PlayerDefense::StopDefense() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->isDefending = false;
  defenseCount = 0;
  BasePlayerMovement* movement = p->_movement.Get();
  // Idle plays only when no held direction took over, so it cannot overwrite a walk that has just
  // resumed.
  if (!movement || !movement->ResumeHeldDirection()) CheckNextAnimation();
}

void PlayerDefense::ResetDefense() {
  if (::Player* p = _player.Get()) p->isDefending = false;
}

void PlayerDefense::CheckNextAnimation(const std::string& animation) {
  if (::Player* p = _player.Get()) p->DoIdleAnimation(animation);
}

void PlayerDefense::DoAnimation(const std::string& animation) {
  if (::Player* p = _player.Get()) p->DoAnimation(animation);
}
