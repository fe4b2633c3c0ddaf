/*
 * Turns anchors, pivot, size and offset into a rectangle, a place in the parent and a map to the
 * screen, all cached and brought up to date on reading. Refresh does the computing, parent first,
 * and returns at once while Fresh holds. Setters and Transform changes mark a subtree through
 * Invalidate, whereas wider changes are caught by comparing counters stored at the last Refresh.
 * SyncTransform carries the result back to the Transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiService.h"

namespace engine {

uint64_t RectTransform::layoutEpoch_ = 0;

RectTransform::RectTransform() {
  ++layoutEpoch_;  // a new parent for the elements already on the object's children
}

RectTransform::~RectTransform() {
  ++layoutEpoch_;
  // Another listener may have taken the slot since, and it must not be cleared.
  if (listening_ && gameObject()->transform()->listener() == this)
    gameObject()->transform()->SetListener(nullptr);
}

void RectTransform::OnDestroy() {
  ++layoutEpoch_;  // the children lose their parent rectangle now
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = gameObject()->transform()->parent();
  if (!p) return nullptr;
  // Rectangles are read many times a frame; the parent's is looked up once per parent.
  if (p == cachedParent_)
    if (RectTransform* r = cachedParentRect_.Get()) return r;
  // Also reached when the parent had no rectangle at the last look, so one added later is found.
  cachedParent_ = p;
  cachedParentRect_ = p->gameObject()->GetComponent<RectTransform>();
  return cachedParentRect_.Get();
}

void RectTransform::Invalidate() {
  // Counted before the early return, so GeometryChanges moves on even when the element is already
  // marked.
  ++changes_;
  // Whatever is marked has everything below it marked already.
  if (dirty_) return;
  dirty_ = true;
  // A child without a rectangle ends the descent: parentRect looks only one level up, so nothing
  // below that child depends on this element.
  for (Transform* child : gameObject()->transform()->children())
    if (auto* r = child->gameObject()->GetComponent<RectTransform>()) r->Invalidate();
}

void RectTransform::TransformChanged(Change change) {
  if (dirty_ || root_) return;  // a root canvas's transform follows the screen, not the reverse
  // The object's own position counts only where no parent rectangle places it.
  if (change == Change::Position && hasParentRect_) return;
  Invalidate();
}

bool RectTransform::Fresh() const {
  // The mark covers changes in the chain of rectangles; the three counters cover changes that mark
  // nobody.
  return !dirty_ && epoch_ == layoutEpoch_ && hierarchy_ == Transform::HierarchyVersion() &&
         (!canvasOfRoot_ || canvasVersion_ == canvasOfRoot_->GeometryVersion());
}

void RectTransform::Refresh() const {
  if (Fresh()) return;
  Transform* t = gameObject()->transform();
  // Registering this late loses no change, because dirty_ starts out true and is first cleared at
  // the end of this method.
  if (!listening_) {
    t->SetListener(const_cast<RectTransform*>(this));
    listening_ = true;
  }
  root_ = ownCanvas_ && ownCanvas_->isRootCanvas();
  RectTransform* p = root_ ? nullptr : parentRect();
  hasParentRect_ = p != nullptr;
  if (root_) {
    Vector2 size = ownCanvas_->rootSize();
    // The origin of a root canvas is its centre: a size of 800 by 600 gives a rectangle from
    // (-400, -300), and the origin maps to the middle of the screen.
    rect_ = {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    localPosition_ = {};
    screenOrigin_ = ownCanvas_->screenSize() * 0.5f;
    float f = ownCanvas_->scaleFactor();
    screenScale_ = {f, f};
    canvasOfRoot_ = ownCanvas_;
  } else {
    if (p) p->Refresh();
    Rect pr = p ? p->rect_ : Rect{};
    // For a parent 800 wide, anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 800 * 0.5 +
    // 20 = 420. Without a parent rectangle the size is sizeDelta alone.
    Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    if (p) {
      // The reference point divides the anchored span in the ratio of the pivot. It is then
      // measured from pr.x and pr.y, since the parent's own pivot is the origin of its space.
      Vector2 aMid{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                   anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
      Vector2 ref{pr.x + pr.width * aMid.x, pr.y + pr.height * aMid.y};
      localPosition_ = ref + anchoredPosition_;
    } else {
      Vector3 lp = t->localPosition();
      localPosition_ = {lp.x, lp.y};
    }
    Vector2 s = localScale();
    if (p) {
      // The position is scaled by the parent's scale alone; the element's own scale applies only
      // to what lies in its own space. At a parent scale of 2, a local x of 10 lies 20 pixels from
      // the parent's origin.
      screenOrigin_ = p->screenOrigin_ + Vector2{localPosition_.x * p->screenScale_.x,
                                                 localPosition_.y * p->screenScale_.y};
      screenScale_ = {s.x * p->screenScale_.x, s.y * p->screenScale_.y};
      canvasOfRoot_ = p->canvasOfRoot_;
    } else {
      screenOrigin_ = localPosition_;
      screenScale_ = s;
      canvasOfRoot_ = nullptr;
    }
  }
  // The counters are stored together with clearing the mark; Fresh compares against exactly these
  // values.
  canvasVersion_ = canvasOfRoot_ ? canvasOfRoot_->GeometryVersion() : 0;
  epoch_ = layoutEpoch_;
  hierarchy_ = Transform::HierarchyVersion();
  dirty_ = false;
}

Rect RectTransform::parentRectValue() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return {};
}

Vector2 RectTransform::size() const {
  Refresh();
  return {rect_.width, rect_.height};
}

Rect RectTransform::rect() const {
  Refresh();
  return rect_;
}

// Solves the size formula of Refresh for sizeDelta: for a width of 600 in a parent of 800 with
// anchors 0 and 1, sizeDelta.x becomes -200.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
  Rect pr = parentRectValue();
  Vector2 sd = sizeDelta_;
  if (axis == 0)
    sd.x = value - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = value - pr.height * (anchorMax_.y - anchorMin_.y);
  Set(sizeDelta_, sd);
}

void RectTransform::SetInsetAndSize(int axis, float inset, float value) {
  Rect pr = parentRectValue();
  float parentSize = axis == 0 ? pr.width : pr.height;
  float amin = axis == 0 ? anchorMin_.x : anchorMin_.y;
  float amax = axis == 0 ? anchorMax_.x : anchorMax_.y;
  float pv = axis == 0 ? pivot_.x : pivot_.y;
  float sd = value - parentSize * (amax - amin);
  // The pivot's distance from the parent's start edge, minus the anchor reference point.
  float refPoint = parentSize * (amin + (amax - amin) * pv);
  // For a parent of 800, both anchors and the pivot at 0.5, an inset of 10 and a size of 100, this
  // gives 10 + 50 - 400 = -340. The left edge then lies at -390, which is 10 inside the parent's
  // edge at -400.
  float pos = inset + value * pv - refPoint;
  Vector2 size = sizeDelta_, position = anchoredPosition_;
  if (axis == 0) {
    size.x = sd;
    position.x = pos;
  } else {
    size.y = sd;
    position.y = pos;
  }
  Set(sizeDelta_, size);
  Set(anchoredPosition_, position);
}

Vector2 RectTransform::localPosition() const {
  Refresh();
  return localPosition_;
}

void RectTransform::SetLocalPosition(Vector2 p) {
  // Anchors and parent stay as they are, so shifting the offset by the missing distance moves the
  // pivot by the same distance.
  Set(anchoredPosition_, anchoredPosition_ + (p - localPosition()));
}

Vector2 RectTransform::localScale() const {
  Vector3 s = gameObject()->transform()->localScale();
  return {s.x, s.y};
}

void RectTransform::SetLocalScale(Vector2 s) {
  Vector3 cur = gameObject()->transform()->localScale();
  // The scale lives in the Transform, and this element is marked through TransformChanged. The z
  // scale is kept.
  gameObject()->transform()->SetLocalScale({s.x, s.y, cur.z});
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  Refresh();
  return screenOrigin_ + Vector2{local.x * screenScale_.x, local.y * screenScale_.y};
}

Vector2 RectTransform::lossyScale() const {
  Refresh();
  return screenScale_;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
  Vector2 origin = LocalToScreen({0, 0});
  Vector2 ls = lossyScale();
  // A scale near zero, as in a fully shrunk panel, is replaced by a tiny one to keep the division
  // finite. Larger negative scales keep their sign.
  float sx = std::fabs(ls.x) > 1e-6f ? ls.x : 1e-6f;
  float sy = std::fabs(ls.y) > 1e-6f ? ls.y : 1e-6f;
  return {(screen.x - origin.x) / sx, (screen.y - origin.y) / sy};
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
  Rect r = rect();
  out[0] = LocalToScreen({r.xMin(), r.yMin()});
  out[1] = LocalToScreen({r.xMin(), r.yMax()});
  out[2] = LocalToScreen({r.xMax(), r.yMax()});
  out[3] = LocalToScreen({r.xMax(), r.yMin()});
}

Rect RectTransform::screenRect() const {
  Vector2 c[4];
  GetScreenCorners(c);
  // Two opposite corners are enough without rotation. A negative scale swaps them, hence the min
  // and max.
  float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
  float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  return screenRect().Contains(screen);
}

Canvas* RectTransform::canvas() const {
  return gameObject()->GetComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk goes on to the topmost object and keeps the last canvas met, which is the outermost;
  // the result is null when there is none.
  for (const GameObject* g = gameObject(); g;
       g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
    if (Canvas* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

// These writes do not mark the element again: TransformChanged ignores a root canvas, and ignores
// position changes under a parent rectangle. Refresh must run first because it sets root_ and
// hasParentRect_.
void RectTransform::SyncTransform() {
  Transform* t = gameObject()->transform();
  Refresh();
  if (root_) {
    t->SetLocalPosition({screenOrigin_.x, screenOrigin_.y, 0});
    t->SetLocalScale({screenScale_.x, screenScale_.y, 1});
    return;
  }
  // Here the Transform is the source of the position, so there is nothing to write back.
  if (!hasParentRect_) return;
  t->SetLocalPosition({localPosition_.x, localPosition_.y, t->localPosition().z});
}

const UiParts& RectTransform::parts() const {
  const auto& comps = gameObject()->components();
  // Ids are compared in order, so adding, removing or reordering components leads to a new sort.
  // The returned reference points into the cache, and its contents are replaced when that happens.
  bool same = parts_.ids.size() == comps.size();
  for (size_t i = 0; same && i < comps.size(); ++i)
    same = parts_.ids[i] == comps[i]->GetInstanceID();
  if (same) return parts_;
  UiParts p;
  for (auto& up : comps) {
    Component* c = up.get();
    p.ids.push_back(c->GetInstanceID());
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) p.layoutSources.emplace_back(c, e);
    if (auto* l = dynamic_cast<ILayoutController*>(c))
      (l->controlsSelf() ? p.selfControllers : p.groupControllers).emplace_back(c, l);
    if (auto* le = dynamic_cast<LayoutElement*>(c)) p.layoutElements.push_back(le);
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) p.groups.push_back(g);
    if (auto* g = dynamic_cast<Graphic*>(c)) p.graphics.push_back(g);
    if (auto* cv = dynamic_cast<Canvas*>(c); cv && !p.canvas) p.canvas = cv;
  }
  parts_ = std::move(p);
  return parts_;
}

RectTransform* EnsureRect(GameObject* go) {
  if (!go) return nullptr;
  if (auto* r = go->GetComponent<RectTransform>()) return r;
  return go->AddComponent<RectTransform>();
}

RectTransform* CreateUiObject(const char* name, RectTransform* parent) {
  // Without a parent the object goes to the top level of the current world.
  World& w = parent ? parent->gameObject()->world() : World::Current();
  GameObject* go = w.CreateObject(name, parent ? parent->transform() : nullptr);
  return go->AddComponent<RectTransform>();
}

}  // namespace engine
