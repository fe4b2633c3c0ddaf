#pragma once
// Pointer events of the UI: presses, releases, clicks, drags and wheel scrolls.
//
// The input layer (or a test) feeds raw pointer input in screen pixels (origin at the lower
// left, y up). Once per frame the event system hit-tests from the top of the drawing order
// and sends notifications to the nearest handler on the hit object or above it:
// - press and release go to the nearest press handler; a click is sent on release over the
//   same object, unless a drag began meanwhile on another handler;
// - a drag begins once the pointer has moved more than dragThreshold pixels from where it was
//   pressed; it goes to the nearest drag handler above the pressed object (so a drag that
//   starts on a button inside a scroll view moves the scroll view and cancels the click);
//   begin-drag, drag and end-drag carry the position and the delta, and the moves of one
//   frame are merged into one drag notification;
// - a wheel scroll carries a two-component delta and goes to the nearest scroll handler.
// Canvas groups with blocksRaycasts off let touches through; masks clip hits to their rect.

#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Graphic;
class UiService;

// One raw pointer input.
struct PointerInput {
  enum class Kind { Down, Move, Up, Wheel };
  Kind kind = Kind::Move;
  int pointerId = 0;  // mouse button or finger
  Vector2 position;   // screen pixels, y up
  Vector2 scrollDelta;
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // screen pixels
  Vector2 delta;          // movement since the last notification
  Vector2 pressPosition;  // where the pointer went down
  Vector2 scrollDelta;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  Ref<GameObject> pointerEnter;  // object under the pointer (the hit graphic's object)
  Ref<GameObject> pointerPress;  // object that received the press
  Ref<GameObject> pointerDrag;   // object that receives the drag
  Ref<GameObject> rawPointerPress;
};

// Handler interfaces; a component implements those it needs.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent to the drag handler when a press may become a drag (a scroll view stops moving).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Sent when the keyboard focus leaves an object (an input field ends its edit).
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

// The nearest object (go itself or above) with an enabled component of handler type H.
template <class H>
GameObject* FindHandler(GameObject* go);
// Sends to every enabled H component of go; false when go has none.
template <class H, class F>
bool Execute(GameObject* go, F&& call);

class EventSystem {
 public:
  explicit EventSystem(UiService& ui) : ui_(ui) {}

  // Pixels a pressed pointer must move before a drag begins.
  float dragThreshold = 10;

  // Queues input; it is handled at the start of the next frame (or by Process).
  void Feed(const PointerInput& input) { queue_.push_back(input); }
  // Handles the queued input now (called once per frame by the UI).
  void Process();

  // The topmost graphic accepting touches at a screen point, or null.
  Graphic* HitTest(Vector2 screen) const;
  // Every graphic accepting touches at a point, topmost first.
  std::vector<Graphic*> HitTestAll(Vector2 screen) const;

  bool IsPointerOverUi(Vector2 screen) const { return HitTest(screen) != nullptr; }
  // The object that has the keyboard focus (an input field being edited), if any.
  GameObject* selected() const { return selected_.Get(); }
  void SetSelected(GameObject* go);

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
    bool moved = false;  // moved since the last drag notification
    Vector2 lastNotified;
  };
  Pointer& PointerFor(int id);
  void HandleDown(Pointer& p, Vector2 pos);
  void HandleMove(Pointer& p, Vector2 pos);
  void HandleUp(Pointer& p, Vector2 pos);
  void HandleWheel(Vector2 pos, Vector2 delta);
  void FlushDrag(Pointer& p);
  void UpdateHover(Pointer& p, GameObject* now);

  UiService& ui_;
  std::deque<PointerInput> queue_;
  std::vector<std::pair<int, Pointer>> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

namespace detail {
// The first object from go up its parents, active and not being destroyed, that has a live,
// enabled component that matches; null when none.
GameObject* FindHandlerObject(GameObject* go, ComponentMatch match);
// The live, enabled components of go that match; none when go is null or being destroyed.
std::vector<Ref<Component>> HandlersOn(GameObject* go, ComponentMatch match);
}  // namespace detail

template <class H>
GameObject* FindHandler(GameObject* go) {
  return detail::FindHandlerObject(go, &detail::Is<H>);
}

template <class H, class F>
bool Execute(GameObject* go, F&& call) {
  std::vector<Ref<Component>> targets = detail::HandlersOn(go, &detail::Is<H>);
  for (auto& r : targets)
    if (Component* c = r.Get()) call(*dynamic_cast<H*>(c));
  return !targets.empty();
}

}  // namespace engine
