/*
 * Works out how large a canvas is, in which order it draws, and what the canvas groups impose on
 * an object. Scale comes from the topmost canvas, found by walking up the parents, and from the
 * screen size that UiService holds. The lifecycle methods tie the canvas to its RectTransform and
 * keep it registered with UiService while enabled. ComputeGroupState is a separate walk, used for
 * touches and for colours.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {

bool Canvas::isRootCanvas() const {
  Transform* p = gameObject()->transform()->parent();
  return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  for (Transform* p = gameObject()->transform()->parent(); p; p = p->parent())
    if (Canvas* up = p->gameObject()->GetComponent<Canvas>()) c = up;
  return c;
}

float Canvas::scaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root != this) return root->scaleFactor();
  if (scaleMode == ScaleMode::ConstantPixelSize)
    return constantScaleFactor > 1e-4f ? constantScaleFactor : 1.f;
  Vector2 screen = screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1;
  // Blending logarithms makes a doubling and a halving cancel out at 0.5. With reference 800x600,
  // screen 1600x600 and m = 0.5, the logs are 1 and 0 and the factor is 2^0.5, about 1.41.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float m = mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * m);
}

Vector2 Canvas::rootSize() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  Vector2 screen = screenSize();
  float f = root->scaleFactor();
  return screen / f;
}

// Climbs canvas by canvas until it meets a root or one with overrideSorting, whose order then
// holds for the canvases between.
int Canvas::EffectiveSortingOrder() const {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  for (Transform* p = gameObject()->transform()->parent(); p; p = p->parent())
    if (Canvas* up = p->gameObject()->GetComponent<Canvas>()) return up->EffectiveSortingOrder();
  return sortingOrder;
}

Vector2 Canvas::screenSize() const {
  if (!ui_) const_cast<Canvas*>(this)->ui_ = &gameObject()->world().Service<UiService>();
  return ui_->screenSize();
}

uint64_t Canvas::GeometryVersion() const {
  // One counter serves all canvases, so a number handed to one is not handed to another. It is
  // raised before use, which leaves 0 to mean "not computed yet".
  static uint64_t versions = 0;
  Geometry now{screenSize(), scaleMode, constantScaleFactor, referenceResolution,
               matchWidthOrHeight};
  if (geometryVersion_ == 0 || !(now == geometry_)) {
    geometry_ = now;
    geometryVersion_ = ++versions;
  }
  return geometryVersion_;
}

void Canvas::Awake() {
  rect_ = EnsureRect(gameObject());
  rect_->ownCanvas_ = this;
  ++RectTransform::layoutEpoch_;
}

void Canvas::OnEnable() {
  gameObject()->world().Service<UiService>().Register(this);
}

void Canvas::OnDisable() {
  if (auto* ui = gameObject()->world().FindService<UiService>()) ui->Unregister(this);
}

void Canvas::OnDestroy() {
  // If another canvas has claimed the rectangle since Awake, its link is left alone.
  if (rect_ && rect_->ownCanvas_ == this) rect_->ownCanvas_ = nullptr;
  ++RectTransform::layoutEpoch_;
}

GroupState ComputeGroupState(const GameObject* go) {
  GroupState s;
  // Walks up through the rectangles (which know their groups); objects without one are
  // searched.
  const RectTransform* rect = go ? go->GetComponent<RectTransform>() : nullptr;
  // g visits each object while rect waits at the next rectangle up. If go has no rectangle, rect
  // stays null and each object on the way is searched.
  for (const GameObject* g = go; g;
       g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
    std::vector<CanvasGroup*> searched;
    const std::vector<CanvasGroup*>* groups = &searched;
    if (rect && rect->gameObject() == g) {
      groups = &rect->parts().groups;
      rect = rect->parentRect();
    } else {
      searched = g->GetComponents<CanvasGroup>();
    }
    bool stop = false;
    for (CanvasGroup* cg : *groups) {
      if (!cg->enabled()) continue;
      s.alpha *= cg->alpha;
      s.interactable = s.interactable && cg->interactable;
      s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
      // The walk ends after this object, not at once, so other groups beside this one still count:
      // two at alpha 0.5 give 0.25.
      if (cg->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace engine
