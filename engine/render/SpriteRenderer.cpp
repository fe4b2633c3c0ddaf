/*
 * Places a sprite's rectangle in the world and hands it to the backend as a textured quad. The
 * corners are first worked out around the pivot in local units, then carried through the
 * transform's world matrix. Draw uses these corners, and WorldBounds takes the smallest upright
 * rectangle around them, with a shortcut for unturned objects.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// A sprite's corners (top left, top right, bottom right, bottom left) under a world matrix.
std::array<Vector3, 4> CornersOf(const Sprite* sprite, const float (&m)[3][3], Vector3 t) {
  // A sprite is flat at local z = 0, so the matrix's third column plays no part.
  auto apply = [&](float x, float y) {
    return Vector3{m[0][0] * x + m[0][1] * y + t.x, m[1][0] * x + m[1][1] * y + t.y,
                   m[2][0] * x + m[2][1] * y + t.z};
  };
  // Without a sprite the corners collapse to the object's position, and WorldBounds becomes a
  // rectangle of zero size there.
  if (!sprite) return {t, t, t, t};
  Vector2 size = sprite->size();
  // A sprite of 200 by 100 pixels at 100 per unit with a centred pivot spans -1 to 1 across and
  // -0.5 to 0.5 up.
  float left = -sprite->pivot().x * size.x, bottom = -sprite->pivot().y * size.y;
  float right = left + size.x, top = bottom + size.y;
  return {apply(left, top), apply(right, top), apply(right, bottom), apply(left, bottom)};
}

}  // namespace

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
  float m[3][3];
  Vector3 t;
  transform()->WorldMatrix(m, t);
  return CornersOf(sprite_.get(), m, t);
}

Rect SpriteRenderer::WorldBounds() const {
  float m[3][3];
  Vector3 t;
  transform()->WorldMatrix(m, t);
  if (sprite_ && m[0][1] == 0 && m[1][0] == 0) {
    // Not turned: the corners' bounds come from two of them.
    const Vector2 size = sprite_->size();
    const float left = -sprite_->pivot().x * size.x, bottom = -sprite_->pivot().y * size.y;
    const float xa = m[0][0] * left + t.x, xb = m[0][0] * (left + size.x) + t.x;
    const float ya = m[1][1] * bottom + t.y, yb = m[1][1] * (bottom + size.y) + t.y;
    // A negative scale puts xa right of xb or ya above yb; min and max keep width and height from
    // going negative.
    const float x0 = std::min(xa, xb), y0 = std::min(ya, yb);
    return {x0, y0, std::max(xa, xb) - x0, std::max(ya, yb) - y0};
  }
  const auto c = CornersOf(sprite_.get(), m, t);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(DrawContext& context) {
  if (!sprite_) return;
  Color32 tint = Tint(color_, *sharedMaterial());
  if (tint.a == 0) return;
  auto c = WorldCorners();
  // The order of the corners ties them to the picture's own, so a mirrored transform mirrors the
  // picture.
  context.backend().DrawQuad(*sprite_->texture(), sprite_->rect(),
                             {context.ToScreen(c[0]), context.ToScreen(c[1]),
                              context.ToScreen(c[2]), context.ToScreen(c[3])},
                             tint);
}

}  // namespace engine
