#pragma once
// Position, rotation and scale of an object, relative to its parent, with ordered children.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Told when its transform's local position or scale is set (one per transform; the UI's
// rectangles keep their cached geometry this way).
class TransformListener {
 public:
  enum class Change { Position, Scale };
  virtual void TransformChanged(Change change) = 0;

 protected:
  ~TransformListener() = default;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
    Changed(TransformListener::Change::Position);
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    Moved();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
    Changed(TransformListener::Change::Scale);
  }

  // World-space values.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // The product of the local scales up the chain.
  Vector3 lossyScale() const;
  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

  // Moves by v along the world axes, or along the object's own (rotated) axes.
  void Translate(Vector3 v, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees);
  // A point in this object's space to world space, and back. The inverse uses the x/y plane
  // only, so a zero z scale is harmless.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parent_; }
  Transform* root();
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;

  // 3x3 linear part and translation of the world transform. Kept from one read to the next
  // until this transform or one above it changes.
  void WorldMatrix(float linear[3][3], Vector3& translation) const;

  // Counts every change of parent anywhere: what was derived from the hierarchy is stale once
  // it moves on.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }
  void SetListener(TransformListener* listener) { listener_ = listener; }
  TransformListener* listener() const { return listener_; }

 private:
  friend class GameObject;
  friend class World;
  struct Pose {
    float linear[3][3];
    Vector3 translation;
  };
  // The world transform, computed again only after a change here or above.
  const Pose& WorldPose() const;
  // Marks the world transforms of this one and everything below it stale. A stale transform
  // has only stale ones below it, so the walk stops at the first that is stale already.
  void Moved() {
    if (poseStale_) return;
    poseStale_ = true;
    for (Transform* c : children_) c->Moved();
  }
  void DetachFromParent();
  void Changed(TransformListener::Change change) {
    if (listener_) listener_->TransformChanged(change);
  }

  inline static uint64_t hierarchyVersion_ = 0;
  GameObject* owner_;
  TransformListener* listener_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  mutable Pose pose_{};
  mutable bool poseStale_ = true;
};

}  // namespace engine
