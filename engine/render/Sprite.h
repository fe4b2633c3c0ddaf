#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale (pixels per world unit).
//
// Sprites load by resource path through Resources: "Character/Kael/[Pose]" reads
// <assets>/Character/Kael/[Pose].png. A sheet of several sprites has a description beside it,
// <path>.sheet.json, that cuts the picture either into a grid ("cellWidth", "cellHeight":
// read left to right, top row first) or into listed rectangles ("sprites": x, y, width,
// height measured from the picture's top-left corner, optional name and pivot), in index
// order. Without a description the whole picture is one sprite.
// Load<SpriteSheet>(path) gives every sprite of the sheet; Load<Sprite>(path) the first.
// A picture that cannot be read gives a placeholder instead: a rectangle in a colour drawn
// from the path, labelled with the path's last part, the same for the same path every time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Resources;

class Sprite {
 public:
  // rect in texture pixels (origin at the lower-left corner); pivot as a fraction of the
  // rect (0.5, 0.5 is the centre). A rect outside the texture is cut to it.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                        std::string name = {});

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const std::string& name() const { return name_; }
  // Size in world units.
  Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
  // Drawn in place of a picture that could not be read.
  bool isPlaceholder() const { return placeholder_; }

 private:
  friend std::shared_ptr<Sprite> MakePlaceholderSprite(std::string_view path);
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100;
  std::string name_;
  bool placeholder_ = false;
};

// Every sprite of one picture, in index order.
struct SpriteSheet {
  std::vector<std::shared_ptr<Sprite>> sprites;
  // The sprite at index, or null when there is none.
  std::shared_ptr<Sprite> At(int index) const {
    return index >= 0 && size_t(index) < sprites.size() ? sprites[size_t(index)] : nullptr;
  }
};

// The placeholder for a missing picture at path.
std::shared_ptr<Sprite> MakePlaceholderSprite(std::string_view path);
// The placeholder's colour for path (opaque, never very dark nor very light).
Color32 PlaceholderColor(std::string_view path);

// Registers the Sprite, SpriteSheet and Texture2D loaders with resources.
void RegisterSpriteLoaders(Resources& resources);

}  // namespace engine
