#pragma once
// A fighter's body renderer and the tinted overlay shown while a technique runs.

#include <string>

#include "data/Techniques.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

struct CharacterRendererConfiguration {
  std::string MainAnimator;  // controller path
};

class CharacterRenderer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> techniqueSquad;
  engine::Ref<engine::SpriteRenderer> techniqueRenderer;
  engine::Ref<engine::Animator> bodyAnimator;
  CharacterMaterialConfiguration mainMaterialConfig;
  CharacterRendererConfiguration mainRendererConfig;
  engine::Ref<engine::SpriteRenderer> bodyRenderer;
  CharacterMaterialConfiguration staticMaterialConfig;

  engine::SpriteRenderer* BodyRenderer() const { return bodyRenderer.Get(); }
  void Configure(CharacterRendererConfiguration rendererConfig) {
    mainRendererConfig = std::move(rendererConfig);
  }
  // The body takes the record's animator, or the stored one without a record.
  void OverrideRenderer(const CharacterRendererConfiguration* rendererConfig);
  // Shows the overlay tinted with color; pure white hides it (its colour is kept).
  void ConfigureTechniqueReference(engine::Color color);
  void OverrideMaterial() {}
  void OverrideOnlyMaterial() {}
  void SetOutline() {}
  void SetStaticConfiguration() {}
};
