#pragma once
// The parts of one pooled special object, on its root. The pool reuses only objects whose
// `enable` is false, and numbers every shot it spawns on an object (`shot`), so that whoever
// kept the object can tell its own shot from a later one.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}
class BaseSpecialArt;
class SpecialMovement;
class SpecialConfiguration;

class SpecialComponents : public engine::Component {
 public:
  // In use.
  bool enable = false;
  uint64_t shot = 0;
  engine::Ref<engine::Animator> animator;
  engine::Ref<BaseSpecialArt> art;
  engine::Ref<SpecialMovement> movement;
  engine::Ref<SpecialConfiguration> configuration;

  bool Enable() const { return enable; }
  void Enable(bool on) { enable = on; }
  engine::Animator* Animator() const { return animator.Get(); }
  BaseSpecialArt* Art() const { return art.Get(); }
  SpecialMovement* Movement() const { return movement.Get(); }
  SpecialConfiguration* Configuration() const { return configuration.Get(); }
  // Still flying the shot numbered shotId.
  bool InShot(uint64_t shotId) const { return enable && shot == shotId; }
};
