/*
 * Runs the dash as a physics step bounded by a timed routine. ConfigureDash opens the double-tap
 * window by setting canDash on the Player; Dash closes it, sets onDash, switches speed and body
 * over and starts both the step and the timer. The dash ends through OnFinishDash when the time is
 * up, or through StopDashInstantly when another action cuts it short. Both go through StopDash,
 * which only puts state back and so may run twice in a row.
 */
#include "fighter/movement/PlayerDash.h"

#include "data/Movement.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighter/ArenaLinks.h"
#include "fighter/LocalUpdate.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerFly.h"
#include "fighter/movement/PlayerRigidbodyController.h"

namespace {
// Names the timer routine so that it can be cancelled.
constexpr const char* kFinishDash = "FinishDash";
// Player effects of the dash: dust at the start, a puff at the turn.
constexpr int kDustEffect = 3;
constexpr int kTurnEffect = 4;
constexpr int kDashSound = 12;
}  // namespace

bool PlayerDash::OnAir() const {
  ::Player* p = _player.Get();
  PlayerAttributes* attributes = p ? p->Attributes() : nullptr;
  const ::DashProperty* dash = attributes ? attributes->DashProperty() : nullptr;
  return dash && dash->OnAir();
}

void PlayerDash::ConfigureDash() {
  ::Player* p = _player.Get();
  if (!p || p->onDash) return;
  // The callback is set up once, at first use. It holds a Ref and not a bare this, so a window
  // that closes after the component is gone does nothing.
  if (!cooldown.Initialized()) {
    engine::Ref<PlayerDash> self(this);
    cooldown.Configure([self] {
      if (PlayerDash* d = self.Get()) d->OnFinishCooldown();
    });
  }
  p->canDash = true;
  if (LocalUpdate* update = p->_update.Get()) update->AddCooldown(&cooldown);
}

// No second tap came in time, so the next one counts as a first tap again.
void PlayerDash::OnFinishCooldown() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->canDash = false;
  if (LocalUpdate* update = p->_update.Get()) update->RemoveCooldown(&cooldown);
}

void PlayerDash::Dash(int direction) {
  ::Player* p = _player.Get();
  if (!p) return;
  moveDirection = float(direction);
  p->onDash = true;
  p->canDash = false;
  cooldown.Reset();
  // Flight has to end before the dash sets itself up: StopFlyInstantly resets the move speed and
  // the body's fly mode, and would undo the dash's own settings if it ran later.
  if (p->isFlying)
    if (PlayerFly* fly = p->_fly.Get()) fly->StopFlyInstantly();
  PlayerRigidbodyController* body = p->_rigidbody.Get();
  PlayerEffect* effect = p->EffectManager();
  if (p->isGrounded) {
    if (effect) effect->ExecutePlayerEffect(kDustEffect, false);
  } else if (OnAir()) {
    if (body) body->ConfigureFly(true);
    if (effect) effect->DashEffect();
  }
  if (PlayerAttributes* attributes = p->Attributes()) attributes->ConfigureDashSpeed(true);
  if (body) {
    body->Kinematic(false);
    // The step keeps the vertical velocity, so an earlier fall or rise would otherwise carry on
    // into the dash.
    body->ResetVelocity();
  }
  if (LocalUpdate* update = p->_update.Get()) update->RegisterFixedUpdate(this);
  // A timer left from an earlier dash would cut this one short.
  StopRoutine(kFinishDash);
  StartRoutine(FinishDash(this), kFinishDash);
  DoAnimation("DA");
  PlayFighterSound(kDashSound);
}

engine::Routine PlayerDash::FinishDash(engine::Ref<PlayerDash> self) {
  ::Player* p = self->_player.Get();
  PlayerAttributes* attributes = p ? p->Attributes() : nullptr;
  // The time is read once, before the wait. Afterwards the component is looked up again, since it
  // may be gone by then.
  co_await engine::WaitForSeconds{attributes ? attributes->DashTime() : 0.f};
  if (PlayerDash* d = self.Get()) d->OnFinishDash(true);
}

void PlayerDash::DoFixedUpdate() {
  ::Player* p = _player.Get();
  PlayerAttributes* attributes = p ? p->Attributes() : nullptr;
  PlayerRigidbodyController* controller = p ? p->_rigidbody.Get() : nullptr;
  engine::Rigidbody2D* body = controller ? controller->RB() : nullptr;
  if (!body || !attributes) return;
  // Only the horizontal speed is forced; the vertical one is left to physics, so a dash without
  // level flight still falls.
  body->SetVelocity({moveDirection * attributes->MoveSpeed(), body->velocity().y});
}

void PlayerDash::ReverseDirection(int direction) {
  ::Player* p = _player.Get();
  if (!p || p->onDashReverse) return;
  p->onDashReverse = true;
  // The running step picks the new sign up at its next call.
  moveDirection = float(direction);
  DoAnimation("DB");
  PlayFighterSound(kDashSound);
  PlayerEffect* effect = p->EffectManager();
  if (!effect) return;
  effect->FinishDashEffect();
  if (p->isGrounded) effect->ExecutePlayerEffect(kTurnEffect, false);
}

void PlayerDash::StopDash() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->onDash = false;
  PlayerRigidbodyController* body = p->_rigidbody.Get();
  if (OnAir() && body) body->ConfigureFly(false);
  if (PlayerAttributes* attributes = p->Attributes()) attributes->ConfigureDashSpeed(false);
  if (LocalUpdate* update = p->_update.Get()) update->DeRegisterFixedUpdate(this);
  if (body) body->ResetVelocityX();
  p->onDashReverse = false;
  if (PlayerEffect* effect = p->EffectManager()) effect->FinishDashEffect();
}

// With useCallback a held direction is resumed. Without it the caller starts its own action at
// once, and overrideAnimation has no effect.
void PlayerDash::StopDashInstantly(bool overrideAnimation, bool useCallback) {
  StopRoutine(kFinishDash);
  StopDash();
  if (useCallback) OnFinishDash(overrideAnimation);
}

void PlayerDash::OnFinishDash(bool overrideAnimation) {
  StopDash();
  ::Player* p = _player.Get();
  if (!p) return;
  const char* air = p->isGrounded ? "R" : "J2";
  BasePlayerMovement* movement = p->_movement.Get();
  // An empty name resumes the movement without an animation, leaving that to the caller. The early
  // return keeps the idle or fall animation from replacing the run.
  if (movement && movement->ResumeHeldDirection(overrideAnimation ? air : "")) return;
  if (!overrideAnimation) return;
  if (p->isGrounded)
    p->DoIdleAnimation();
  else
    DoAnimation("J2");
}

void PlayerDash::DoAnimation(const std::string& animation) {
  if (::Player* p = _player.Get()) p->DoAnimation(animation);
}
