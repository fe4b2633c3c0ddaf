#pragma once
// Graphic: a drawn UI element (image, text) with a colour; it is what touches hit.
// Mask: clips the drawing and the touches of everything below it to its rectangle.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiDrawContext;

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Whether touches hit this graphic.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // A graphic always has a rectangle (one is added when the object has none).
  void Awake() override;
  // A multiplier that selectables set for their state (colour tint transition).
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }
  // The colour drawn: colour × state tint (a tint above 1 brightens, up to full), alpha × the
  // canvas groups' alpha.
  Color EffectiveColor() const;

  // Whether a touch at a screen point hits this graphic (rectangle and masks; canvas groups
  // and activity are checked by the event system).
  virtual bool HitsScreenPoint(Vector2 screen) const;
  // The screen rectangle drawing is clipped to (the masks above), or false when unclipped.
  bool ClipRect(Rect& out) const;
  // Draws through the drawing layer's backend (called in drawing order).
  virtual void Draw(UiDrawContext& /*ctx*/) {}

 private:
  Color stateTint_ = Color::White();
};

class Mask final : public Component {
 public:
  RectTransform* rectTransform() const;
};

}  // namespace engine
