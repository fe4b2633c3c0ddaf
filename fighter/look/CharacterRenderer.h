#pragma once
// A fighter's body renderer and the tinted overlay shown while a technique runs, and the
// records that override the body's look.

#include <string>
#include <vector>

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

// Animation overrides of the body, one per index.
struct OverrideRendererConfiguration {
  std::vector<std::string> clips;  // animation override paths
  // The clip at index; none (null) for an index outside the list, negative ones included.
  const std::string* GetClip(int index) const {
    return index >= 0 && size_t(index) < clips.size() ? &clips[size_t(index)] : nullptr;
  }
  template <class V>
  void Fields(V& v) {
    v("clips", clips);
  }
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
