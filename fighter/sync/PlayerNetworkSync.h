#pragma once
// A read-only view of a fighter's current animation and facing, for hit tests.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayerComponent;

class PlayerNetworkSync : public engine::Component {
 public:
  engine::Ref<PlayerComponent> _component;

  std::string CurrentAnimation() const;
  float Direction() const;
};
