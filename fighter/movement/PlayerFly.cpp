/*
 * Keeps the fighter in the air with a physics step that sets its whole velocity and burns energy.
 * StartFly checks the form and the energy and prepares speed and body, DoFly registers the step,
 * and StopFlyInstantly undoes it all. The sideways direction is not stored here but read from
 * BasePlayerMovement at each step, so steering needs no call to this class.
 */
#include "fighter/movement/PlayerFly.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighter/LocalUpdate.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerRigidbodyController.h"

void PlayerFly::StartFly() {
  ::Player* p = _player.Get();
  PlayerAttributes* attributes = p ? p->Attributes() : nullptr;
  // Exactly 0.5 energy is not enough.
  if (!attributes || !attributes->CanFly() || p->Energy() <= kMinEnergy) return;
  BasePlayerMovement* movement = p->_movement.Get();
  if (movement && (p->buttonRightPressed || p->buttonLeftPressed)) movement->OnStop();
  attributes->SetFlySpeed();
  p->isFlying = true;
  if (PlayerRigidbodyController* body = p->_rigidbody.Get()) body->ConfigureFly(true);
  DoAnimation("J");
  DoFly();
}

void PlayerFly::DoFly() {
  ::Player* p = _player.Get();
  if (updateRegistred || !p) return;
  if (LocalUpdate* update = p->_update.Get()) update->RegisterFixedUpdate(this);
  updateRegistred = true;
}

void PlayerFly::DoFixedUpdate() {
  ::Player* p = _player.Get();
  PlayerAttributes* attributes = p ? p->Attributes() : nullptr;
  PlayerRigidbodyController* controller = p ? p->_rigidbody.Get() : nullptr;
  engine::Rigidbody2D* body = controller ? controller->RB() : nullptr;
  BasePlayerMovement* movement = p ? p->_movement.Get() : nullptr;
  if (!body || !attributes) return;
  const float direction = movement ? movement->MoveDirection() : 0;
  // Both axes are overwritten at each step, so the climb stays even; with no movement component it
  // goes straight up.
  body->SetVelocity({direction * attributes->MoveSpeed(), attributes->FlyUpSpeed()});
  PlayerEnergize* energize = p->_energize.Get();
  if (!energize) return;
  // The rate is per second: at a rate of 10 and a deltaTime of 0.02 a step costs 0.2.
  energize->IncreaseEnergy(-attributes->FlyEnergyRate() * gameObject()->world().time().deltaTime);
  // The test also catches a last step that burns more than is left; the reset then brings the
  // energy back to zero.
  if (energize->Energy() <= 0) {
    StopFly();
    energize->ResetEnergy();
  }
}

void PlayerFly::StopFlyInstantly() {
  ::Player* p = _player.Get();
  // Without clearing this, DoFly would take the step for registered and the next flight would not
  // move.
  updateRegistred = false;
  if (!p) return;
  p->isFlying = false;
  if (PlayerAttributes* attributes = p->Attributes()) attributes->ConfigureSpeed(false);
  if (PlayerRigidbodyController* body = p->_rigidbody.Get()) body->ConfigureFly(false);
  if (LocalUpdate* update = p->_update.Get()) update->DeRegisterFixedUpdate(this);
}

void PlayerFly::StopFly() {
  StopFlyInstantly();
  ::Player* p = _player.Get();
  if (!p) return;
  BasePlayerMovement* movement = p->_movement.Get();
  // A held direction brings its own animation, so the idle or fall one must not follow it.
  if (movement && movement->ResumeHeldDirection(p->isGrounded ? "R" : "J2")) return;
  DoAnimation(p->isGrounded ? "I" : "J2");
}

void PlayerFly::CheckNextAnimation(const std::string& animation) {
  ::Player* p = _player.Get();
  if (!animation.empty()) return DoAnimation(animation);
  DoAnimation(p && p->isFlying ? "F" : "I");
}

void PlayerFly::DoAnimation(const std::string& animation) {
  if (::Player* p = _player.Get()) p->DoAnimation(animation);
}
