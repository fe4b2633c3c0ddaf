/*
 * Holds an object's place in the hierarchy and turns its local position, rotation and scale into
 * world values. WorldPose combines the local values with the parent's pose, recursing towards the
 * root, and caches the result until poseStale_ is set again; points are converted through that
 * pose. World rotation and scale are instead computed from the parent chain on each call. Changes
 * of parent go through DetachFromParent and SetParent, which keep parent_ and the parent's
 * children_ in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Whether a linear part only scales along the axes.
bool IsScaleOnly(const float (&m)[3][3]) {
  return m[0][1] == 0 && m[0][2] == 0 && m[1][0] == 0 && m[1][2] == 0 && m[2][0] == 0 &&
         m[2][1] == 0;
}

}  // namespace

const Transform::Pose& Transform::WorldPose() const {
  if (!poseStale_) return pose_;
  float(&m)[3][3] = pose_.linear;
  const Quaternion& q = localRotation_;
  const Vector3 s = localScale_;
  const Vector3 p = localPosition_;
  // The parent's pose is brought up to date first, since this one is built on it.
  const Pose* parent = parent_ ? &parent_->WorldPose() : nullptr;
  const bool unrotated = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1;  // most objects
  // Unrotated under a parent that only scales (or none): the pose is a scale and a shift.
  if (unrotated && (!parent || IsScaleOnly(parent->linear))) {
    // With no rotation in play, each axis stands alone: under a parent scaled by 2 and shifted by
    // 10, a local x of 3 lands at 2 * 3 + 10 = 16.
    const float ps[3] = {parent ? parent->linear[0][0] : 1.f, parent ? parent->linear[1][1] : 1.f,
                         parent ? parent->linear[2][2] : 1.f};
    const Vector3 pt = parent ? parent->translation : Vector3{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = 0;
    m[0][0] = ps[0] * s.x;
    m[1][1] = ps[1] * s.y;
    m[2][2] = ps[2] * s.z;
    pose_.translation =
        parent ? Vector3{ps[0] * p.x + pt.x, ps[1] * p.y + pt.y, ps[2] * p.z + pt.z} : p;
    poseStale_ = false;
    return pose_;
  }
  float r[3][3];
  if (unrotated) {  // what ToMatrix gives
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r[i][j] = i == j ? 1.f : 0.f;
  } else {
    q.ToMatrix(r);
  }
  float local[3][3];
  const float sc[3] = {s.x, s.y, s.z};
  // Scales the columns, so a point is scaled along the object's own axes first and rotated
  // afterwards.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) local[i][j] = r[i][j] * sc[j];
  if (!parent) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) m[i][j] = local[i][j];
    pose_.translation = p;
  } else {
    // Parent times local: the child's rotation and scale apply first, then the parent's. The local
    // position passes through the parent's linear part before its shift is added.
    const auto& pm = parent->linear;
    const Vector3 pt = parent->translation;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        m[i][j] = pm[i][0] * local[0][j] + pm[i][1] * local[1][j] + pm[i][2] * local[2][j];
    pose_.translation = {pm[0][0] * p.x + pm[0][1] * p.y + pm[0][2] * p.z + pt.x,
                         pm[1][0] * p.x + pm[1][1] * p.y + pm[1][2] * p.z + pt.y,
                         pm[2][0] * p.x + pm[2][1] * p.y + pm[2][2] * p.z + pt.z};
  }
  poseStale_ = false;
  return pose_;
}

void Transform::WorldMatrix(float m[3][3], Vector3& t) const {
  const Pose& pose = WorldPose();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = pose.linear[i][j];
  t = pose.translation;
}

Vector3 Transform::position() const {
  return parent_ ? WorldPose().translation : localPosition_;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  const Pose& pose = WorldPose();
  const auto& m = pose.linear;
  const Vector3 t = pose.translation;
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
}

// Removes the shift, then solves x and y from the upper-left 2x2 block and z from its own diagonal
// entry. With scale 2 on x and y and a shift of 10 on x, the world point (16, 4) gives d = (6, 4),
// det = 4 and the local point (3, 2).
Vector3 Transform::InverseTransformPoint(Vector3 w) const {
  const Pose& pose = WorldPose();
  const auto& m = pose.linear;
  Vector3 d = w - pose.translation;
  float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  Vector3 out;
  // A parent flattened to zero scale has no inverse, so the division is skipped.
  if (std::fabs(det) > 1e-12f) {
    out.x = (m[1][1] * d.x - m[0][1] * d.y) / det;
    out.y = (-m[1][0] * d.x + m[0][0] * d.y) / det;
  }
  out.z = std::fabs(m[2][2]) > 1e-12f ? d.z / m[2][2] : 0.f;
  return out;
}

void Transform::SetPosition(Vector3 p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  Vector3 local = parent_->InverseTransformPoint(p);
  // Under a parent with no depth the inverse yields 0 for z; the old local z is kept instead of
  // being lost.
  if (std::fabs(parent_->lossyScale().z) <= 1e-12f) local.z = localPosition_.z;
  SetLocalPosition(local);
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
  // Undoes the parent's rotation on the left, so that parent rotation times local rotation gives q
  // again.
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

// Multiplies the scales up the chain axis by axis, leaving rotations out: 2 under 3 gives 6.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::Translate(Vector3 v, Space relativeTo) {
  // Self turns v into the object's axes but does not scale it, so its length stays in world units.
  if (relativeTo == Space::Self) v = rotation() * v;
  SetPosition(position() + v);
}

void Transform::Rotate(Vector3 e) {
  // Multiplying on the right turns about the object's own axes.
  SetLocalRotation(localRotation_ * Quaternion::Euler(e));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return int(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  // Clamped after the removal, so index is the final place: moving A in A, B, C to 5 clamps to 2
  // and gives B, C, A.
  index = std::clamp(index, 0, int(c.size()));
  c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(int(parent_->children_.size()));
}

// Walks down one name per step: "body/arm" takes the first child called body, then its first child
// called arm. It does not go back to try a second body. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as a child of itself; SetParent relies on that to refuse itself as parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  parent_ = nullptr;
  ++hierarchyVersion_;
  Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // no cycles
  if (owner_->deleted_ || (parent && parent->owner_->deleted_)) {
    log::Error(log::Cat("'", owner_->name, "' cannot move under '",
                        parent ? parent->owner_->name : std::string("the top"),
                        "': one of them is being destroyed"));
    return;
  }
  // Read before detaching, because the world values change with the parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  parent_ = parent;
  ++hierarchyVersion_;
  if (parent) parent->children_.push_back(this);
  Moved();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
    // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes 3. Where
    // the parent's scale is about zero, the world value is used as it is.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  // Comes last, when the links and the local values are settled.
  owner_->HierarchyChanged();
}

}  // namespace engine
