#pragma once
// Recolours a sprite's picture once, as its object starts: every pixel whose red, green and
// blue each lie strictly within `tolerance` of an old colour takes the matching new colour
// (its alpha kept). Pairs apply one after another on the same pixels, so A→B then B→C turns
// A into C. Nothing is written when the colour lists differ in length or the two pictures
// differ in size.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class colorReplacer : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> thisSpriteRenderer;
  std::shared_ptr<engine::Sprite> originalSprite, recoloredSprite;
  std::vector<engine::Color32> aryOldColors, aryNewColors;
  std::vector<engine::Color32> aryPixels;
  int tolerance = 0;
  std::shared_ptr<engine::Texture2D> originalTexture2D, recoloredTexture2D;

  void Start() override;
  // Reads the original picture, recolours it into the recoloured one and uploads it; false
  // (logged) when nothing could be written.
  bool colorReplace(const std::vector<engine::Color32>& fromColors,
                    const std::vector<engine::Color32>& toColors);
};
