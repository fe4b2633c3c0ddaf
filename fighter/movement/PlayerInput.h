#pragma once
// The local fighter's input gate: for each command it records the button's latch, then
// checks the fighter's state flags and either drops the command or starts the action in
// the part that owns it. Nothing gets past the gate before the spawn is complete
// (`Initialized`); the latches of the direction, jump, energy and guard buttons are
// recorded all the same (the guard's only once the spawn is complete).
//
// Notable rules: a repeated press of a held direction does nothing; a direction while
// guarding asks for a teleport, paid only when it happens; a direction during plain hit stun
// escapes it (with the guard held, by a short teleport) before any other test; both
// directions are refused while a technique prepares or runs.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

class PlayerInput : public engine::Component {
 public:
  engine::Ref<::Player> _player;

  ::Player* Player() const { return _player.Get(); }
  // Removes the fighter's position synchronisation (before the player leaves a match).
  void RemoveRpcs();
  void DoMovement(float direction);

  void Combat();
  // The special of the slot (counted from 1).
  void Special(int id);
  void DoRightInput() { DirectionInput(1); }
  void DoLeftInput() { DirectionInput(-1); }
  void StopRightInput() { StopDirectionInput(1); }
  void StopLeftInput() { StopDirectionInput(-1); }
  void Jump();
  void StopJump();
  void Energize();
  void StopEnergize();
  void Defense();
  // The guard button released.
  void AltDefense();
  void UpButton() {}
  void DeUpButton();
  void ChangeTechnique();
  void UseTechnique();
  // Follows the transformation button's current action: up, down or nothing.
  void Transformation();

 private:
  void DirectionInput(int d);
  void StopDirectionInput(int d);
  // A guard teleport, when the form may, no dash runs and the energy pays for it.
  void GuardTeleport(int d);
};
