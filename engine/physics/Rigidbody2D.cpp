/*
 * Keeps a body's settings and passes them to its Box2D body when one exists. Enabling registers
 * the component with the world's Physics2D and disabling removes it. Most setters store the value
 * first, so it is kept while body_ is null; numeric ones reject non-finite input with a warning
 * and leave the old value.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void Rigidbody2D::OnEnable() {
  physics_ = &gameObject()->world().Service<Physics2D>();
  physics_->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->RemoveBody(this);
}

void Rigidbody2D::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (physics_ && body_) physics_->PlaceInSolver(this);
}

// Box2D's own figure is read while it solves the body, since contacts and forces change it there;
// velocity_ may then be out of date.
Vector2 Rigidbody2D::velocity() const {
  if (!body_ || layerMoved_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!Finite(velocity)) {
    log::Warning(log::Cat("body '", name(), "': velocity is not a finite vector; kept"));
    return;
  }
  velocity_ = velocity;
  // A layer-moved body is static in Box2D, which ignores velocities set on static bodies, so
  // velocity_ alone carries the value.
  if (body_ && !layerMoved_) {
    body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    log::Warning(log::Cat("body '", name(), "': gravity scale is not finite; kept"));
    return;
  }
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // Box2D does not wake a sleeping body for a new gravity scale, so it would otherwise stay at
    // rest.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0) {
    log::Warning(log::Cat("body '", name(), "': drag ", drag, " is not a finite value >= 0; kept"));
    return;
  }
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0) {
    log::Warning(log::Cat("body '", name(), "': mass ", mass, " is not a finite value > 0; kept"));
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  // SetFixedRotation makes Box2D recompute the mass from the fixtures, so mass_ has to be applied
  // again afterwards.
  ApplyMass();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Finite(force)) {
    log::Warning(log::Cat("body '", name(), "': force is not a finite vector; ignored"));
    return;
  }
  // This also covers layer-moved bodies, which are kinematic. Without a Box2D body, an impulse of
  // 4 on mass 2 adds 2 to the velocity, while a Force is dropped.
  if (kinematic_) return;
  if (!body_) {
    // Not simulated yet: an impulse still changes the velocity it will start with.
    if (mode == ForceMode2D::Impulse) velocity_ += force / mass_;
    return;
  }
  const b2Vec2 f(force.x, force.y);
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(f, true);
  else
    body_->ApplyForceToCenter(f, true);
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Box2D derives mass from the fixtures' area; keep its centre and the shape of the
  // inertia but scale them to this body's mass.
  b2MassData data;
  body_->GetMassData(&data);
  // With a Box2D mass of 4 and mass_ 1 the ratio is 0.25, so the inertia shrinks to a quarter. A
  // repeated call gets ratio 1 and changes nothing; the zero case avoids dividing by zero.
  const float ratio = data.mass > 0 ? mass_ / data.mass : 0.f;
  data.I *= ratio;
  data.mass = mass_;
  body_->SetMassData(&data);
}

}  // namespace engine
