#pragma once
// The hit reaction of the local fighter. States: free; hit stun (`onDamage`, for the hit's
// `damageCooldown`, or until a direction press); knocked back (`onDamageEffect`, and after
// `recomposeDamageTime` also `onDamageEffectOver`, when the jump button recovers it in the
// air); a floor hit (landing while knocked back, 0.3 s). Every path ends in `ResetDamage`
// and resumes the held buttons. Death stops every routine bound to the fighter's object.
//
// Its routines are named on this component: "ResetDamageStatus", "DamageRecomposeCooldown",
// "RecomposeCooldown" and "PlayerDamage" (the floor hit).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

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

  // A melee hit, by the attacker's combo step.
  void Damage(const std::string& animationHash);
  void Damage(const DamageProperty& damageProperty);
  // The knock-back.
  void DoDamageEffect(const DamageProperty& damageProperty);
  // A direction pressed during plain hit stun ends it.
  void RecomposeOnMovement();
  // The air recovery (the jump button once the knock-back allows it).
  void Recompose();
  void OnRecompose();
  void ResetDamage();
  void ExternalReset();
  void StopResetFloor();
  // Landing while knocked back.
  void OnDamageFloor();
  void OnDeath();

 private:
  void StartResetDamageStatus();
  void KillRecomposeCooldown();
  // Defence held: guard; a direction held: walk; nothing: idle.
  void ResumeHeldButtons();
  static engine::Routine ResetDamageStatus(engine::Ref<PlayerDamage> self);
  static engine::Routine DamageRecomposeCooldown(engine::Ref<PlayerDamage> self);
  static engine::Routine RecomposeCooldown(engine::Ref<PlayerDamage> self);
  static engine::Routine ResetFloorDamage(engine::Ref<PlayerDamage> self);
};
