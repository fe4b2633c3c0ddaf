/*
 * Two paths share one jump count. A press spends a jump or, when none is left, starts flight; the
 * physics step compares the feet probe with its last answer and, on touching ground, sets the
 * count back to 0. `Configure` has to run first, because it enrols that step. A landing then reads
 * the fighter's flags in order of priority and hands control to the damage, guard, energy or
 * movement part.
 */
#include "fighter/movement/PlayerJump.h"

#include "engine/core/Transform.h"
#include "fighter/ArenaLinks.h"
#include "fighter/LocalUpdate.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/combat/PlayerCombat.h"
#include "fighter/combat/PlayerDamage.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/look/AnimationController.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerFly.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/movement/RaycastManager.h"
#include "fighter/setup/PlayerComponents.h"

bool JumpMotor::GroundCheck() const {
  if (!groundCheckInfo.groundCheckObj) return false;
  return RaycastManager::RaycastAtPosition2D(
      engine::Vector2(groundCheckInfo.groundCheckObj->position()),
      groundCheckInfo.groundCheckRadius, int(groundCheckInfo.groundLayer));
}

void PlayerJump::Configure() {
  Player* player = _player.Get();
  if (LocalUpdate* update = player ? player->_update.Get() : nullptr)
    update->RegisterFixedUpdate(this);
}

// With a maximum of 2, counts 0 and 1 pass and 2 fails. Without attributes the answer is false, so
// `Jump` turns to flight.
bool PlayerJump::AbleToJump() const {
  Player* player = _player.Get();
  PlayerAttributes* attributes = player ? player->Attributes() : nullptr;
  return attributes && attributes->JumpMax() > float(jumpCount);
}

void PlayerJump::Jump() {
  Player* player = _player.Get();
  if (!player) return;
  BasePlayerMovement* movement = player->_movement.Get();
  // A jump cuts a melee short and picks the held direction up again; right wins when both are
  // held.
  if (player->onCombat) {
    if (PlayerCombat* combat = player->_combat.Get()) combat->StopCombatImmediatly();
    if (movement && player->buttonRightPressed)
      movement->Move(1);
    else if (movement && player->buttonLeftPressed)
      movement->Move(-1);
  }
  if (!AbleToJump()) {
    if (PlayerFly* fly = player->_fly.Get()) fly->StartFly();
    return;
  }
  // The count still excludes this jump, since `Impulse` raises it last. A first jump made in the
  // air gets the sound and animation but no ground effect.
  if (jumpCount == 0) {
    if (CheckGrounded())
      if (PlayerEffect* effect = player->EffectManager()) effect->ExecutePlayerEffect(1, false);
    PlayFighterSound(3);
    DoAnimation("J");
  } else {
    PlayFighterSound(9);
    DoAnimation("J2");
  }
  Impulse();
}

void PlayerJump::ExecuteJump() {
  if (AbleToJump()) Impulse();
}

void PlayerJump::Impulse() {
  Player* player = _player.Get();
  PlayerAttributes* attributes = player ? player->Attributes() : nullptr;
  PlayerRigidbodyController* body = player ? player->_rigidbody.Get() : nullptr;
  if (!attributes || !body) return;
  player->isJump = true;
  // The vertical speed is replaced, not added to, so a jump during a fall rises at its full speed.
  // The index is the count before the increment: 0 for the first jump.
  body->UpdateYSpeed(attributes->GetJumpSpeed(jumpCount));
  // Landing may have left the body kinematic, and gravity would not pull it down again.
  body->Kinematic(false);
  ++jumpCount;
}

void PlayerJump::CancelJump() {
  Player* player = _player.Get();
  if (player && player->isFlying)
    if (PlayerFly* fly = player->_fly.Get()) fly->StopFly();
}

bool PlayerJump::CheckGrounded() {
  isGrounded = GroundCheck();
  return isGrounded;
}

void PlayerJump::CheckNextAnimation() {
  Player* player = _player.Get();
  PlayerComponents* components = player ? player->_components.Get() : nullptr;
  DoAnimation(components ? components->IdleAnimation() : "I");
}

void PlayerJump::DoAnimation(const std::string& animation) {
  Player* player = _player.Get();
  if (AnimationController* a = player ? player->Animation() : nullptr) a->SetAnimation(animation);
}

void PlayerJump::DoFixedUpdate() {
  Player* player = _player.Get();
  if (!player) return;
  groundCheck = GroundCheck();
  // `canJump` holds the previous answer, so standing still does not land again at each step. Both
  // start false: a fighter spawned in the air does nothing here until it touches ground.
  if (groundCheck == canJump) return;
  canJump = groundCheck;
  player->isGrounded = groundCheck;
  player->isJump = false;
  if (groundCheck) Land();
}

void PlayerJump::Land() {
  Player* player = _player.Get();
  // Reset before the early returns below, so a landing while hurt, fighting or dashing gives the
  // jumps back too.
  jumpCount = 0;
  if (PlayerEffect* effect = player->EffectManager()) effect->ExecutePlayerEffect(0, false);
  PlayerRigidbodyController* body = player->_rigidbody.Get();
  auto freeze = [body] {
    if (!body) return;
    body->Kinematic(true);
    body->ResetVelocity();
  };
  if (player->onDamageEffect) {
    if (PlayerDamage* damage = player->_damage.Get()) damage->OnDamageFloor();
    freeze();
    return;
  }
  if (player->onCombat) return;
  if (player->onDash || player->onSpecial || player->onTransformation) {
    // Of these three states, only a transformation stops the body; a dash or special keeps its
    // motion.
    if (player->onTransformation) freeze();
    return;
  }
  if (player->isFlying)
    if (PlayerFly* fly = player->_fly.Get()) fly->StopFlyInstantly();
  BasePlayerMovement* movement = player->_movement.Get();
  // The first match wins: guard, energy, right, left. With none held the body is frozen and idles.
  if (player->defensePressed) {
    if (PlayerDefense* defense = player->_defense.Get()) defense->Defense();
  } else if (player->buttonEnergyPressed) {
    if (PlayerEnergize* energize = player->_energize.Get()) energize->Energize();
  } else if (player->buttonRightPressed && movement) {
    movement->Move(1);
    movement->CheckNextAnimation("R");
  } else if (player->buttonLeftPressed && movement) {
    movement->Move(-1);
    movement->CheckNextAnimation("R");
  } else {
    freeze();
    CheckNextAnimation();
  }
}
