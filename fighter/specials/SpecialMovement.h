#pragma once
// Moves a special object while the arena's dispatcher calls it: along its direction at its
// speed, on the object's own axes (its rotation applies, its scale does not). A trail always
// runs along its own +x.

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine
class SpecialAttributes;
struct SpecialInstantiateData;
struct SpecialProperty;

class SpecialMovement : public engine::Component, public IUpdate {
 public:
  engine::Ref<SpecialAttributes> _attributes;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Transform* objectTransform = nullptr;
  engine::Vector2 moveDirection;

  engine::Vector2 MoveDirection() const { return moveDirection; }
  void Configure(const SpecialInstantiateData& data, const SpecialProperty& property);
  void DoUpdate() override;
  // A reflected blast: back along x, and climbing.
  void RefletDirection() { moveDirection = {-moveDirection.x, 1}; }
};
