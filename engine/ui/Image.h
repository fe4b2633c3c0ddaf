#pragma once
// Image: a sprite (or a plain rectangle without one) tinted by its colour, drawn whole
// (simple), nine-sliced by a border, tiled at the sprite's size, or filled part-way
// (horizontally, vertically or radially through 360 degrees) by a fill amount from 0 to 1.
// Sizes of sprites count one sprite pixel as one canvas unit.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiDraw.h"

namespace engine {

class Sprite;

// Widths of a nine-slice border in sprite pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class Image : public Graphic, public ILayoutElement, public LayoutSettings {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial: 0 from the bottom, 1 right, 2 top, 3 left; clockwise or not.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // The corners kept unstretched in sliced mode.
  SpriteBorder border;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  // Drawn instead of the sprite while set (a selectable's sprite swap).
  void SetStateSprite(std::shared_ptr<Sprite> s) { stateSprite_ = std::move(s); }
  const std::shared_ptr<Sprite>& activeSprite() const {
    return stateSprite_ ? stateSprite_ : sprite_;
  }

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a value that is not a number reads as 0.
  void SetFillAmount(float v) { fillAmount_ = v >= 0 ? (v <= 1 ? v : 1) : 0; }

  void AddSettings(SettingsDigest& d) const override;
  // The sprite's pixel size as the preferred size (no opinion without a sprite).
  float preferredWidth() const override;
  float preferredHeight() const override;

  void Draw(UiDrawContext& ctx) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> stateSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
};

}  // namespace engine
