#pragma once
// A trail's look: the body sprite, a head sprite at the trail's start position and the
// ribbon, whose old points are cleared when the shot starts (drawn in sorting order 20).

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighter/specials/BaseSpecialArt.h"

namespace engine {
class TrailRenderer;
class Transform;
}  // namespace engine
class SpecialComponents;

class ComplexSpecialArt : public BaseSpecialArt {
 public:
  engine::Ref<SpecialComponents> _components;
  engine::Ref<engine::SpriteRenderer> headSpriteRenderer;
  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::Transform* headTransform = nullptr;

  void Configure(const SpecialProperty& property, int layer, bool useTransformationColor,
                 int essence) override;

 private:
  static engine::Routine RestartTrail(engine::Ref<ComplexSpecialArt> self);
};
