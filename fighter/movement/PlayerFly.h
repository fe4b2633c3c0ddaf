#pragma once
// Flight of the local fighter: a jump press with no jump left (or an air recovery) lifts it
// at its form's climbing speed while it burns energy at the form's rate; the direction
// buttons steer it sideways. It needs a form that can fly and more than 0.5 energy, and
// ends when jump is released, when the energy runs out (which leaves exactly 0) or when
// another action takes over.

#include <string>

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

class PlayerFly : public engine::Component, public IFixedUpdate {
 public:
  static constexpr float kMinEnergy = 0.5f;

  engine::Ref<::Player> _player;
  bool updateRegistred = false;

  void StartFly();
  // Registers the physics step once.
  void DoFly();
  // Ends the flight where it is: speed, gravity and drag back, no animation.
  void StopFlyInstantly();
  // Ends the flight and resumes a held direction, or idles (falls when in the air).
  void StopFly();
  // With no animation given: "F" while flying, else "I".
  void CheckNextAnimation(const std::string& animation = {});
  void DoAnimation(const std::string& animation);
  void DoFixedUpdate() override;
};
