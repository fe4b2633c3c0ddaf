#pragma once
// On both copies: whether an ability that changes the fighter's look and power is active.

#include "engine/core/Component.h"

class PlayerAbility : public engine::Component {
 public:
  bool usingAbility = false;
};
