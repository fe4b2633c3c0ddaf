#pragma once
// Canvas: the surface UI elements are laid out and drawn on. A root canvas covers the screen;
// with reference-resolution scaling its size in canvas units follows the reference resolution
// (matching width, height or a blend of both) and the scale factor maps units to pixels.
// A nested canvas only changes the drawing order of its subtree.
//
// CanvasGroup: alpha, interactable and blocks-touches flags passed to every element below it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectTransform;
class UiService;

class Canvas final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  // Drawing order among root canvases (and nested ones that override it): higher on top.
  int sortingOrder = 0;
  // A nested canvas draws its subtree at its own sortingOrder.
  bool overrideSorting = false;

  ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
  float constantScaleFactor = 1;
  Vector2 referenceResolution{800, 600};
  // 0 matches the width, 1 the height, values between blend the two logarithmically.
  float matchWidthOrHeight = 0;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Screen pixels per canvas unit of the root canvas.
  float scaleFactor() const;
  // The size of the root canvas in canvas units (screen size / scale factor).
  Vector2 rootSize() const;
  float rootHeight() const { return rootSize().y; }
  // The drawing order this canvas's subtree uses.
  int EffectiveSortingOrder() const;
  RectTransform* rectTransform() const { return rect_.Get(); }
  // The screen size in pixels.
  Vector2 screenSize() const;
  // Moves on whenever the screen size or a setting that decides the scale has changed since
  // the last call.
  uint64_t GeometryVersion() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Geometry {
    Vector2 screen;
    ScaleMode mode;
    float constant;
    Vector2 reference;
    float match;
    bool operator==(const Geometry&) const = default;
  };
  Ref<RectTransform> rect_;
  UiService* ui_ = nullptr;
  mutable Geometry geometry_{};
  mutable uint64_t geometryVersion_ = 0;
};

class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the flags of groups further up from applying here.
  bool ignoreParentGroups = false;
};

// The combined effect of the canvas groups above an object (the object's own included).
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState ComputeGroupState(const GameObject* go);

}  // namespace engine
