/*
 * Chooses the landing point first and moves the fighter later. Both entry points raise
 * `onTeleport`, test the way with rays and start a delayed routine that sets the position, passes
 * it to `RPCS` and calls `OnFinishTeleport`. A refused teleport calls the same ending at once, so
 * the flag and the layer are put back either way. The ending then resumes a held direction or the
 * guard, or lets the fighter idle.
 */
#include "fighter/movement/PlayerTeleport.h"

#include "data/Movement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fighter/FighterEnums.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerJump.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/movement/RaycastManager.h"
#include "fighter/sync/RPCS.h"

using engine::Vector2;

namespace {
// Anything this close to a landing point takes it.
constexpr float kTaken = 0.025f;
// A wall's top is free when nothing lies within this of the point just above it.
constexpr float kTopClearance = 0.1f, kTopProbe = 0.25f, kTopLanding = 0.15f;
constexpr float kShortOfWall = 0.5f;

bool IsFighter(const std::string& tag) {
  return tag == "Proxy" || tag == "team 1" || tag == "team 2";
}
}  // namespace

// Without a controller or its ray transform, rays start from this object's own position.
Vector2 PlayerTeleport::RayOrigin() const {
  ::Player* p = _player.Get();
  PlayerTransformController* controller = p ? p->TransformController() : nullptr;
  engine::Transform* origin = controller ? controller->RaycastTransform() : nullptr;
  return Vector2((origin ? origin : transform())->position());
}

// Runs at the start of a guard teleport and in each ending, a refused one included.
void PlayerTeleport::Effect() {
  ::Player* p = _player.Get();
  PlayerAttributes* attributes = p ? p->Attributes() : nullptr;
  const TeleportProperty* teleport = attributes ? attributes->TeleportProperty() : nullptr;
  if (!teleport || !teleport->useEffect) return;
  if (PlayerEffect* effect = p->EffectManager())
    effect->ExecutePlayerEffect(teleport->effectIndex, false);
  if (RPCS* rpcs = p->RPCs()) rpcs->RequestTeleportEffect();
}

bool PlayerTeleport::Teleport(float direction) {
  ::Player* p = _player.Get();
  if (!p) return false;
  p->onTeleport = true;
  PlayerTransformController* controller = p->TransformController();
  if (controller) controller->ChangeLayer(false, FighterLayer::kTeleporting);
  const Vector2 origin = RayOrigin();
  const Vector2 from{origin.x + raycastOffset.x * direction, origin.y};
  const Vector2 root(p->transform()->position());
  // The default target for open ground keeps the fighter's height: from x 4 with direction -1 and
  // range 1.5 it is 2.5.
  Vector2 target{root.x + range * direction, root.y};
  if (auto hit = RaycastManager::VerticalRaycast(from, {direction, 0}, distance, int(mask))) {
    if (IsFighter(hit->Tag())) {
      // Measured from the ray origin, not the feet, so both the test and the landing are at the
      // ray's height.
      target = {origin.x + range * direction, origin.y};
      if (RaycastManager::RaycastAtPosition2D(target, kTaken)) {
        OnFinishTeleport();
        return false;
      }
    } else {
      // The first ray gave only a tag, so a second one finds the wall's face. The ray down then
      // starts `offsetX` past that face to find the top.
      const RayPoint wall = RaycastManager::GetHitPosition(from, direction);
      const RayPoint top =
          wall.hit ? RaycastManager::GetVerticalPos(wall.point, offsetX, direction) : RayPoint{};
      if (!wall.hit) {
        OnFinishTeleport();
        return false;
      }
      // With the face at x 5, direction 1 and a free top at y 2, the fighter lands at (5.3, 2.15);
      // with the top taken, at x 4.5 and its own height. The probe circle's lowest point is 0.15
      // above the top, so the wall itself does not count as an obstacle.
      if (!top.hit ||
          RaycastManager::RaycastAtPosition2D(top.point + Vector2{0, kTopProbe}, kTopClearance))
        target = {wall.point.x - kShortOfWall * direction, root.y};
      else
        target = {top.point.x, top.point.y + kTopLanding};
    }
  }
  // Started after the last refusal, so a cancelled teleport does not play the animation.
  DoAnimation("T");
  Effect();
  StartRoutine(DoTeleport(this, target), "DoTeleport");
  return true;
}

// The ray is `range` long here, not `distance`, and starts at the origin without `raycastOffset`.
// The fighter's layer is left alone until the ending.
void PlayerTeleport::DamageTeleport(float direction) {
  ::Player* p = _player.Get();
  if (!p) return;
  p->onTeleport = true;
  if (BasePlayerMovement* movement = p->_movement.Get()) movement->StopMove();
  const Vector2 origin = RayOrigin();
  const Vector2 target{origin.x + range * direction, origin.y};
  const bool blocked =
      RaycastManager::VerticalRaycast(origin, {direction, 0}, range, int(mask)).has_value();
  if (blocked || RaycastManager::RaycastAtPosition2D(target, kTaken)) return OnFinishTeleport();
  StartRoutine(DoTeleport(this, target), "DoTeleport");
}

engine::Routine PlayerTeleport::DoTeleport(engine::Ref<PlayerTeleport> self, Vector2 toPosition) {
  co_await engine::WaitForSeconds{kDelay};
  // The reference is looked up again after the wait, because the component may be gone by then.
  if (PlayerTeleport* t = self.Get()) t->TeleportToPosition(toPosition);
}

void PlayerTeleport::TeleportToPosition(Vector2 position) {
  ::Player* p = _player.Get();
  if (!p) return;
  p->transform()->SetPosition({position.x, position.y, 0});
  if (RPCS* rpcs = p->RPCs()) rpcs->TeleportToPosition(position);
  OnFinishTeleport();
}

void PlayerTeleport::OnFinishTeleport() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->onTeleport = false;
  if (PlayerTransformController* controller = p->TransformController())
    controller->ChangeLayer(false, 0);
  Effect();
  BasePlayerMovement* movement = p->_movement.Get();
  if (movement && movement->ResumeHeldDirection()) return;
  PlayerJump* jump = p->_jump.Get();
  if (p->defensePressed && jump && jump->GroundCheck()) {
    if (PlayerDefense* defense = p->_defense.Get()) defense->Defense();
    return;
  }
  // In the air the body must be dynamic, or the fighter would hang where it arrived.
  if (jump && !jump->CheckGrounded())
    if (PlayerRigidbodyController* body = p->_rigidbody.Get()) body->Kinematic(false);
  p->DoIdleAnimation();
}

void PlayerTeleport::DoAnimation(const std::string& animation) {
  if (::Player* p = _player.Get()) p->DoAnimation(animation);
}
