#pragma once
// The local fighter's input gate: for each command it records the button's latch, then
// checks the fighter's state flags and either drops the command or starts the action in
// the part that owns it. Nothing gets past the gate before the spawn is complete
// (`Initialized`); the latches are recorded all the same.
//
// (A first form: walking and jumping are gated; the other commands do nothing yet.)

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

  void DoRightInput() { DirectionInput(1); }
  void DoLeftInput() { DirectionInput(-1); }
  void StopRightInput() { StopDirectionInput(1); }
  void StopLeftInput() { StopDirectionInput(-1); }
  void Jump();
  void StopJump();

  void Combat() {}
  void Special(int /*id*/) {}
  void Energize() {}
  void StopEnergize() {}
  void Defense() {}
  void AltDefense() {}
  void UpButton() {}
  void DeUpButton();
  void ChangeTechnique() {}
  void UseTechnique() {}
  void Transformation() {}

 private:
  void DirectionInput(int d);
  void StopDirectionInput(int d);
};
