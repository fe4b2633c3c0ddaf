#pragma once
// The look of a special object, set up by every shot: `BasicSpecialArt` (a sprite, animated
// or not) or `ComplexSpecialArt` (a trail with a head).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine
struct SpecialProperty;

class BaseSpecialArt : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> baseRenderer;

  engine::SpriteRenderer* BaseRenderer() const { return baseRenderer.Get(); }
  // layer is the body's sorting order; essence picks the body sprite with the colour flag.
  virtual void Configure(const SpecialProperty& property, int layer, bool useTransformationColor,
                         int essence) = 0;
};

// A sprite body: the special's animation when it has one (the animator is off otherwise) and
// its base sprite, or the sprite of the shooter's essence with the colour flag.
class BasicSpecialArt : public BaseSpecialArt {
 public:
  engine::Ref<engine::Animator> animator;

  void Configure(const SpecialProperty& property, int layer, bool useTransformationColor,
                 int essence) override;
};
