#pragma once
// The conditions a special imposes on the local fighter it hits: paralysis (frozen where it
// is, hanging in the air without gravity, for the condition's time) and burn (one damage step
// at once and `steps` more, `frequency` seconds apart, credited to the attacker). One
// condition at a time: another arriving meanwhile is dropped, one arriving while the fighter
// transforms is answered with the recoil text and effect. Poison (or a record of no kind)
// does nothing and holds nothing up.
//
// Beside them runs the continuous damage of an attribute technique: a self-inflicted step at
// once and every `frequency` seconds until it is stopped; clearing the conditions leaves it.
// Routines, named on this component (so the death sequence's stop of the fighter's routines
// ends them too): "DisableParaliseCondition", "TakeBurnDamage", "TakeContinuousDamage".

#include "data/Specials.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Player;

class PlayerSpecialCondition : public engine::Component, public ISpecialCondition {
 public:
  engine::Ref<::Player> _player;
  int damageStep = 0;
  int proxyNetworkId = 0;

  // A special with a condition hit the fighter; proxyNetworkId is its owner's player id.
  void SetCondition(const BaseSpecialConditionProperty& property, int proxyNetworkId);
  void OnParalise(bool enable, const ParaliseConditionProperty* property) override;
  void OnBurn(bool enable, const BurnConditionProperty* property) override;
  void OnPoison(bool /*enable*/) override {}
  void StopParaliseImmediately();
  // Clears paralysis and burn (an item effect); the continuous damage goes on.
  void StopAllConditions();
  void OnDeath();
  void FinishCondition();
  void SetContinuousDamage(bool enable, float frequency, float factor);

 private:
  void DoBurnDamage(const BurnConditionProperty& property);
  void DoDamage(float damage);
  void DoSelfDamage(float damage);
  static engine::Routine DisableParaliseCondition(engine::Ref<PlayerSpecialCondition> self,
                                                  float seconds);
  // The burn's record travels by value: the special that carried it may be gone meanwhile.
  static engine::Routine TakeBurnDamage(engine::Ref<PlayerSpecialCondition> self,
                                        BurnConditionProperty burn);
  static engine::Routine TakeContinuousDamage(engine::Ref<PlayerSpecialCondition> self,
                                              float frequency, float factor);

  bool burning_ = false;  // a burn's steps are due
};
