/*
 * Converts points between world, viewport and screen space for an orthographic view, and adds the
 * camera to its world's Render as it wakes. The conversions rest on the transform's position, the
 * half-height orthographicSize_ and the aspect. Screen points go through viewport points, so both
 * share one mapping.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"

namespace engine {

Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  Render* r = w->FindService<Render>();
  return r ? r->mainCamera() : nullptr;
}

Render* Camera::render() const {
  if (!render_ && gameObject()) render_ = &gameObject()->world().Service<Render>();
  return render_;
}

void Camera::Awake() {
  if (Render* r = render()) r->Add(this);
}

void Camera::SetOrthographicSize(float size) {
  if (std::isfinite(size) && size > 0) orthographicSize_ = size;
}

// An aspect_ of 0 means unset, so the screen's shape is used: 1280 by 720 gives about 1.78. A zero
// height falls back to 16:9 instead of dividing by zero.
float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  int w = pixelWidth(), h = pixelHeight();
  return h > 0 ? float(w) / float(h) : 16.f / 9.f;
}

void Camera::SetAspect(float aspect) {
  if (std::isfinite(aspect) && aspect > 0) aspect_ = aspect;
}

int Camera::pixelWidth() const {
  Render* r = render();
  return r ? r->screenWidth() : 1280;
}

int Camera::pixelHeight() const {
  Render* r = render();
  return r ? r->screenHeight() : 720;
}

// The size is half the height: at the origin, size 5 and aspect 2 give {-10, -5, 20, 10}.
Rect Camera::ViewRect() const {
  Vector3 p = transform()->position();
  float h = orthographicSize_, w = orthographicSize_ * aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  // A point computed to lie on the view's edge reads exactly 0 or 1: the rounding of its
  // float coordinates (well under a millionth of the view) is taken off.
  auto snap = [](double v) {
    if (std::fabs(v) < 1e-6) return 0.f;
    if (std::fabs(v - 1) < 1e-6) return 1.f;
    return float(v);
  };
  Vector3 p = transform()->position();
  // Working in double keeps the arithmetic's own rounding far below the snap threshold. With size
  // 5 and the camera at y 0, world y 5 gives 0.5 + 5 / 10 = 1.
  double h = orthographicSize_, w = double(orthographicSize_) * aspect();
  return {snap(0.5 + (double(world.x) - p.x) / (2 * w)),
          snap(0.5 + (double(world.y) - p.y) / (2 * h)), world.z - p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Rect v = ViewRect();
  return {v.x + viewport.x * v.width, v.y + viewport.y * v.height,
          transform()->position().z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float w = float(pixelWidth()), h = float(pixelHeight());
  return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

bool Camera::Touches(const Rect& v, const Rect& b) {
  // The margin scales with the longer side, so a view 20 units wide allows 0.00002 units.
  const float e = 1e-6f * std::max(v.width, v.height);  // as for viewport points
  return b.xMax() >= v.xMin() - e && b.xMin() <= v.xMax() + e && b.yMax() >= v.yMin() - e &&
         b.yMin() <= v.yMax() + e;
}

}  // namespace engine
