/*
 * Scrolls a content rectangle behind a view by changing its anchored position. Drag and wheel
 * events set the position directly, and UiLateUpdate then adds coasting and spring-back, reports
 * changes and updates the bars. Limits and positions are worked out from two boxes, ViewBounds and
 * ContentBounds, both in the view's own space. CalculateOffset turns them into the correction that
 * brings overrun content back, which dragging, wheel and frame update share.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
// How far the content follows a drag beyond its end: less and less as it is pulled further.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result grows towards viewSize without reaching it and keeps the sign of the pull: for a
  // view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.f : 1.f);
}
}  // namespace

// One step of a critically damped spring; the caller keeps velocity between steps. From rest at 0
// towards 10 with a smoothTime of 0.1 and a dt of 0.05, omega is 20, x is 1 and decay about 0.37,
// so the step ends near 2.6 with a velocity near 74.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0) return current;
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // A cheap approximation of exp(-x), which stays between 0 and 1 even for a long frame.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  if (!v) return {};
  Rect r = v->rect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

// Goes through screen pixels, so the content's scale and the rectangles between it and the view
// are taken into account.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Vector2 corners[4];
  c->GetScreenCorners(corners);
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (Vector2 s : corners) {
    Vector2 p = v->ScreenToLocal(s);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  Bounds b{mn, mx};
  // Content smaller than the view counts as view-sized, kept at its pivot's side.
  Bounds view = ViewBounds();
  Vector2 size = b.size(), center = (b.min + b.max) * 0.5f;
  Vector2 excess = view.size() - size;
  Vector2 pv = c->pivot();
  for (int axis = 0; axis < 2; ++axis)
    if (At(excess, axis) > 0) {
      // With a view of 100, content of 60 and a pivot of 1, the centre moves down by 40 * 0.5 = 20
      // and the box grows to 100: the upper edge stays and the added space lies below.
      At(center, axis) -= At(excess, axis) * (At(pv, axis) - 0.5f);
      At(size, axis) = At(view.size(), axis);
    }
  return {center - size * 0.5f, center + size * 0.5f};
}

// Returns how far the content must still move, after delta, to cover the view again; zero on an
// axis that does not scroll. For a view from -50 to 50 and content from -40 to 160, the gap at the
// left gives -10.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), c = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float mn = At(c.min, axis) + At(delta, axis);
    float mx = At(c.max, axis) + At(delta, axis);
    float maxOffset = At(view.max, axis) - mx;
    float minOffset = At(view.min, axis) - mn;
    if (axis == 0) {
      if (minOffset < -0.001f)
        At(offset, axis) = minOffset;
      else if (maxOffset > 0.001f)
        At(offset, axis) = maxOffset;
    } else {
      // Vertical content is read from the top: the top edge wins.
      if (maxOffset > 0.001f)
        At(offset, axis) = maxOffset;
      else if (minOffset < -0.001f)
        At(offset, axis) = minOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  // An axis that does not scroll keeps its place, whatever the caller computed for it.
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  c->SetAnchoredPosition(p);
}

float ScrollRect::NormalizedPosition(int axis) const {
  Bounds view = ViewBounds(), c = ContentBounds();
  float hidden = At(c.size(), axis) - At(view.size(), axis);
  // Nothing is hidden, so there is no range to divide by and the answer is one of the two ends.
  if (hidden <= 0) return At(view.min, axis) > At(c.min, axis) ? 1.f : 0.f;
  // 0 means the lower or left edges meet, 1 the upper or right ones. With 200 hidden and the
  // content starting 50 before the view, the result is 0.25.
  return (At(view.min, axis) - At(c.min, axis)) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
  return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedPosition(p.x, 0);
  SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* ct = content.Get();
  if (!ct || !std::isfinite(value)) return;
  Bounds view = ViewBounds(), c = ContentBounds();
  float hidden = At(c.size(), axis) - At(view.size(), axis);
  // The inverse of NormalizedPosition: a value of 1 with 200 hidden puts the content's start 200
  // before the view's. The value is not clamped, so one outside 0 to 1 places the content beyond
  // its end.
  float wantedMin = At(view.min, axis) - value * hidden;
  Vector2 pos = ct->anchoredPosition();
  float next = At(pos, axis) + wantedMin - At(c.min, axis);
  if (std::fabs(At(pos, axis) - next) > 0.01f) {
    At(pos, axis) = next;
    ct->SetAnchoredPosition(pos);
    // Otherwise leftover speed would carry the content away from the place just set.
    At(velocity_, axis) = 0;
  }
}

void ScrollRect::OnEnable() {
  gameObject()->world().Service<UiService>().Register(this);
}

void ScrollRect::OnDisable() {
  if (auto* ui = gameObject()->world().FindService<UiService>()) ui->Unregister(this);
  // Enabling the component again must not resume an old drag or its speed.
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (!v || !content) return;
  // Stepping back by delta starts from the point before this movement, so the first OnDrag
  // includes it.
  pointerStartLocal_ = v->ScreenToLocal(e.position - e.delta);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (!dragging_ || !v || !content) return;
  Vector2 local = v->ScreenToLocal(e.position);
  // Measured from the start of the drag rather than added up per event, so the softened pull past
  // an end does not build up errors.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // This puts the content exactly at its end. The elastic case then gives back part of the
  // overrun: 100 too far in a view of 100 has an offset of -100, and subtracting about -35 leaves
  // the content some 35 past the end.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0)
        At(position, axis) -= RubberDelta(At(offset, axis), At(view.size(), axis));
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 delta = e.scrollDelta;
  // Wheel up shows what lies above: the content moves down.
  delta.y *= -1;
  if (vertical && !horizontal) {
    // With one scrolling axis, the stronger of the two wheel directions drives it, so a sideways
    // wheel also works on a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Elastic content may pass its end here; UiLateUpdate pulls it back.
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - content->anchoredPosition());
  SetContentPosition(position);
  // Read by the next UiLateUpdate, which clears it.
  scrolling_ = true;
}

void ScrollRect::UiLateUpdate(float dt) {
  RectTransform* c = content.Get();
  if (!c || !View()) return;
  Vector2 offset = CalculateOffset({});
  // During a drag the pointer alone places the content; at rest within its limits there is nothing
  // to move.
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(velocity_, axis);
        // While the wheel turns the spring is three times slower, so it does not fight the
        // scrolling.
        float smooth = elasticity * (scrolling_ ? 3.f : 1.f);
        At(position, axis) =
            SmoothDamp(At(c->anchoredPosition(), axis),
                       At(c->anchoredPosition(), axis) + At(offset, axis), speed, smooth, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, axis) = speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: at 0.1, a
        // speed of 1000 falls to 100. Speeds below 1 are cut to zero, since decay alone would not
        // end.
        At(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
        At(position, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the latest speed to even out jerky input, a fifth of the way at a dt of 0.02.
    // This has to come before prevPosition_ is updated below.
    velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
  }
  Bounds view = ViewBounds(), content_ = ContentBounds();
  if (!hasPrev_ || view != prevView_ || content_ != prevContent_ ||
      c->anchoredPosition() != prevPosition_) {
    bool first = !hasPrev_;
    // Stored before the event is raised, so a listener that moves the content causes a new event
    // in the next frame instead of being missed. The first pass only records.
    prevView_ = view;
    prevContent_ = content_;
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
  UpdateBar(horizontalBar, 0);
  UpdateBar(verticalBar, 1);
  scrolling_ = false;
}

void ScrollRect::UpdateBar(Bar& bar, int axis) {
  RectTransform* track = bar.track.Get();
  if (!track) return;
  float view = At(ViewBounds().size(), axis), length = At(ContentBounds().size(), axis);
  bool longer = length > view + 0.5f && view > 0;
  if (track->gameObject()->activeSelf() != longer) track->gameObject()->SetActive(longer);
  RectTransform* viewRect = viewport.Get();
  // viewportGivenUp_ remembers whether the space is taken, so sizeDelta changes once per switch
  // and not in each frame.
  if (viewRect && bar.viewportSpace > 0 && viewportGivenUp_[axis] != longer) {
    // Narrowing across the bar only makes the content longer along it and widening only
    // shorter, so the bar's state holds after the change.
    viewportGivenUp_[axis] = longer;
    Vector2 size = viewRect->sizeDelta();
    // The space is taken across the bar: a vertical bar (axis 1) narrows the width (axis 0).
    At(size, 1 - axis) += longer ? -bar.viewportSpace : bar.viewportSpace;
    viewRect->SetSizeDelta(size);
    // The length may depend on the new width, as with wrapped text, so the layout is rebuilt
    // before the length is read again.
    if (RectTransform* c = content.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    length = At(ContentBounds().size(), axis);
  }
  RectTransform* handle = bar.handle.Get();
  if (!longer || !handle) return;
  // For a view of 200 and a length of 800 the handle covers 0.25 of the track; at position 0.5 it
  // runs from 0.375 to 0.625. Scaling by 1 - shown keeps it inside the track at both ends, and the
  // lower limit of 0.05 keeps it visible for very long content.
  float shown = std::clamp(view / length, 0.05f, 1.f);
  float at = std::clamp(NormalizedPosition(axis), 0.f, 1.f) * (1 - shown);
  Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
  At(lo, axis) = at;
  At(hi, axis) = at + shown;
  At(lo, 1 - axis) = 0;
  At(hi, 1 - axis) = 1;
  if (lo != handle->anchorMin() || hi != handle->anchorMax()) handle->SetAnchors(lo, hi);
}

}  // namespace engine
