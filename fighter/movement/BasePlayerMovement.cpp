/*
 * Turns a held direction into horizontal velocity, along with the fighter's facing, body mode and
 * animation. Move applies the direction and registers for LocalUpdate's fixed updates,
 * DoFixedUpdate writes the velocity from moveDirection, and StopMove undoes both. The flag
 * updateRegistred ties these together: it must be true only while the registration stands.
 */
#include "fighter/movement/BasePlayerMovement.h"

#include "engine/physics/Rigidbody2D.h"
#include "fighter/LocalUpdate.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/look/AnimationController.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/sync/RPCS.h"

void BasePlayerMovement::Move(float direction) {
  OnMove(direction);
  Player* player = _player.Get();
  // A change of direction while moving has been applied by OnMove already and must not register
  // twice.
  if (updateRegistred || !player) return;
  if (LocalUpdate* update = player->_update.Get()) {
    update->RegisterFixedUpdate(this);
    // Set only once registered, so a Move made without a LocalUpdate tries again next time.
    updateRegistred = true;
  }
}

void BasePlayerMovement::OnMove(float direction) {
  moveDirection = direction;
  Player* player = _player.Get();
  if (!player) return;
  if (RPCS* rpcs = player->RPCs()) rpcs->UpdateTransformScale(direction);
  if (PlayerTransformController* controller = player->TransformController())
    controller->SetScaleX(direction);
  // OnStop may have left the body kinematic on the ground, so moving makes it dynamic again.
  if (PlayerRigidbodyController* body = player->_rigidbody.Get()) body->Kinematic(false);
}

void BasePlayerMovement::StopMove() {
  moveDirection = 0;
  OnStop();
}

void BasePlayerMovement::OnStop() {
  Player* player = _player.Get();
  if (!player) return;
  if (LocalUpdate* update = player->_update.Get()) update->DeRegisterFixedUpdate(this);
  updateRegistred = false;
  PlayerRigidbodyController* body = player->_rigidbody.Get();
  if (!body) return;
  // In the air only x is cleared, so a jump or fall goes on; on the ground the body is also made
  // kinematic and stopped fully.
  body->ResetVelocityX();
  if (player->isGrounded) {
    body->Kinematic(true);
    body->ResetVelocity();
  }
}

void BasePlayerMovement::CheckNextAnimation(const std::string& animation) {
  Player* player = _player.Get();
  if (!player) return;
  std::string next = animation;
  if (next.empty()) {
    PlayerComponents* components = player->_components.Get();
    // Flying is tested first, so it wins even when isGrounded is set.
    next = player->isFlying     ? "J"
           : player->isGrounded ? (components ? components->IdleAnimation() : std::string("I"))
                                : "J2";
  }
  DoAnimation(next);
}

bool BasePlayerMovement::ResumeHeldDirection(const std::string& animation) {
  Player* player = _player.Get();
  if (!player || !(player->buttonRightPressed || player->buttonLeftPressed)) return false;
  // Right wins when both buttons are held.
  Move(player->buttonRightPressed ? 1.f : -1.f);
  // An empty name plays nothing here, whereas CheckNextAnimation itself would pick one from the
  // fighter's state.
  if (!animation.empty()) CheckNextAnimation(animation);
  return true;
}

void BasePlayerMovement::DoAnimation(const std::string& animation) {
  Player* player = _player.Get();
  if (AnimationController* a = player ? player->Animation() : nullptr) a->SetAnimation(animation);
}

void BasePlayerMovement::DoFixedUpdate() {
  Player* player = _player.Get();
  PlayerRigidbodyController* body = player ? player->_rigidbody.Get() : nullptr;
  PlayerAttributes* attributes = player ? player->Attributes() : nullptr;
  engine::Rigidbody2D* rb = body ? body->RB() : nullptr;
  if (!rb || !attributes) return;
  // Keeps y, so gravity and jumps are undisturbed: direction -1 at speed 3 while falling at -2
  // gives (-3, -2). The speed is read each step, so changes apply at once.
  rb->SetVelocity({moveDirection * attributes->MoveSpeed(), rb->velocity().y});
}
