#pragma once
// The hit reaction of the local fighter: hit stun, knock-back, floor hit and recovery. (A
// first form: the operations the other parts call; they do nothing yet.)

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Player;
struct DamageProperty;

class PlayerDamage : public engine::Component {
 public:
  engine::Ref<::Player> _player;
  float damageCooldown = 0;
  bool onDamageCooldown = false;
  float recomposeDamageTime = 0.4f;
  bool recomposeCooldown = false;
  engine::Vector2 damagePos;

  // A melee hit, by the attacker's step.
  void Damage(const std::string& /*animationHash*/) {}
  void Damage(const DamageProperty& /*damageProperty*/) {}
  void DoDamageEffect(const DamageProperty& /*damageProperty*/) {}
  void RecomposeOnMovement() {}
  void Recompose() {}
  void OnRecompose() {}
  void ResetDamage() {}
  void ExternalReset() {}
  void StopResetFloor() {}
  void OnDamageFloor() {}
  void OnDeath() {}
};
