#pragma once
// An orthographic camera looking along +z at the x/y plane. It sees orthographicSize world
// units above and below its position and aspect times that to either side; its rotation is
// not used. Viewport coordinates run from (0, 0) at the lower-left corner of the view to
// (1, 1) at the upper-right; screen coordinates are pixels with the origin at the lower-left.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Render;

class Camera final : public Component {
 public:
  // The camera tagged "MainCamera", else the first enabled camera of the current world; null
  // when there is none.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  // Ignores a size that is not a positive finite number.
  void SetOrthographicSize(float size);
  // Width over height: the one set, else the screen's.
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspect_ = 0; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  // Cameras draw in increasing depth; the first one clears the screen.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }

  int pixelWidth() const;
  int pixelHeight() const;

  // z of the results: distance from the camera along its view.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The world rectangle the camera sees.
  Rect ViewRect() const;
  // True when the world rectangle touches the view (edges included).
  bool Sees(const Rect& bounds) const { return Touches(ViewRect(), bounds); }
  // The same test against a view rectangle read once (a frame's drawing reads it once).
  static bool Touches(const Rect& view, const Rect& bounds);

  void Awake() override;

 private:
  Render* render() const;
  mutable Render* render_ = nullptr;  // the world's, found on first use
  float orthographicSize_ = 5;
  float aspect_ = 0;
  float depth_ = 0;
  Color backgroundColor_ = Color::Black();
};

}  // namespace engine
