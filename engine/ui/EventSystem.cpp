/*
 * Turns queued pointer input into calls on handler components. Process takes the queue, passes
 * each entry to the method for its kind and ends by sending the merged drags. Those methods
 * hit-test the position, climb from the hit object to the nearest handler with FindHandler and
 * notify it with Execute. What must last from one input to the next, such as the pressed and the
 * dragged object, is kept in one Pointer per pointer id.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiService.h"

namespace engine {

// The reference points into the pointers_ vector, so adding another new id can invalidate it.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (auto& [pid, p] : pointers_)
    if (pid == id) return p;
  pointers_.emplace_back(id, Pointer{});
  pointers_.back().second.data.pointerId = id;
  return pointers_.back().second;
}

std::vector<Graphic*> EventSystem::HitTestAll(Vector2 screen) const {
  std::vector<Graphic*> out;
  auto order = ui_.DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    if (!ComputeGroupState(g->gameObject()).blocksRaycasts) continue;
    if (g->HitsScreenPoint(screen)) out.push_back(g);
  }
  return out;
}

Graphic* EventSystem::HitTest(Vector2 screen) const {
  auto order = ui_.DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget) continue;
    if (!g->HitsScreenPoint(screen)) continue;
    // A graphic rejected by one of these tests does not block the touch; the search goes on to
    // those drawn beneath it.
    if (!ComputeGroupState(g->gameObject()).blocksRaycasts) continue;
    return g;
  }
  return nullptr;
}

void EventSystem::SetSelected(GameObject* go) {
  GameObject* old = selected_.Get();
  if (old == go) return;
  // Set before the call, so OnDeselect already sees the new focus, and a SetSelected to the same
  // object from there returns at once.
  selected_ = go;
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::Process() {
  // Input fed by handlers of this pass waits for the next frame.
  std::deque<PointerInput> batch;
  batch.swap(queue_);
  for (const PointerInput& in : batch) {
    if (in.kind == PointerInput::Kind::Wheel) {
      HandleWheel(in.position, in.scrollDelta);
      continue;
    }
    Pointer& p = PointerFor(in.pointerId);
    switch (in.kind) {
      case PointerInput::Kind::Down:
        // A second Down without an Up first ends the old press at its last position, so the
        // pressed object still gets its release.
        if (p.down) HandleUp(p, p.data.position);
        HandleDown(p, in.position);
        break;
      case PointerInput::Kind::Move:
        HandleMove(p, in.position);
        break;
      case PointerInput::Kind::Up:
        if (p.down) HandleUp(p, in.position);
        break;
      case PointerInput::Kind::Wheel:
        break;
    }
  }
  for (auto& [id, p] : pointers_) FlushDrag(p);
}

void EventSystem::UpdateHover(Pointer& p, GameObject* now) {
  GameObject* before = p.data.pointerEnter.Get();
  if (before == now) return;
  p.data.pointerEnter = now;
  GameObject* oldHandler = FindHandler<IPointerExitHandler>(before);
  GameObject* newHandler = FindHandler<IPointerEnterHandler>(now);
  // Moving between two children of the same handler updates pointerEnter but sends neither exit
  // nor enter.
  if (oldHandler == newHandler) return;
  Execute<IPointerExitHandler>(oldHandler,
                               [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  Execute<IPointerEnterHandler>(newHandler,
                                [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::HandleDown(Pointer& p, Vector2 pos) {
  Graphic* hit = HitTest(pos);
  GameObject* go = hit ? hit->gameObject() : nullptr;
  PointerEventData& d = p.data;
  d.position = pos;
  d.pressPosition = pos;
  d.delta = {};
  d.scrollDelta = {};
  d.dragging = false;
  d.eligibleForClick = true;
  p.down = true;
  p.moved = false;
  p.lastNotified = pos;
  UpdateHover(p, go);

  GameObject* press = FindHandler<IPointerDownHandler>(go);
  // The fallback lets an object that handles clicks but not presses become pointerPress, which
  // HandleUp compares with the click target.
  if (!press) press = FindHandler<IPointerClickHandler>(go);
  // The keyboard focus leaves an object that is not pressed again.
  if (selected_.Get() && press != selected_.Get()) SetSelected(nullptr);
  d.pointerPress = press;
  d.rawPointerPress = go;
  d.pointerDrag = FindHandler<IDragHandler>(go);
  Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  if (GameObject* drag = d.pointerDrag.Get())
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::HandleMove(Pointer& p, Vector2 pos) {
  PointerEventData& d = p.data;
  d.position = pos;
  Graphic* hit = HitTest(pos);
  UpdateHover(p, hit ? hit->gameObject() : nullptr);
  if (!p.down) return;
  GameObject* drag = d.pointerDrag.Get();
  if (!drag) return;
  if (!d.dragging) {
    // Measured from the press, not from the previous move. A press at (100, 100) moved to (106,
    // 108) has gone 10 pixels, which is enough at the default threshold of 10.
    if ((pos - d.pressPosition).Magnitude() < dragThreshold) return;
    d.dragging = true;
    // lastNotified stays at the press position here, so the first OnDrag still carries the
    // movement that crossed the threshold.
    d.delta = pos - p.lastNotified;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // A drag taken by another object than the pressed one cancels the press and its click.
    GameObject* press = d.pointerPress.Get();
    if (press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      // With pointerPress cleared, HandleUp cannot send this object a second OnPointerUp.
      d.pointerPress = nullptr;
    }
  }
  p.moved = true;
}

void EventSystem::FlushDrag(Pointer& p) {
  PointerEventData& d = p.data;
  if (!p.down || !d.dragging || !p.moved) return;
  p.moved = false;
  // Three moves of 5 pixels to the right within one batch arrive as a single OnDrag with delta.x =
  // 15.
  d.delta = d.position - p.lastNotified;
  p.lastNotified = d.position;
  Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::HandleUp(Pointer& p, Vector2 pos) {
  PointerEventData& d = p.data;
  // The release may lie away from the last move, so it is treated as a move first and flushed. A
  // press and a distant release in one batch thus still give begin, drag and end, in that order.
  if (pos != d.position) HandleMove(p, pos);
  FlushDrag(p);
  d.position = pos;
  d.delta = {};
  Graphic* hit = HitTest(pos);
  GameObject* go = hit ? hit->gameObject() : nullptr;
  GameObject* press = d.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickTarget = FindHandler<IPointerClickHandler>(go);
  if (press && press == clickTarget && d.eligibleForClick) {
    d.clickCount += 1;
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging)
    Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // The press state is cleared after the calls above, so handlers can still read it. With down
  // false, the flush at the end of Process sends nothing more for this pointer.
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.rawPointerPress = nullptr;
  p.down = false;
  p.moved = false;
  // A lifted finger hovers over nothing (a mouse hovers again when it next moves).
  UpdateHover(p, nullptr);
}

void EventSystem::HandleWheel(Vector2 pos, Vector2 delta) {
  if (delta.x == 0 && delta.y == 0) return;
  Graphic* hit = HitTest(pos);
  GameObject* target = FindHandler<IScrollHandler>(hit ? hit->gameObject() : nullptr);
  if (!target) return;
  // Fresh event data keeps a wheel scroll from disturbing a press or drag that is under way.
  PointerEventData d;
  d.position = pos;
  d.scrollDelta = delta;
  d.pointerEnter = hit ? hit->gameObject() : nullptr;
  Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

namespace detail {

GameObject* FindHandlerObject(GameObject* go, ComponentMatch match) {
  for (GameObject* g = go; g;
       g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
    // Inactive or dying objects are passed over without ending the search, so a parent can still
    // be found.
    if (g->IsDestroying() || !g->activeInHierarchy()) continue;
    for (auto& c : g->components())
      if (match(c.get()) && c->enabled() && !c->IsDestroying()) return g;
  }
  return nullptr;
}

// The list is complete before the first call, so handlers may add or remove components meanwhile.
// Activity is not checked here, unlike in FindHandlerObject.
std::vector<Ref<Component>> HandlersOn(GameObject* go, ComponentMatch match) {
  std::vector<Ref<Component>> targets;
  if (!go || go->IsDestroying()) return targets;
  for (auto& c : go->components())
    if (match(c.get()) && c->enabled() && !c->IsDestroying()) targets.push_back(c.get());
  return targets;
}

}  // namespace detail

}  // namespace engine
