#pragma once
// Burn, paralysis and continuous damage on the local fighter. (A first form: the operations
// the other parts call; no condition is built yet.)

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;
struct BaseSpecialConditionProperty;

class PlayerSpecialCondition : public engine::Component {
 public:
  engine::Ref<::Player> _player;

  void SetCondition(const BaseSpecialConditionProperty& /*property*/, int /*proxyNetworkId*/) {}
  void StopAllConditions() {}
  void OnDeath() {}
  void SetContinuousDamage(bool /*enable*/, float /*frequency*/, float /*factor*/) {}
};
