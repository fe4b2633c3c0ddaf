#pragma once
// Holds a reference to a fighter's animation controller; it has no behaviour of its own.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AnimationController;

class SetAnimation : public engine::Component {
 public:
  engine::Ref<AnimationController> animationController;
};
