#include "engine/render/Camera.h"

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
  return gameObject() ? &gameObject()->world().Service<Render>() : nullptr;
}

void Camera::Awake() {
  if (Render* r = render()) r->Add(this);
}

void Camera::SetOrthographicSize(float size) {
  if (std::isfinite(size) && size > 0) orthographicSize_ = size;
}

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

Rect Camera::ViewRect() const {
  Vector3 p = transform()->position();
  float h = orthographicSize_, w = orthographicSize_ * aspect();
  return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Rect v = ViewRect();
  return {(world.x - v.x) / v.width, (world.y - v.y) / v.height,
          world.z - transform()->position().z};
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

bool Camera::Sees(const Rect& b) const {
  Rect v = ViewRect();
  return b.xMax() >= v.xMin() && b.xMin() <= v.xMax() && b.yMax() >= v.yMin() &&
         b.yMin() <= v.yMax();
}

}  // namespace engine
