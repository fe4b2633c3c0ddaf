/*
 * Works out row lengths and turns a scroll position into the range of items that need rows.
 */
#include "ui/PooledScrollRect.h"

#include <algorithm>

float BaseScrollRectElement::ElementSize() const {
  auto* le = GetComponent<engine::LayoutElement>();
  if (!le) return 0;
  return horizontal ? le->minWidthValue : le->minHeightValue;
}

void ColorListElement::Setup(int placement, const std::vector<engine::Color>& allData) {
  if (Img && placement >= 0 && size_t(placement) < allData.size())
    Img->color = allData[size_t(placement)];
}

PooledLayout PooledLayout::Compute(float s, float g, int n, int rows, float view, float position) {
  PooledLayout l;
  l.content = s * float(n) + float(rows) * std::trunc(g);
  float step = s + 2 * g;
  // A row without length cannot fill the view: every item then counts as visible.
  l.visible = step > 0 ? int(std::ceil(view / step)) : n;
  if (l.visible < 0) l.visible = 0;
  float p = std::clamp(std::isfinite(position) ? position : 0.f, 0.f, 1.f);
  int k = int(std::floor(p * float(n - l.visible)));
  // The limit keeps one item beyond the visible ones: with 20 items and 5 visible, position 1
  // gives 15, cut to 14, so the 6 rows end at item 19. With fewer items than fit, both bounds are
  // 0.
  l.culled = std::clamp(k, 0, std::max(n - l.visible - 1, 0));
  l.spacer = s * float(l.culled);
  l.required = std::min(l.visible + 1, n);
  return l;
}
