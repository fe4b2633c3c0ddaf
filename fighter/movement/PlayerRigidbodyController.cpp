/*
 * Forwards each request to the physics body in `rb`, and does nothing while that reference is
 * empty. The two force methods also read the fighter's facing to turn a strength into a direction.
 * Both make the body dynamic first, since a kinematic one does not respond to forces.
 */
#include "fighter/movement/PlayerRigidbodyController.h"

#include "data/Specials.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighter/Player.h"
#include "fighter/PlayerTransformController.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"

using engine::Rigidbody2D;
using engine::Vector2;

namespace {
// Falls back to 1 without a controller, so a force still has a side.
float Facing(const engine::Ref<Player>& player) {
  Player* p = player.Get();
  PlayerTransformController* controller = p ? p->TransformController() : nullptr;
  return controller ? controller->Direction() : 1.f;
}
}  // namespace

void PlayerRigidbodyController::Kinematic(bool arg) {
  if (Rigidbody2D* body = rb.Get()) body->SetKinematic(arg);
}

void PlayerRigidbodyController::ResetVelocity() {
  if (Rigidbody2D* body = rb.Get()) body->SetVelocity({0, 0});
}

void PlayerRigidbodyController::ResetVelocityX() {
  if (Rigidbody2D* body = rb.Get()) body->SetVelocity({0, body->velocity().y});
}

void PlayerRigidbodyController::UpdateYSpeed(float speed) {
  if (Rigidbody2D* body = rb.Get()) body->SetVelocity({body->velocity().x, speed});
}

void PlayerRigidbodyController::SetGravity(float gravity) {
  if (Rigidbody2D* body = rb.Get()) body->SetGravityScale(gravity);
}

void PlayerRigidbodyController::ConfigureDrag(float value) {
  if (Rigidbody2D* body = rb.Get()) body->SetDrag(value);
}

void PlayerRigidbodyController::ConfigureFly(bool enable) {
  if (enable) {
    SetGravity(0);
    ConfigureDrag(10);
    return;
  }
  ArenaComponents* arena = ArenaComponents::Get();
  ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr;
  // Without an arena the scale is 1, so a fighter leaving flight still falls.
  SetGravity(config ? config->GetGravity() : 1.f);
  ConfigureDrag(0);
}

void PlayerRigidbodyController::AddForce(const PlayerDamageConfiguration& config) {
  Rigidbody2D* body = rb.Get();
  if (!body) return;
  body->SetKinematic(false);
  // Old motion is wiped so that the knock-back does not depend on how the fighter was moving.
  body->SetVelocity({0, 0});
  // Offset (1, 0.5) with force 4 gives (-4, 2) at facing 1 and (4, 2) at facing -1; the vertical
  // part ignores the facing.
  Vector2 force = Vector2{-config.offset.x * Facing(_player), config.offset.y} * config.force;
  body->AddForce(force, config.forceMode == DamageForceMode::Impulse ? engine::ForceMode2D::Impulse
                                                                     : engine::ForceMode2D::Force);
}

// Unlike `AddForce`, this keeps the current velocity and adds to it.
void PlayerRigidbodyController::AddHorizontalForce(float force) {
  Rigidbody2D* body = rb.Get();
  if (!body) return;
  body->SetKinematic(false);
  body->AddForce({Facing(_player) * force, 0}, engine::ForceMode2D::Impulse);
}
