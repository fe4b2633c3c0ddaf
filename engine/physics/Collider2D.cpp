/*
 * Checks changes to collider settings and turns them into Box2D shapes. Enabling registers a
 * collider with Physics2D and disabling removes it. Size, offset and radius only mark the shape,
 * which the next step rewrites through WriteShape; the trigger flag is passed on at once.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

// Box2D needs a polygon with some area; smaller boxes are grown to this half extent.
constexpr float kMinHalfExtent = 1e-3f;

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void Collider2D::OnEnable() {
  physics_ = &gameObject()->world().Service<Physics2D>();
  physics_->AddCollider(this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->RemoveCollider(this);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (!Finite(offset)) {
    log::Warning(log::Cat("collider on '", name(), "': offset is not a finite vector; kept"));
    return;
  }
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Without a fixture there is nothing to update: Attach reads the flag when it makes one.
  if (physics_ && fixture_) physics_->RefreshCollider(this);
}

void BoxCollider2D::SetSize(Vector2 size) {
  if (!Finite(size)) {
    log::Warning(log::Cat("box collider on '", name(), "': size is not a finite vector; kept"));
    return;
  }
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::WriteShape(b2Shape& shape, Vector2 center, float angle, Vector2 scale) const {
  // The cast relies on isCircle(), by which Physics2D picks the shape it passes.
  auto& box = static_cast<b2PolygonShape&>(shape);
  // A mirrored object has a negative scale: size 2 at scale -3 gives a half extent of 3.
  const float hx = std::max(std::fabs(size_.x * scale.x) / 2, kMinHalfExtent);
  const float hy = std::max(std::fabs(size_.y * scale.y) / 2, kMinHalfExtent);
  box.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle);
}

void CircleCollider2D::SetRadius(float radius) {
  if (!std::isfinite(radius)) {
    log::Warning(log::Cat("circle collider on '", name(), "': radius is not finite; kept"));
    return;
  }
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::WriteShape(b2Shape& shape, Vector2 center, float /*angle*/,
                                  Vector2 scale) const {
  auto& circle = static_cast<b2CircleShape&>(shape);
  circle.m_p.Set(center.x, center.y);
  // A circle cannot stretch into an ellipse, so the larger axis counts: radius 0.5 at scale (2, 3)
  // becomes 1.5.
  circle.m_radius = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

}  // namespace engine
