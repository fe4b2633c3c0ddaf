#pragma once
// Walking of the local fighter: a direction turns it, tells the copies its facing and runs
// it at its move speed every physics step until it stops. On the ground a stop freezes the
// body (no sliding); in the air only the horizontal speed is taken away. Flight and dash use
// the same step with their own speed.

#include <string>

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

class BasePlayerMovement : public engine::Component, public IFixedUpdate {
 public:
  engine::Ref<::Player> _player;
  // -1 left, 0 stopped, +1 right.
  float moveDirection = 0;
  bool updateRegistred = false;

  float MoveDirection() const { return moveDirection; }
  void Move(float direction);
  // Direction, facing and a dynamic body, without starting the step.
  void OnMove(float direction);
  void StopMove();
  void OnStop();
  // With no animation given: "J" in flight, the idle animation on the ground, else "J2".
  void CheckNextAnimation(const std::string& animation = {});
  void DoAnimation(const std::string& animation);
  // What most actions do when they end: a held right button moves right, else a held left
  // button moves left, each followed by CheckNextAnimation(animation) unless it is empty.
  // False, and nothing done, when no direction is held.
  bool ResumeHeldDirection(const std::string& animation = "R");

  void DoFixedUpdate() override;
};
