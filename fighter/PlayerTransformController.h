#pragma once
// The fighter's transforms, facing and team, on both kinds of copy: the root (moved by
// physics or synchronisation), the point rays and probes start from, and the drawn body,
// whose x scale mirrors the facing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "fighter/FighterEnums.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine
struct BoxColliderProperty;

class PlayerTransformController : public engine::Component {
 public:
  PlayerTeam playerTeam = PlayerTeam::None;
  // Layers that block `InstantlyMove`.
  uint32_t layerMask = 0;
  engine::Transform* rootTransform = nullptr;
  engine::Transform* raycastTransform = nullptr;
  engine::Transform* animatorTransform = nullptr;
  // +1 facing right, -1 facing left.
  float lastDirection = 1;
  float colliderOffset = 0;
  // The drawn body's base scale.
  engine::Vector3 animatorScale{1, 1, 1};
  engine::Ref<engine::BoxCollider2D> boxCollider;

  PlayerTeam Team() const { return playerTeam; }
  engine::Transform* RootTransform() const { return rootTransform; }
  engine::Transform* RaycastTransform() const { return raycastTransform; }
  engine::Transform* AnimationTransform() const { return animatorTransform; }
  float Direction() const { return lastDirection; }
  float ColliderOffset() const { return colliderOffset; }

  // Faces direction: the drawn body's x scale becomes the base x scale times direction.
  void SetScaleX(float direction);
  // Stores the base scale; applied at once unless it is (1, 1, 1).
  void ConfigureScale(engine::Vector3 scale);
  void ConfigureCollider(const BoxColliderProperty& property);
  void ConfigureTeam(PlayerTeam team) { playerTeam = team; }
  // A point given relative to the facing, from the root.
  engine::Vector2 GetCorrectPosition(engine::Vector2 position) const;
  // Moves the root by offset at once, unless something of `layerMask` lies within 0.1 of the
  // point 0.7 above the ray origin.
  void InstantlyMove(engine::Vector3 offset);
  // Sets the root's physics layer; 0 stands for the fighter's normal layer (by team and
  // kind of copy), which an unknown team leaves unchanged.
  void ChangeLayer(bool isProxy, int layer);
};
