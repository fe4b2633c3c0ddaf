#pragma once
// A 2-D physics body on an object. Dynamic bodies feel gravity (times their gravity scale),
// linear drag, forces and contacts; kinematic ones move only by their velocity and by code.
// The type can switch at run time; the velocity and gravity scale are kept across a switch.
// A kinematic body whose colliders are all triggers (a flying shot) pushes nothing, so the
// physics layer moves it itself and keeps it out of the solver's work.
// The object's transform follows the body after each physics step, and writing the
// transform moves the body before the next one.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2D;

enum class ForceMode2D {
  Force,    // acts over the next physics step (newtons)
  Impulse,  // changes the velocity at once (newton-seconds)
};

class Rigidbody2D final : public Component {
 public:
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Linear drag: the velocity shrinks by 1 / (1 + dt * drag) each step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float mass() const { return mass_; }
  void SetMass(float mass);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // Applied at the centre; ignored while kinematic.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  void ApplyMass();

  bool kinematic_ = false;
  Vector2 velocity_;  // kept while there is no Box2D body, or while the layer moves it
  float gravityScale_ = 1;
  float drag_ = 0;
  float mass_ = 1;
  bool freezeRotation_ = false;

  // Kept by Physics2D.
  Physics2D* physics_ = nullptr;
  b2Body* body_ = nullptr;
  int index_ = -1;
  bool layerMoved_ = false;  // kinematic with triggers only: a static body Box2D never solves
  std::vector<Collider2D*> colliders_;  // the colliders attached to it
  Vector3 syncedPosition_;
  Quaternion syncedRotation_;
  Vector2 bodyPosition_;  // the place and angle (radians) Box2D last had
  float syncedAngle_ = 0;
};

}  // namespace engine
