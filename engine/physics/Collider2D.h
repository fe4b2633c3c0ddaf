#pragma once
// Colliders: a box or a circle on an object, solid or a trigger, with an offset from the
// object's origin. A collider belongs to the nearest Rigidbody2D on its object or up its
// parent chain (picked when the collider or the body is enabled); without one it is static
// and follows its object's transform. Size, offset and the trigger flag may change at run
// time; the object's scale scales the shape.

#include <cstdint>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;
class Physics2D;

class Collider2D : public Component {
 public:
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The body this collider moves with, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return attached_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Marks the shape for a rebuild before the next step.
  void ShapeChanged() { shapeDirty_ = true; }
  virtual bool isCircle() const = 0;
  // Writes the shape in its body's frame: centre, rotation (radians) and the object's scale.
  virtual void WriteShape(b2Shape& shape, Vector2 center, float angle, Vector2 scale) const = 0;

 private:
  friend class Physics2D;

  Vector2 offset_;
  bool isTrigger_ = false;

  // Kept by Physics2D.
  Physics2D* physics_ = nullptr;
  Rigidbody2D* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
  b2Fixture* fixture_ = nullptr;
  int index_ = -1;
  int span_ = -1;        // its entry in the trigger pass's bounds
  int attachedAt_ = -1;  // its place on its body's list of colliders
  int parkedAt_ = -1;    // on the list of those to attach again before the physics is used
  std::vector<uint32_t> pairsAt_;  // its trigger pairs (indices), if made by the last pass
  uint64_t pairsPass_ = 0;
  bool shapeDirty_ = true;
  int layer_ = 0;
  Vector2 shapeCenter_, shapeScale_;
  float shapeAngle_ = 0;
  Vector3 ownPosition_;
  Quaternion ownRotation_;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  bool isCircle() const override { return false; }
  void WriteShape(b2Shape& shape, Vector2 center, float angle, Vector2 scale) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  bool isCircle() const override { return true; }
  void WriteShape(b2Shape& shape, Vector2 center, float angle, Vector2 scale) const override;

 private:
  float radius_ = 0.5f;
};

// What a collision callback receives: the other collider and body, this side's collider,
// and where and how hard they met (point and normal only on enter).
struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // this side's collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
  Vector2 point;                        // a contact point, in world space
  Vector2 normal;                       // from this side towards the other
  Vector2 relativeVelocity;             // the other's velocity minus this side's
  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

}  // namespace engine
