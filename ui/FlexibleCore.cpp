/*
 * Gives elements their in-use and free states, and gives windows the arithmetic that sizes and
 * places their background and scroll view. Use and Reset are the two ends of an element's life in
 * a pool: both change the enabled flag and the visibility together. The window methods read sizes
 * back from the rectangles, so they depend on order: set the width, then the height, then
 * position. Missing rectangles make them return early or count as zero.
 */
#include "ui/FlexibleCore.h"

#include "ui/UiSupport.h"

using engine::Vector2;

namespace UITools {
Vector2 GetPosition(UIAligment alignment) {
  switch (alignment) {
    case UIAligment::UpperRight:
      return {1, 1};
    case UIAligment::UpperLeft:
      return {0, 1};
    case UIAligment::UpperCenter:
      return {0.5f, 1};
    case UIAligment::MiddleRight:
      return {1, 0.5f};
    case UIAligment::MiddleLeft:
      return {0, 0.5f};
    case UIAligment::MiddleCenter:
      return {0.5f, 0.5f};
    case UIAligment::BottomRight:
      return {1, 0};
    case UIAligment::BottomLeft:
      return {0, 0};
    case UIAligment::BottomCenter:
      return {0.5f, 0};
  }
  return {0, 0};
}
}  // namespace UITools

// Copies the style without looking at its initialized flag, so a default-constructed TextSettings
// still overwrites the label with lower-centre alignment, size 10 and white.
void ApplyTextSettings(engine::Text* label, const TextSettings& settings) {
  if (!label) return;
  label->alignment = settings.alignment;
  label->fontSize = settings.size;
  label->color = settings.color;
}

// ---- element

engine::RectTransform* BaseFlexibleElement::LayoutRect() const {
  // An explicitly assigned rectangle wins; otherwise the element's own one is measured.
  if (layoutRect) return layoutRect.Get();
  return GetComponent<engine::RectTransform>();
}

engine::GameObject* BaseFlexibleElement::ObjectReference() const {
  return objectReference ? objectReference.Get() : gameObject();
}

void BaseFlexibleElement::Use() {
  enabled = true;
  SetShown(ObjectReference(), true);
}

void BaseFlexibleElement::Reset() {
  // Clear is virtual and runs first, so a container releases its sub-elements before it is itself
  // marked free and hidden.
  Clear();
  enabled = false;
  SetShown(ObjectReference(), false);
}

// ---- window base

engine::RectTransform* BaseFlexibleWindow::BackgroundRect() const {
  return background ? background->rectTransform() : nullptr;
}

float BaseFlexibleWindow::Spacing() const {
  engine::RectTransform* content = scrollProperty.Content();
  auto* group = content ? content->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
  return group ? group->spacing : 0;
}

void BaseFlexibleWindow::ConfigureTittle(const std::string& t) {
  if (tittle_text) tittle_text->SetText(Hooks().Translate(t));
}

// Resets the elements but leaves them in the list, where the next request of the same class finds
// them.
void BaseFlexibleWindow::ClearFlexibleData() {
  for (auto& e : IFlexibleData)
    if (e) e->Reset();
}

// With width 400 and offset 20 the scroll rectangle gets a size delta of 380. Its vertical delta
// is set to 0, so ConfigureHeight has to come after this call; that method keeps the horizontal
// delta it finds.
void BaseFlexibleWindow::ConfigureWidth(float backgroundWidth, float contentOffset) {
  engine::RectTransform* bg = BackgroundRect();
  if (!bg) return;
  bg->SetSizeWithCurrentAnchors(0, backgroundWidth);
  if (engine::RectTransform* r = scrollProperty.Rect())
    r->SetSizeDelta({bg->size().x - contentOffset, 0});
  // Brings the layout up to date at once, so heights measured right afterwards, as in
  // CalculeHeight, reflect the new width.
  ForceRebuildScroll();
}

void BaseFlexibleWindow::ConfigureHeight(float backgroundHeight, float contentOffset) {
  engine::RectTransform* bg = BackgroundRect();
  if (!bg) return;
  bg->SetSizeWithCurrentAnchors(1, backgroundHeight);
  if (engine::RectTransform* r = scrollProperty.Rect())
    r->SetSizeDelta({r->sizeDelta().x, bg->size().y - contentOffset});
}

// Uses the current background height, so size the window first: a height of 300 gives y = 150
// before the offset is added.
void BaseFlexibleWindow::Centralize(Vector2 offset) {
  if (engine::RectTransform* bg = BackgroundRect())
    bg->SetAnchoredPosition(Vector2{0, bg->size().y * 0.5f} + offset);
}

void BaseFlexibleWindow::Position(Vector2 p) {
  if (engine::RectTransform* bg = BackgroundRect()) bg->SetAnchoredPosition(p);
}

void BaseFlexibleWindow::CentralizeScroll() {
  engine::RectTransform* r = scrollProperty.Rect();
  engine::RectTransform* bg = BackgroundRect();
  if (!r || !bg) return;
  r->SetAnchoredPosition({0, 0});
  float sh = r->size().y, bh = bg->size().y;
  // For a scroll height of 200 in a background of 300 this is -(100 + 50) = -150, half the
  // background height, before scrollOffset is added.
  r->SetAnchoredPosition(Vector2{0, -(sh * 0.5f + (bh - sh) * 0.5f)} + scrollOffset);
}

void BaseFlexibleWindow::ForceRebuildScroll() {
  if (engine::RectTransform* r = scrollProperty.Rect())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

// Spacing is added after each enabled element, the last one included: three elements 30 high with
// spacing 5 give 105. Free elements take no room and are skipped.
float BaseFlexibleWindow::CalculeHeight() {
  float spacing = Spacing();
  float h = 0;
  for (auto& e : IFlexibleData) {
    if (!e || !e->enabled) continue;
    engine::RectTransform* r = e->LayoutRect();
    h += (r ? r->size().y : 0) + spacing;
  }
  return h;
}

float BaseFlexibleWindow::ScrollWidth() const {
  engine::RectTransform* c = scrollProperty.Content();
  return c ? c->size().x : 0;
}

float BaseFlexibleWindow::ScrollHeight() const {
  engine::RectTransform* c = scrollProperty.Content();
  return c ? c->size().y : 0;
}

void BaseFlexibleWindow::OverrideAnchor(UIAligment a) {
  engine::RectTransform* bg = BackgroundRect();
  if (!bg) return;
  // Both anchors go to one point, so the size no longer stretches with the parent. Alignments
  // other than the two upper corners use the bottom left, (0, 0).
  Vector2 p = a == UIAligment::UpperLeft    ? UpperLeft()
              : a == UIAligment::UpperRight ? UpperRight()
                                            : Vector2{0, 0};
  bg->SetAnchors(p, p);
}
