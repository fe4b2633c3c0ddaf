#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiService.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  Transform* p = gameObject()->transform()->parent();
  if (!p) return nullptr;
  // Rectangles are read many times a frame; the parent's is looked up once per parent.
  if (p == cachedParent_)
    if (RectTransform* r = cachedParentRect_.Get()) return r;
  cachedParent_ = p;
  cachedParentRect_ = p->gameObject()->GetComponent<RectTransform>();
  return cachedParentRect_.Get();
}

Rect RectTransform::parentRectValue() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return {};
}

Vector2 RectTransform::size() const {
  if (ownCanvas_ && ownCanvas_->isRootCanvas()) return ownCanvas_->rootSize();
  Rect pr = parentRectValue();
  return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  Vector2 pv = (ownCanvas_ && ownCanvas_->isRootCanvas()) ? Vector2{0.5f, 0.5f} : pivot_;
  return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
  Rect pr = parentRectValue();
  if (axis == 0)
    sizeDelta_.x = value - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = value - pr.height * (anchorMax_.y - anchorMin_.y);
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
  float pos = inset + value * pv - refPoint;
  if (axis == 0) {
    sizeDelta_.x = sd;
    anchoredPosition_.x = pos;
  } else {
    sizeDelta_.y = sd;
    anchoredPosition_.y = pos;
  }
}

Vector2 RectTransform::localPosition() const {
  if (ownCanvas_ && ownCanvas_->isRootCanvas()) return {};
  RectTransform* p = parentRect();
  if (!p) {
    Vector3 lp = gameObject()->transform()->localPosition();
    return {lp.x, lp.y};
  }
  Rect pr = p->rect();
  Vector2 aMid{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
               anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  Vector2 ref{pr.x + pr.width * aMid.x, pr.y + pr.height * aMid.y};
  return ref + anchoredPosition_;
}

void RectTransform::SetLocalPosition(Vector2 p) {
  anchoredPosition_ += p - localPosition();
}

Vector2 RectTransform::localScale() const {
  Vector3 s = gameObject()->transform()->localScale();
  return {s.x, s.y};
}

void RectTransform::SetLocalScale(Vector2 s) {
  Vector3 cur = gameObject()->transform()->localScale();
  gameObject()->transform()->SetLocalScale({s.x, s.y, cur.z});
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  if (ownCanvas_ && ownCanvas_->isRootCanvas()) {
    Vector2 screen = ownCanvas_->screenSize();
    float f = ownCanvas_->scaleFactor();
    return screen * 0.5f + local * f;
  }
  Vector2 s = localScale();
  Vector2 inParent = localPosition() + Vector2{local.x * s.x, local.y * s.y};
  if (RectTransform* p = parentRect()) return p->LocalToScreen(inParent);
  return inParent;
}

Vector2 RectTransform::lossyScale() const {
  if (ownCanvas_ && ownCanvas_->isRootCanvas()) {
    float f = ownCanvas_->scaleFactor();
    return {f, f};
  }
  Vector2 s = localScale();
  if (RectTransform* p = parentRect()) {
    Vector2 ps = p->lossyScale();
    return {s.x * ps.x, s.y * ps.y};
  }
  return s;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
  Vector2 origin = LocalToScreen({0, 0});
  Vector2 ls = lossyScale();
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
  for (const GameObject* g = gameObject(); g;
       g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
    if (Canvas* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

void RectTransform::SyncTransform() {
  Transform* t = gameObject()->transform();
  if (ownCanvas_ && ownCanvas_->isRootCanvas()) {
    Vector2 screen = ownCanvas_->screenSize();
    float f = ownCanvas_->scaleFactor();
    t->SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    t->SetLocalScale({f, f, 1});
    return;
  }
  if (!parentRect()) return;
  Vector2 p = localPosition();
  t->SetLocalPosition({p.x, p.y, t->localPosition().z});
}

const UiParts& RectTransform::parts() const {
  const auto& comps = gameObject()->components();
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
  World& w = parent ? parent->gameObject()->world() : World::Current();
  GameObject* go = w.CreateObject(name, parent ? parent->transform() : nullptr);
  return go->AddComponent<RectTransform>();
}

}  // namespace engine
