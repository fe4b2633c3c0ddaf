#pragma once
// The contact rules of a special object's head, with its trigger. A shot ignores its own
// shooter (any collider of the shooter's body) and its shooter's other shots; one with
// `triggerOff` ignores everything, one with `ignoreGround` the ground. A blast ends on any
// special of another shooter, which itself passes on; two blasts of different shooters end
// each other. A fighter ends the shot with a hit; a defender facing a blast reflects it. Any
// other object (a wall, the ground) ends it.
//
// Whether a fighter takes damage is decided by that fighter's own hit detector.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine
class SpecialConfiguration;
class SpecialComponents;
class PlayerNetworkSync;

class SpecialColliderDetector : public engine::Component {
 public:
  engine::Transform* objectTransform = nullptr;
  engine::Ref<SpecialConfiguration> specialConfiguration;
  bool hitPlayer = false;
  engine::Ref<PlayerNetworkSync> targetAcess;
  engine::Ref<SpecialComponents> hitComponent;

  void Configure(int /*type*/, SpecialConfiguration* configuration) {
    specialConfiguration = configuration;
  }
  void Disable(engine::Vector2 hitPosition, bool hitPlayer);

  void OnTriggerEnter2D(engine::Collider2D& hit) override;

 private:
  engine::Vector2 Position() const;
};
