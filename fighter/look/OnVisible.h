#pragma once
// Switches a fighter's animators off while its renderer is out of every camera's view.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

class OnVisible : public engine::Component {
 public:
  engine::Ref<engine::Animator> targetAnimator, auraAnimator, auraSparkAnimator;

  void OnBecameVisible() override { Switch(true); }
  void OnBecameInvisible() override { Switch(false); }

 private:
  void Switch(bool on);
};
