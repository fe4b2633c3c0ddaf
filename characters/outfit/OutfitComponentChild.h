#pragma once
// One child renderer of a pooled outfit component: it draws one fragment of a piece, in the
// colour configured for it. During the owner's spawn look a configured colour takes the
// child's target alpha (the piece form's translucency); forced colours keep their own alpha.

#include "data/Outfit.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

class OutfitComponent;

class OutfitComponentChild : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  OutfitLayer rendererLayer = OutfitLayer::layer1;
  engine::Ref<OutfitComponent> rootComponent;
  engine::Color targetColor = engine::Color::White();
  float targetAlpha = 0.4f;

  OutfitLayer RendererLayer() const { return rendererLayer; }

  void Configure(OutfitComponent* component, float nTargetAlpha, engine::Color color,
                 OutfitLayer nRendererLayer);
  void ConfigureColor(engine::Color color);
  // Sorting order = rendererOrder + baseIndex × 1000; networkLayer has no effect.
  void ConfigureRendererOrder(int rendererOrder, int networkLayer, int baseIndex);
  void OverrideColor(engine::Color color);
  // Draws targetColor at alpha value; targetColor itself keeps its alpha.
  void SetAlpha(float value);
  void ClearRenderer();
  // Back to the template's state: white, target alpha 0.4, sorting order 0, no sprite.
  void ResetToTemplate();
};
