/*
 * Carries a condition from the hit to its end. `SetCondition` admits it and lets the property call
 * back into `OnParalise` or `OnBurn`, which act at once and start a named routine for the rest;
 * both end in `FinishCondition`, which opens the fighter to the next one. Paralysis is held by
 * `paralised` on the player and burn by `burning_` here, while `onSpecialCondition` covers either.
 * Damage goes through `PlayerLife`, credited to the stored attacker or, for continuous damage, to
 * the fighter itself.
 */
#include "fighter/combat/PlayerSpecialCondition.h"

#include "engine/core/GameObject.h"
#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/combat/ComboUIManager.h"
#include "fighter/combat/PlayerCombat.h"
#include "fighter/combat/PlayerDamage.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerDash.h"
#include "fighter/movement/PlayerFly.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/setup/PlayerComponents.h"

namespace {
constexpr const char* kDisableParalise = "DisableParaliseCondition";
constexpr const char* kTakeBurnDamage = "TakeBurnDamage";
constexpr const char* kTakeContinuousDamage = "TakeContinuousDamage";
constexpr int kRecoilEffect = 5;
}  // namespace

void PlayerSpecialCondition::SetCondition(const BaseSpecialConditionProperty& property,
                                          int attacker) {
  ::Player* p = _player.Get();
  if (!p || p->onSpecialCondition) return;
  if (p->onTransformation) {
    if (ComboUIManager* text = arenalinks::ComboText()) text->OnRecoil();
    if (PlayerEffect* effect = p->EffectManager()) effect->ExecutePlayerEffect(kRecoilEffect, true);
    return;
  }
  if (p->onCombat)
    if (PlayerCombat* combat = p->_combat.Get()) combat->StopCombatImmediatly();
  // The attacker and the flag are set before the condition runs: a burn deals its first damage
  // inside that call and needs the killer's id, and a death there must find the condition marked,
  // or `OnDeath` would return without stopping its routines.
  proxyNetworkId = attacker;
  p->onSpecialCondition = true;
  property.DoCondition(*this);
  // A condition with nothing that lasts (poison, a record of no kind) leaves the fighter open
  // to the next one.
  if (!p->paralised && !burning_) FinishCondition();
  if (p->isEnergizing) {
    if (PlayerEnergize* energize = p->_energize.Get()) energize->StopEnergize();
  } else if (p->isDefending) {
    if (PlayerDefense* defense = p->_defense.Get()) defense->ResetDefense();
  }
  if (p->onDamage)
    if (PlayerDamage* damage = p->_damage.Get()) damage->ExternalReset();
  if (property.effect.showMessage)
    if (ComboUIManager* text = arenalinks::ComboText()) text->SetMessage(property.effect.message);
}

void PlayerSpecialCondition::OnParalise(bool enable, const ParaliseConditionProperty* property) {
  ::Player* p = _player.Get();
  if (!p) return;
  PlayerRigidbodyController* body = p->_rigidbody.Get();
  if (!enable) {
    StopParaliseImmediately();
    // Only the airborne branch below alters the body, so only a fighter still off the ground gets
    // gravity and physics back.
    if (!p->isGrounded && body) {
      body->SetGravity(arenalinks::Gravity());
      body->Kinematic(false);
    }
    if (BasePlayerMovement* movement = p->_movement.Get()) movement->ResumeHeldDirection();
    return;
  }
  if (p->onDash) {
    if (PlayerDash* dash = p->_dash.Get()) dash->StopDashInstantly(true, false);
  } else if (BasePlayerMovement* movement = p->_movement.Get()) {
    movement->StopMove();
  }
  // A flight stops too: left running, it would carry the frozen fighter on.
  if (p->isFlying)
    if (PlayerFly* fly = p->_fly.Get()) fly->StopFlyInstantly();
  if (p->isGrounded) {
    p->DoIdleAnimation();
  } else {
    if (body) {
      // Velocity and gravity are cleared as well, so that the fighter hangs still instead of
      // keeping the fall or the jump it was caught in.
      body->Kinematic(true);
      body->ResetVelocity();
      body->SetGravity(0);
    }
    p->DoAnimation("J");
  }
  p->paralised = true;
  const float seconds = property ? property->Time() : 1.f;
  if (property && property->effect.effect)
    if (PlayerEffect* effect = p->EffectManager())
      effect->DoSpecialConditionEffect(*property->effect.effect);
  // A repeated paralysis restarts the clock: 2 s begun at 0 and again at 1.5 ends at 3.5, where
  // the old timer would have freed the fighter at 2.
  StopRoutine(kDisableParalise);
  StartRoutine(DisableParaliseCondition(this, seconds), kDisableParalise);
}

engine::Routine PlayerSpecialCondition::DisableParaliseCondition(
    engine::Ref<PlayerSpecialCondition> self, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (PlayerSpecialCondition* c = self.Get()) c->OnParalise(false, nullptr);
}

void PlayerSpecialCondition::StopParaliseImmediately() {
  ::Player* p = _player.Get();
  if (p) {
    p->paralised = false;
    if (PlayerEffect* effect = p->EffectManager()) effect->FinishSpecialConditionEffect();
  }
  FinishCondition();
}

void PlayerSpecialCondition::FinishCondition() {
  if (::Player* p = _player.Get()) p->onSpecialCondition = false;
  damageStep = 0;
  burning_ = false;
}

void PlayerSpecialCondition::OnBurn(bool enable, const BurnConditionProperty* property) {
  if (!enable || !property) {
    FinishCondition();
    return;
  }
  StopRoutine(kTakeBurnDamage);
  burning_ = true;
  // The routine starts before the first damage, so a death caused by that damage finds it in place
  // and can stop it.
  StartRoutine(TakeBurnDamage(this, *property), kTakeBurnDamage);
  DoBurnDamage(*property);
}

engine::Routine PlayerSpecialCondition::TakeBurnDamage(engine::Ref<PlayerSpecialCondition> self,
                                                       BurnConditionProperty burn) {
  for (;;) {
    co_await engine::WaitForSeconds{burn.frequency};
    PlayerSpecialCondition* c = self.Get();
    ::Player* p = c ? c->_player.Get() : nullptr;
    if (!p || p->isDead) co_return;
    c->DoBurnDamage(burn);
    ++c->damageStep;
    // The hit in `OnBurn` is not counted. With `steps` 3 and `frequency` 0.5, hits fall at 0, 0.5,
    // 1 and 1.5 s, and the last brings the count to 3 and ends the burn. The test comes after the
    // damage, so even `steps` 0 gives one delayed hit.
    if (!(burn.steps > float(c->damageStep))) {
      c->FinishCondition();
      co_return;
    }
  }
}

void PlayerSpecialCondition::DoBurnDamage(const BurnConditionProperty& property) {
  ::Player* p = _player.Get();
  if (!p) return;
  if (property.effect.effect)
    if (PlayerEffect* effect = p->EffectManager())
      effect->DoSpecialConditionEffect(*property.effect.effect);
  DoDamage(property.damage);
}

void PlayerSpecialCondition::DoDamage(float damage) {
  ::Player* p = _player.Get();
  if (PlayerLife* life = p ? p->Life() : nullptr) life->DoDamage(damage, proxyNetworkId);
}

void PlayerSpecialCondition::DoSelfDamage(float damage) {
  ::Player* p = _player.Get();
  PlayerComponents* components = p ? p->_components.Get() : nullptr;
  if (PlayerLife* life = p ? p->Life() : nullptr)
    life->DoDamage(damage, components ? components->ownerID : 0);
}

void PlayerSpecialCondition::SetContinuousDamage(bool enable, float frequency, float factor) {
  // Stopping first means a new call replaces the running damage instead of adding a second loop.
  StopRoutine(kTakeContinuousDamage);
  if (!enable) return;
  StartRoutine(TakeContinuousDamage(this, frequency, factor), kTakeContinuousDamage);
  DoSelfDamage(factor);
}

engine::Routine PlayerSpecialCondition::TakeContinuousDamage(
    engine::Ref<PlayerSpecialCondition> self, float frequency, float factor) {
  for (;;) {
    co_await engine::WaitForSeconds{frequency};
    PlayerSpecialCondition* c = self.Get();
    ::Player* p = c ? c->_player.Get() : nullptr;
    // This check ends the loop even when `OnDeath` returned early because no condition was active.
    if (!p || p->isDead) co_return;
    c->DoSelfDamage(factor);
  }
}

void PlayerSpecialCondition::StopAllConditions() {
  ::Player* p = _player.Get();
  if (p && p->paralised) OnParalise(false, nullptr);
  StopRoutine(kTakeBurnDamage);
  // A timer left behind would still call `OnParalise(false)` later, and its `FinishCondition`
  // would clear a burn begun meanwhile and reset its step count.
  StopRoutine(kDisableParalise);
  FinishCondition();
}

void PlayerSpecialCondition::OnDeath() {
  ::Player* p = _player.Get();
  if (!p || !p->onSpecialCondition) return;
  // Clears the flag and the effect without going through `OnParalise(false)`, which would resume a
  // held direction on a dead fighter.
  if (p->paralised) StopParaliseImmediately();
  StopRoutine(kTakeBurnDamage);
  StopRoutine(kDisableParalise);
  StopRoutine(kTakeContinuousDamage);
  p->onSpecialCondition = false;
  burning_ = false;
}
