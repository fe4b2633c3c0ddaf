#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
  float m[3][3];
  Vector3 t;
  transform()->WorldMatrix(m, t);
  auto apply = [&](float x, float y) {
    return Vector3{m[0][0] * x + m[0][1] * y + t.x, m[1][0] * x + m[1][1] * y + t.y,
                   m[2][0] * x + m[2][1] * y + t.z};
  };
  if (!sprite_) return {t, t, t, t};
  Vector2 size = sprite_->size();
  float left = -sprite_->pivot().x * size.x, bottom = -sprite_->pivot().y * size.y;
  float right = left + size.x, top = bottom + size.y;
  return {apply(left, top), apply(right, top), apply(right, bottom), apply(left, bottom)};
}

Rect SpriteRenderer::WorldBounds() const {
  auto c = WorldCorners();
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
  context.backend().DrawQuad(*sprite_->texture(), sprite_->rect(),
                             {context.ToScreen(c[0]), context.ToScreen(c[1]),
                              context.ToScreen(c[2]), context.ToScreen(c[3])},
                             tint);
}

}  // namespace engine
