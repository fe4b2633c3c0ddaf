#pragma once
// A scroll view: its content moves inside a viewport by dragging (with inertia after the
// release) and by the wheel, horizontally and/or vertically. Past the content's ends the
// view either springs back (elastic, with a rubber-band pull while dragging), stops
// (clamped) or lets it go (unrestricted). Normalised positions run from 0 (left, bottom) to
// 1 (right, top). Values are in the viewport's units; the content is a child of the
// viewport. A bar on an axis (a track holding a handle) shows only while the content is longer
// than the view on that axis; its handle's length and place show which part is in view. A bar
// can take its room from the viewport while it shows, so that nothing in view lies under it,
// and give it back when it hides.

#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  // A scroll bar's track (shown or hidden) and the handle inside it, laid out along the track
  // by its anchors.
  struct Bar {
    Ref<RectTransform> track;
    Ref<RectTransform> handle;
    // Viewport units the viewport gives up across the bar while it shows (its width beside a
    // vertical bar). The viewport keeps its edge away from the bar where it is by its pivot.
    float viewportSpace = 0;
  };

  Ref<RectTransform> content;
  // The visible area; the scroll view's own rectangle when not set.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Time the elastic spring takes to pull the content back (seconds, roughly).
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the velocity left after one second.
  float decelerationRate = 0.135f;
  // Viewport units moved per wheel step.
  float scrollSensitivity = 20;
  UiEvent<Vector2> onValueChanged;
  Bar horizontalBar, verticalBar;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  void OnEnable() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  // The per-frame movement (after the layout rebuild), called by the UI.
  void UiLateUpdate(float dt);

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform* View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void SetContentPosition(Vector2 p);
  void UpdateBar(Bar& bar, int axis);

  Vector2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocal_{};
  Vector2 contentStartPosition_{};
  Vector2 prevPosition_{};
  Bounds prevView_{}, prevContent_{};
  bool hasPrev_ = false;
  bool viewportGivenUp_[2] = {false, false};  // per bar axis: its room is taken from the viewport
};

// Damped spring towards a target (a critically damped step; velocity is updated).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine
