#pragma once
// Scenery that fades while a fighter is behind it: the renderer's own material takes the
// shared material's colour at alpha 0.15, and full alpha back.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

class AlphaObject : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;
  float alphaValue = 0.15f;

  void SetAlpha();
  void ResetaAlpha();

 private:
  void Apply(float alpha);
};
