#pragma once
// The rectangle of a UI element inside its parent's rectangle.
//
// Anchors (min, max) are fractions of the parent's rectangle; the element's size is the
// anchored span plus sizeDelta; its pivot (a fraction of its own size) sits at the anchor
// reference point plus anchoredPosition. All values are in the units of the nearest canvas
// (reference pixels); the root canvas maps them to screen pixels with its scale factor.
// Reads are cached and always current: a change of anchors, pivot, size, position, scale or
// parent marks the element and everything below it, and a change of the hierarchy, of the
// root canvas's settings or of the screen size is noticed at the next read.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class LayoutElement;

// The UI parts among an object's components, sorted once (type tests are costly and the UI
// asks many times a frame). Rebuilt when the object's components change.
struct UiParts {
  std::vector<int64_t> ids;  // instance ids of the components the parts were taken from
  std::vector<std::pair<Component*, ILayoutElement*>> layoutSources;
  std::vector<std::pair<Component*, ILayoutController*>> selfControllers, groupControllers;
  std::vector<LayoutElement*> layoutElements;
  std::vector<CanvasGroup*> groups;
  std::vector<Graphic*> graphics;
  Canvas* canvas = nullptr;
};

class RectTransform final : public Component, private TransformListener {
 public:
  RectTransform();
  ~RectTransform() override;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
  void SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
  void SetAnchors(Vector2 min, Vector2 max) {
    Set(anchorMin_, min);
    Set(anchorMax_, max);
  }
  void SetPivot(Vector2 v) { Set(pivot_, v); }
  void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }
  void SetAnchoredPosition(Vector2 v) { Set(anchoredPosition_, v); }

  // The rectangle in the element's own space: the pivot is the origin.
  Rect rect() const;
  Vector2 size() const;
  // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Moves and sizes along one axis in the parent's coordinates measured from its lower-left
  // corner, keeping the anchors.
  void SetInsetAndSize(int axis, float inset, float size);

  // The pivot's position in the parent's space (the parent's pivot is the origin); setting it
  // changes anchoredPosition.
  Vector2 localPosition() const;
  void SetLocalPosition(Vector2 p);
  Vector2 localScale() const;
  void SetLocalScale(Vector2 s);

  // From the element's own space to screen pixels and back (rotation is not used in the UI).
  Vector2 LocalToScreen(Vector2 local) const;
  Vector2 ScreenToLocal(Vector2 screen) const;
  // The four corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
  void GetScreenCorners(Vector2 out[4]) const;
  // The rectangle in screen pixels (axis aligned).
  Rect screenRect() const;
  bool ContainsScreenPoint(Vector2 screen) const;
  // Screen pixels per unit of this element's own space (product of the scales up the chain).
  Vector2 lossyScale() const;

  RectTransform* parentRect() const;
  // The nearest canvas on this object or above it, and the outermost one.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;
  // Writes the computed local position into the object's Transform (done before drawing).
  void SyncTransform();
  const UiParts& parts() const;
  // Moves on with every change of any element's own geometry and with every change that no
  // single element hears of (see layoutEpoch_).
  static uint64_t GeometryChanges() { return changes_ + layoutEpoch_; }

  void OnDestroy() override;

 private:
  friend class Canvas;
  // What the hierarchy, the canvases and the screen have in common: it moves on with any
  // change of them that no single element hears of.
  static uint64_t layoutEpoch_;
  inline static uint64_t changes_ = 0;
  void Set(Vector2& field, Vector2 value) {
    if (field.x == value.x && field.y == value.y) return;
    field = value;
    ++changes_;
    Invalidate();
  }
  // Marks this element and everything below it for recomputing.
  void Invalidate();
  void TransformChanged(Change change) override;
  bool Fresh() const;
  // Brings the cached geometry up to date (the parent's first).
  void Refresh() const;
  Rect parentRectValue() const;
  Canvas* ownCanvas_ = nullptr;  // set while a canvas lives on this object
  // The cached geometry: the rectangle, the pivot's place in the parent, and the map from the
  // element's own space to the screen (origin plus a per-axis scale).
  mutable bool dirty_ = true;
  mutable bool listening_ = false;
  mutable bool hasParentRect_ = false;
  mutable bool root_ = false;
  mutable uint64_t epoch_ = 0, hierarchy_ = 0, canvasVersion_ = 0;
  mutable const Canvas* canvasOfRoot_ = nullptr;  // the root canvas the chain ends at, if any
  mutable Rect rect_{};
  mutable Vector2 localPosition_{}, screenOrigin_{}, screenScale_{1, 1};
  mutable Transform* cachedParent_ = nullptr;
  mutable Ref<RectTransform> cachedParentRect_;
  mutable UiParts parts_;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{};
};

// The RectTransform of an object, added when missing.
RectTransform* EnsureRect(GameObject* go);
// A new UI object under parent with a RectTransform.
RectTransform* CreateUiObject(const char* name, RectTransform* parent);

}  // namespace engine
