#pragma once
// Draws one sprite at its object's transform, tinted by a colour. A negative x scale mirrors
// it (how fighters face left).

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  // Null clears the sprite: nothing is drawn until one is set again.
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  // The sprite's corners in world space: top-left, top-right, bottom-right, bottom-left.
  std::array<Vector3, 4> WorldCorners() const;
  Rect WorldBounds() const override;
  void Draw(DrawContext& context) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
};

}  // namespace engine
