#pragma once
// An animator on its own object, and a maker of such objects from a template.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class AnimatorComponent : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> objReference;

  engine::Animator* Animator() const { return animator.Get(); }
  // The animator takes the controller at path and is enabled; the object is activated.
  void Configure(const std::string& controllerPath);
};

class AnimatorPooling : public engine::Component {
 public:
  static engine::Ref<AnimatorPooling> instance;
  std::string animatorObject;  // template path
  engine::Ref<engine::GameObject> reference;
  engine::Ref<AnimatorComponent> component;

  // Both make a new copy of the template.
  AnimatorComponent* Get() { return Create(); }
  AnimatorComponent* Pool() { return Create(); }
  AnimatorComponent* Create();

  void Start() override { instance = this; }
};
