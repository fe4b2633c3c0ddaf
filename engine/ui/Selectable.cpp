/*
 * Pointer events set the pressed and hovered flags, and ApplyState turns these, together with the
 * canvas groups' state, into one visual state and pushes it to the target graphic. Button, Toggle
 * and Slider build on this base and check interactability themselves before they act. Their
 * setters store the new value and refresh the visuals before raising an event, so a handler reads
 * the new value and may call back into the widget.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

// ---- Selectable ----------------------------------------------------------------------------

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  ApplyState();
}

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Drops a held press, so that enabling the widget again does not show it as pressed. The hover
  // flag stays, and the highlight returns if the pointer is still over it.
  if (!on) pressed_ = false;
  ApplyState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && ComputeGroupState(gameObject()).interactable;
}

void Selectable::OnDisable() {
  // Without this a widget disabled under the pointer could come back pressed or highlighted.
  pressed_ = hovered_ = false;
  ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
  ApplyState();
}
// Clears the press without asking for interactability, since the widget may have been disabled
// while it was held.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyState();
}
// Hover is recorded even while the widget is disabled, so the highlight appears as soon as it
// becomes interactable.
void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyState();
}

void Selectable::ApplyState() {
  // The order is the priority: disabled hides a press, and a press hides the hover.
  if (!IsInteractable())
    state_ = State::Disabled;
  else if (pressed_)
    state_ = State::Pressed;
  else if (hovered_)
    state_ = State::Highlighted;
  else
    state_ = State::Normal;
  Graphic* g = targetGraphic.Get();
  // Repeats the lookup of Awake, for a graphic that was added later or a target that no longer
  // exists.
  if (!g && (g = gameObject()->GetComponent<Graphic>())) targetGraphic = g;
  if (!g) return;
  if (transition == Transition::SpriteSwap) {
    if (auto* image = dynamic_cast<Image*>(g)) {
      // Stays null in the normal state, or when a state has no sprite, which brings back the
      // image's own.
      std::shared_ptr<Sprite> s;
      if (state_ == State::Highlighted) s = spriteState.highlightedSprite;
      if (state_ == State::Pressed) s = spriteState.pressedSprite;
      if (state_ == State::Disabled) s = spriteState.disabledSprite;
      image->SetStateSprite(std::move(s));
    }
    return;
  }
  if (transition != Transition::ColorTint) return;
  Color c = colors.normalColor;
  switch (state_) {
    case State::Normal:
      break;
    case State::Highlighted:
      c = colors.highlightedColor;
      break;
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Disabled:
      c = colors.disabledColor;
      break;
  }
  // The tint may brighten (a highlight above 1); the drawn colour is clamped, not the tint.
  float m = colors.colorMultiplier;
  // Only alpha has an upper limit here: 1.25 with a multiplier of 1 stays 1.25, while an alpha of
  // 0.5 with a multiplier of 3 becomes 1.
  g->SetStateTint({std::max(0.f, c.r * m), std::max(0.f, c.g * m), std::max(0.f, c.b * m),
                   std::clamp(c.a * m, 0.f, 1.f)});
}

// ---- Button --------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

// The check sits here and not in the click handler because code can call this without a pointer
// event.
void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---- Toggle --------------------------------------------------------------------------------

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  // Returning on an equal value also ends the recursion when a handler sets the same state again.
  if (isOn_ == on) return;
  isOn_ = on;
  ShowGraphic();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

// ---- Slider --------------------------------------------------------------------------------

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  return mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

// Accepts a reversed range: with minValue 10 and maxValue 0 the limits are still 0 and 10. NaN and
// infinity leave the old value in place.
void Slider::Set(float v, bool notify) {
  if (!std::isfinite(v)) return;
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, because the range or the direction may have changed since
  // the last call.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

// Places the fill and the handle by their anchors on the slider's axis and keeps the anchors on
// the other axis. At t = 0.25 a reversed slider fills 0.75 to 1 and has its handle at 0.75.
void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (RectTransform* f = fillRect.Get()) {
    Vector2 mn = f->anchorMin(), mx = f->anchorMax();
    float& lo = vertical ? mn.y : mn.x;
    float& hi = vertical ? mx.y : mx.x;
    if (reversed) {
      lo = 1 - t;
      hi = 1;
    } else {
      lo = 0;
      hi = t;
    }
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.Get()) {
    Vector2 mn = h->anchorMin(), mx = h->anchorMax();
    float at = reversed ? 1 - t : t;
    (vertical ? mn.y : mn.x) = at;
    (vertical ? mx.y : mx.x) = at;
    h->SetAnchors(mn, mx);
  }
}

void Slider::FromPointer(Vector2 screen) {
  RectTransform* track = trackRect.Get();
  if (!track) track = gameObject()->GetComponent<RectTransform>();
  if (!track) return;
  Rect r = track->rect();
  Vector2 local = track->ScreenToLocal(screen);
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  float span = vertical ? r.height : r.width;
  if (span <= 0) return;
  // For a 200 wide track starting at x = -50, a pointer at local x = 100 gives 0.75; reversed that
  // is 0.25, or 2.5 in a range of 0 to 10. Pointers beyond the ends give 0 or 1.
  float t = mathf::Clamp01(vertical ? (local.y - r.y) / span : (local.x - r.x) / span);
  if (reversed) t = 1 - t;
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Marks a press that was accepted; OnDrag and OnPointerUp ignore the pointer without it. The
  // value jumps to the pointer at once, before any drag.
  tracking_ = true;
  FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!tracking_ || !IsInteractable()) return;
  FromPointer(e.position);
}

// Raises onEndDrag here rather than in OnEndDrag, so a press without a drag reports its value too.
void Slider::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  if (!tracking_) return;
  tracking_ = false;
  onEndDrag.Invoke(value_);
}

}  // namespace engine
