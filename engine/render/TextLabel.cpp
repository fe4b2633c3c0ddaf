/*
 * Keeps rich text as a texture that is made only when needed. Setters that affect the pixels set
 * dirty_, and texture, WorldBounds and Draw call Rebuild before they use texture_, so several
 * changes in a row cost one rasterization.
 */
#include "engine/render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void TextLabel::SetText(std::string markup) {
  // Setting the same text again keeps the texture, so callers may do it every frame.
  if (markup == text_) return;
  text_ = std::move(markup);
  dirty_ = true;
}

void TextLabel::SetFontSize(int pixels) {
  style_.size = std::clamp(pixels, 4, 200);
  dirty_ = true;
}

void TextLabel::SetColor(Color c) {
  if (c == style_.color) return;
  style_.color = c;
  dirty_ = true;
}

void TextLabel::SetAlignment(TextAlignment a) {
  alignment_ = a;
  dirty_ = true;
}

void TextLabel::SetPixelsPerUnit(float ppu) {
  // Only the size in the world depends on this, so the texture stays valid. A refused value leaves
  // the old one, as WorldBounds divides by it.
  if (std::isfinite(ppu) && ppu > 0) pixelsPerUnit_ = ppu;
}

void TextLabel::SetSprites(std::shared_ptr<SpriteSheet> sprites) {
  sprites_ = std::move(sprites);
  dirty_ = true;
}

// dirty_ starts true, so the first call makes the texture and texture_ is set from then on.
void TextLabel::Rebuild() const {
  if (!dirty_) return;
  TextLayoutSettings settings;
  settings.alignment = alignment_;
  settings.sprites = sprites_.get();
  texture_ = RasterizeRichText(ParseRichText(text_, style_), settings);
  dirty_ = false;
}

const std::shared_ptr<Texture2D>& TextLabel::texture() {
  Rebuild();
  return texture_;
}

// 200 pixels at 100 per unit and an x scale of -2 give a width of 4; centred, it runs from p.x - 2
// to p.x + 2. Alignment moves the label sideways only, and rotation is not applied.
Rect TextLabel::WorldBounds() const {
  Rebuild();
  Vector3 p = transform()->position();
  Vector3 s = transform()->lossyScale();
  float w = float(texture_->width()) / pixelsPerUnit_ * std::fabs(s.x);
  float h = float(texture_->height()) / pixelsPerUnit_ * std::fabs(s.y);
  float left = alignment_ == TextAlignment::Left     ? p.x
               : alignment_ == TextAlignment::Center ? p.x - w / 2
                                                     : p.x - w;
  return {left, p.y - h / 2, w, h};
}

void TextLabel::Draw(DrawContext& context) {
  if (text_.empty()) return;
  Rebuild();
  // The text colours are already in the pixels, so white leaves them unchanged and only the
  // material tints.
  Color32 tint = Tint(Color::White(), *sharedMaterial());
  if (tint.a == 0) return;
  // Text always reads left to right, whatever the scale's sign.
  Rect b = WorldBounds();
  Vector3 z{0, 0, transform()->position().z};
  context.backend().DrawQuad(*texture_, {0, 0, float(texture_->width()), float(texture_->height())},
                             {context.ToScreen(Vector3{b.xMin(), b.yMax(), z.z}),
                              context.ToScreen(Vector3{b.xMax(), b.yMax(), z.z}),
                              context.ToScreen(Vector3{b.xMax(), b.yMin(), z.z}),
                              context.ToScreen(Vector3{b.xMin(), b.yMin(), z.z})},
                             tint);
}

}  // namespace engine
