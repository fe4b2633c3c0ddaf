#pragma once
// Image: a sprite (or a plain rectangle without one) tinted by its colour, drawn whole
// (simple), nine-sliced, tiled, or filled part-way (horizontally, vertically or radially
// through 360 degrees) by a fill amount from 0 to 1.

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial: 0 from the bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a value that is not a number reads as 0.
  void SetFillAmount(float v) { fillAmount_ = v >= 0 ? (v <= 1 ? v : 1) : 0; }

 private:
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
};

}  // namespace engine
