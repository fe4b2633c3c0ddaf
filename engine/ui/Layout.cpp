/*
 * Works out the sizes and positions of a tree of rectangles, one axis at a time. For each axis
 * CalcInputs goes up from the children, so that groups can total what their children ask for, and
 * SetLayout then goes down from the root, so that a rectangle has its size before its children are
 * placed. Groups keep their totals per axis between the two passes. Separately, living
 * LayoutSettings objects sit in one shared list, from which DigestOfAll builds a single value.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Never freed: parts of a world that outlives the static ones still leave it.
std::vector<LayoutSettings*>& ListedSettings() {
  static auto* listed = new std::vector<LayoutSettings*>();
  return *listed;
}
}  // namespace

// The size is read before the push, so listed_ is this object's own index, which the destructor
// relies on.
LayoutSettings::LayoutSettings() : listed_(ListedSettings().size()) {
  ListedSettings().push_back(this);
}

LayoutSettings::~LayoutSettings() {
  auto& listed = ListedSettings();
  // The last entry takes the freed slot and its index, so removal needs no search but does not
  // keep the order. With A, B, C listed, removing A leaves C, B and sets C's index to 0.
  listed[listed_] = listed.back();
  listed[listed_]->listed_ = listed_;
  listed.pop_back();
}

// Covers just what the AddSettings overrides add, so a new setting must be added there to show in
// the value.
uint64_t LayoutSettings::DigestOfAll() {
  SettingsDigest d;
  for (const LayoutSettings* s : ListedSettings()) s->AddSettings(d);
  return d.value;
}

void LayoutElement::AddSettings(SettingsDigest& d) const {
  d.Add(ignoreLayout).Add(minWidthValue).Add(minHeightValue).Add(preferredWidthValue);
  d.Add(preferredHeightValue).Add(flexibleWidthValue).Add(flexibleHeightValue);
}

void LayoutGroup::AddSettings(SettingsDigest& d) const {
  d.Add(padding.left).Add(padding.right).Add(padding.top).Add(padding.bottom);
  d.Add(int(childAlignment));
}

void HorizontalOrVerticalLayoutGroup::AddSettings(SettingsDigest& d) const {
  LayoutGroup::AddSettings(d);
  d.Add(spacing).Add(childControlWidth).Add(childControlHeight).Add(childForceExpandWidth);
  d.Add(childForceExpandHeight);
}

void GridLayoutGroup::AddSettings(SettingsDigest& d) const {
  LayoutGroup::AddSettings(d);
  d.Add(cellSize.x).Add(cellSize.y).Add(spacing.x).Add(spacing.y).Add(int(constraint));
  d.Add(constraintCount);
}

void ContentSizeFitter::AddSettings(SettingsDigest& d) const {
  d.Add(int(horizontalFit)).Add(int(verticalFit));
}

float AlignmentOnAxis(TextAnchor a, int axis) {
  int i = int(a);
  // The anchors are read as rows of three: value 5 is column 2 and row 1, giving 1 across and 0.5
  // down.
  return axis == 0 ? float(i % 3) * 0.5f : float(i / 3) * 0.5f;
}

namespace {

Vector2 Axis(Vector2 v, int axis, float value) {
  if (axis == 0)
    v.x = value;
  else
    v.y = value;
  return v;
}
float Get(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

bool IsLive(const Component* c) {
  return c->enabled() && !c->IsDestroying();
}

// Picks one value among the live sources: the highest priority wins, and the larger value among
// equals. If priority 0 offers 50 and 80 and priority 1 offers 30, the result is 30; if priority 1
// offers -1, it is 80.
template <class F>
float Combine(const RectTransform* rect, F&& get, float fallback) {
  float result = fallback;
  int bestPriority = INT_MIN;
  for (auto [c, e] : rect->parts().layoutSources) {
    if (!IsLive(c)) continue;
    float v = get(e);
    // Negative values mean no opinion; this form of the test passes over a NaN as well.
    if (!(v >= 0)) continue;
    int p = e->layoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      result = v;
    } else if (p == bestPriority && v > result) {
      result = v;
    }
  }
  return result;
}

bool Active(const RectTransform* r) {
  return r && r->gameObject()->activeInHierarchy() && !r->IsDestroying();
}

RectTransform* RectOf(Transform* t) {
  return t->gameObject()->GetComponent<RectTransform>();
}

// Children come first because a group's input is built from theirs. A child without a
// RectTransform ends the walk there, with everything below it.
void CalcInputs(RectTransform* rect, int axis) {
  if (!Active(rect)) return;
  for (Transform* t : rect->gameObject()->transform()->children()) CalcInputs(RectOf(t), axis);
  auto sources = rect->parts().layoutSources;
  for (auto [c, e] : sources) {
    if (!IsLive(c)) continue;
    if (axis == 0)
      e->CalculateLayoutInputHorizontal();
    else
      e->CalculateLayoutInputVertical();
  }
}

void SetLayout(RectTransform* rect, int axis) {
  if (!Active(rect)) return;
  // Fitters size their own rectangle before groups place the children in it.
  const UiParts& parts = rect->parts();
  auto controllers = parts.selfControllers;
  controllers.insert(controllers.end(), parts.groupControllers.begin(),
                     parts.groupControllers.end());
  for (auto [c, l] : controllers)
    if (IsLive(c)) axis == 0 ? l->SetLayoutHorizontal() : l->SetLayoutVertical();
  for (Transform* t : rect->gameObject()->transform()->children()) SetLayout(RectOf(t), axis);
}

}  // namespace

namespace layout {
float MinSize(const RectTransform* rect, int axis) {
  return Combine(
      rect, [axis](ILayoutElement* e) { return axis == 0 ? e->minWidth() : e->minHeight(); }, 0);
}
float PreferredSize(const RectTransform* rect, int axis) {
  float pref = Combine(
      rect,
      [axis](ILayoutElement* e) { return axis == 0 ? e->preferredWidth() : e->preferredHeight(); },
      0);
  return std::max(MinSize(rect, axis), pref);
}
float FlexibleSize(const RectTransform* rect, int axis) {
  return Combine(
      rect,
      [axis](ILayoutElement* e) { return axis == 0 ? e->flexibleWidth() : e->flexibleHeight(); },
      0);
}
}  // namespace layout

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  CalcInputs(root, 0);
  SetLayout(root, 0);
  // Heights can depend on widths, as the row count of a flexible grid does, so the widths must be
  // set before the vertical inputs are calculated.
  CalcInputs(root, 1);
  SetLayout(root, 1);
}

// ---- LayoutGroup ---------------------------------------------------------------------------

RectTransform* LayoutGroup::rect() const {
  return gameObject()->GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : gameObject()->transform()->children()) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy() || g->IsDestroying()) continue;
    auto* r = g->GetComponent<RectTransform>();
    if (!r) continue;
    bool ignore = false;
    for (LayoutElement* le : r->parts().layoutElements)
      if (le->enabled() && le->ignoreLayout) ignore = true;
    if (!ignore) out.push_back(r);
  }
  return out;
}

void LayoutGroup::SetLayoutInput(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  RectTransform* r = rect();
  float available = r ? Get(r->size(), axis) : 0;
  // The space left over is split by the alignment. With a width of 200, padding of 10 on each side
  // and 100 required, 80 is left, and a centred group starts at 10 + 40 = 50.
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  // Both anchors go to the same edge, left or top, because only then is sizeDelta the size itself.
  // The size is set before the overload below reads it back.
  child->SetAnchorMin(Axis(child->anchorMin(), axis, axis == 0 ? 0.f : 1.f));
  child->SetAnchorMax(Axis(child->anchorMax(), axis, axis == 0 ? 0.f : 1.f));
  child->SetSizeDelta(Axis(child->sizeDelta(), axis, size));
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  child->SetAnchorMin(Axis(child->anchorMin(), axis, axis == 0 ? 0.f : 1.f));
  child->SetAnchorMax(Axis(child->anchorMax(), axis, axis == 0 ? 0.f : 1.f));
  float size = Get(child->sizeDelta(), axis);
  float scale = Get(child->localScale(), axis);
  float pv = Get(child->pivot(), axis);
  // Turns a distance from the left or top edge into a pivot position; y grows upwards, hence the
  // minus signs. A size of 100 with pivot 0.5 and scale 1 at distance 20 gives 70 across and -70
  // down.
  float v = axis == 0 ? pos + size * pv * scale : -pos - size * (1 - pv) * scale;
  child->SetAnchoredPosition(Axis(child->anchoredPosition(), axis, v));
}

// ---- horizontal and vertical ---------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool controlSize,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
  // A child whose size is not controlled counts with its current size as both minimum and
  // preferred; forced expansion can still give it a larger cell.
  if (!controlSize) {
    min = Get(child->sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = layout::MinSize(child, axis);
    preferred = layout::PreferredSize(child, axis);
    flexible = layout::FlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when this axis runs across the stacking direction: the width of a vertical group or the
  // height of a horizontal one. There the largest child decides; along the stack the children add
  // up.
  bool alongOtherAxis = isVertical ^ (axis == 1);
  auto children = LayoutChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop adds a gap after each child, the last included. Children of 50 and 70 with a spacing
  // of 10 and a total padding of 20 give 160, then 150.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInput(totalMin, totalPreferred, totalFlexible, axis);
}

// Along the stack this uses the totals left by CalcAlongAxis, which must have run before for the
// same axis and children.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* r = rect();
  if (!r) return;
  float size = Get(r->size(), axis);
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignment = AlignmentOnAxis(childAlignment, axis);
  bool alongOtherAxis = isVertical ^ (axis == 1);
  float axisPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  auto children = LayoutChildren();
  if (alongOtherAxis) {
    float innerSize = size - axisPadding;
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      // The cell takes the inner space up to the preferred size, or all of it when the child is
      // flexible, but not less than the minimum. With 180 inside and a preferred size of 100 it is
      // 100, or 180 if flexible. The inner max keeps the bounds in the order std::clamp requires.
      float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      float start = StartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float offsetInCell = (required - Get(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float itemFlexibleMultiplier = 0;
  // Space beyond the preferred total goes to flexible children in proportion or, without any,
  // shifts the whole stack by the alignment. With 60 left and a flexible total of 3, a child with
  // 2 gets 40 more.
  float surplus = size - totalPreferred_[axis];
  if (surplus > 0) {
    if (totalFlexible_[axis] == 0)
      pos = StartOffset(axis, totalPreferred_[axis] - axisPadding);
    else if (totalFlexible_[axis] > 0)
      itemFlexibleMultiplier = surplus / totalFlexible_[axis];
  }
  float minMaxLerp = 0;
  // Short of the preferred total, the children give way by the same fraction. A size of 150
  // between 100 and 200 gives 0.5, so a child with minimum 40 and preferred 80 gets 60. Equal
  // totals would divide by zero.
  if (totalMin_[axis] != totalPreferred_[axis])
    minMaxLerp =
        mathf::Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float offsetInCell = (childSize - Get(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // The scale counts in the step: a cell of 100 at scale 0.5 with a spacing of 10 moves on by
    // 60.
    pos += childSize * Get(child->localScale(), axis) + spacing;
  }
}

// ---- grid ----------------------------------------------------------------------------------

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  int n = int(LayoutChildren().size());
  int minColumns, preferredColumns;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = int(std::ceil(n / float(std::max(1, constraintCount))));
  } else {
    minColumns = 1;
    preferredColumns = int(std::ceil(std::sqrt(float(n))));
  }
  // There is one gap fewer than columns: 3 cells of 50 with gaps of 10 and a padding of 20 need
  // 190. The max covers 0 columns, where taking off a gap would cut into the padding.
  auto width = [&](int columns) {
    return std::max(padding.horizontal(),
                    padding.horizontal() + (cellSize.x + spacing.x) * columns - spacing.x);
  };
  SetLayoutInput(width(minColumns), width(std::max(minColumns, preferredColumns)), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = int(LayoutChildren().size());
  int rows;
  if (constraint == Constraint::FixedColumnCount) {
    rows = int(std::ceil(n / float(std::max(1, constraintCount))));
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
  } else {
    int columns, unused;
    // The columns come from the current width, so the horizontal pass must have set it already.
    GridShape(n, columns, unused);
    rows = int(std::ceil(n / float(std::max(1, columns))));
  }
  float h = std::max(padding.vertical(),
                     padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y);
  SetLayoutInput(h, h, -1, 1);
}

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
  RectTransform* r = rect();
  Vector2 size = r ? r->size() : Vector2{};
  // The gap is added to the space because the last cell needs none: 170 holds three cells of 50
  // with gaps of 10, as 180 / 60. The 0.001 keeps a rounding error from losing a cell. A step of
  // zero or less sets no bound, and SetCells cuts the count to the children.
  auto fit = [](float space, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    return std::max(1, int(std::floor((space + gap + 0.001f) / (cell + gap))));
  };
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    rows = std::max(1, int(std::ceil(n / float(columns))));
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = std::max(1, int(std::ceil(n / float(rows))));
  } else {
    columns = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
    rows = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
  }
}

void GridLayoutGroup::SetCells(int axis) {
  auto children = LayoutChildren();
  if (axis == 0) {
    // Sizes first; positions need the final height of the grid, so they come with the
    // vertical pass.
    for (RectTransform* c : children) {
      SetChildAlongAxis(c, 0, 0, cellSize.x);
      SetChildAlongAxis(c, 1, 0, cellSize.y);
    }
    return;
  }
  int n = int(children.size());
  // With no children the upper bounds of the clamps below would fall under 1.
  if (n == 0) return;
  int columns, rows;
  GridShape(n, columns, rows);
  int perRow = std::max(1, columns);
  // Alignment counts the columns in use: 2 children with room for 5 columns are aligned as a block
  // of 2.
  int usedX = std::clamp(columns, 1, n);
  int usedY = std::clamp(rows, 1, int(std::ceil(n / float(perRow))));
  float requiredX = usedX * cellSize.x + (usedX - 1) * spacing.x;
  float requiredY = usedY * cellSize.y + (usedY - 1) * spacing.y;
  float startX = StartOffset(0, requiredX);
  float startY = StartOffset(1, requiredY);
  for (int i = 0; i < n; ++i) {
    int col = i % perRow, row = i / perRow;
    SetChildAlongAxis(children[i], 0, startX + (cellSize.x + spacing.x) * col, cellSize.x);
    SetChildAlongAxis(children[i], 1, startY + (cellSize.y + spacing.y) * row, cellSize.y);
  }
}

// ---- fitter --------------------------------------------------------------------------------

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (mode == FitMode::Unconstrained) return;
  auto* r = gameObject()->GetComponent<RectTransform>();
  if (!r) return;
  // Reads what the sources on this rectangle report, so their inputs for this axis must be
  // calculated first.
  float v = mode == FitMode::MinSize ? layout::MinSize(r, axis) : layout::PreferredSize(r, axis);
  r->SetSizeWithCurrentAnchors(axis, v);
}

}  // namespace engine
