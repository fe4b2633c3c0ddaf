/*
 * Answers two questions about a UI element: which colour it has after tint and groups, and which
 * part of the screen it may occupy. ClipRect serves both drawing and HitsScreenPoint, so touches
 * follow the visible area.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

void Graphic::Awake() {
  EnsureRect(gameObject());
}

RectTransform* Mask::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

Color Graphic::EffectiveColor() const {
  GroupState g = ComputeGroupState(gameObject());
  // Colour channels are capped at 1: 0.5 with a tint of 1.5 gives 0.75, with a tint of 3 it gives
  // 1. Alpha is multiplied without a cap.
  return {std::min(1.f, color.r * stateTint_.r), std::min(1.f, color.g * stateTint_.g),
          std::min(1.f, color.b * stateTint_.b), color.a * stateTint_.a * g.alpha};
}

bool Graphic::ClipRect(Rect& out) const {
  bool clipped = false;
  for (GameObject* g = gameObject(); g;
       g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
    Mask* m = g->GetComponent<Mask>();
    if (!m || !m->enabled()) continue;
    RectTransform* r = m->rectTransform();
    if (!r) continue;
    Rect mr = r->screenRect();
    if (!clipped) {
      out = mr;
      clipped = true;
    } else {
      float x0 = std::max(out.xMin(), mr.xMin()), y0 = std::max(out.yMin(), mr.yMin());
      float x1 = std::min(out.xMax(), mr.xMax()), y1 = std::min(out.yMax(), mr.yMax());
      // Masks spanning x 0 to 100 and 60 to 200 leave x = 60, width 40. Masks that do not overlap
      // leave a size of 0 and still count as clipping.
      out = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
  }
  return clipped;
}

bool Graphic::HitsScreenPoint(Vector2 screen) const {
  RectTransform* r = rectTransform();
  if (!r || !r->ContainsScreenPoint(screen)) return false;
  Rect clip;
  if (ClipRect(clip) && !clip.Contains(screen)) return false;
  return true;
}

}  // namespace engine
