/*
 * Plays the victim's side of a hit and decides when the fighter may act again. Both Damage
 * overloads end in the same reaction, which either waits out a fixed cooldown or throws the
 * fighter. A throw opens a timed window, after which a held jump recovers in the air through
 * Recompose and OnRecompose; OnDamageFloor ends it after a short delay instead. Each of these
 * waits is a named routine, and a new hit cancels those that would release the fighter too early.
 */
#include "fighter/combat/PlayerDamage.h"

#include "data/Movement.h"
#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/combat/PlayerCombat.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerFly.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/movement/PlayerTeleport.h"
#include "fighter/specials/BasePlayerSpecial.h"

namespace {
// Starting and stopping a wait must use the same name, since StopRoutine finds the routine by it.
constexpr const char* kResetDamageStatus = "ResetDamageStatus";
constexpr const char* kDamageRecomposeCooldown = "DamageRecomposeCooldown";
constexpr const char* kRecomposeCooldown = "RecomposeCooldown";
constexpr const char* kFloorDamage = "PlayerDamage";
// Energy an air recovery pays to teleport back to where the knock-back began.
constexpr float kRecomposeTeleportCost = 2;
}  // namespace

// Finds the reaction by the step's animation hash in this fighter's own attributes. Melee and a
// running special are ended even when no step is found.
void PlayerDamage::Damage(const std::string& animationHash) {
  ::Player* p = _player.Get();
  if (!p) return;
  PlayerAttributes* attributes = p->Attributes();
  const ComboProperty* step = attributes ? attributes->GetComboData(animationHash) : nullptr;
  if (PlayerCombat* combat = p->_combat.Get()) combat->ForceFinishMelee();
  if (p->onSpecial)
    if (BasePlayerSpecial* special = p->Special()) special->DisableOnMovement();
  if (!step) {
    p->onDamage = false;
    return;
  }
  Damage(step->damageProperty);
}

void PlayerDamage::Damage(const DamageProperty& property) {
  ::Player* p = _player.Get();
  if (!p) return;
  PlayerAttributes* attributes = p->Attributes();
  // Leaves before any state changes, so a fighter that ignores throws keeps its combo, movement
  // and animation.
  if (attributes && attributes->IgnoreThrown()) return;
  // A floor reset still waiting from an earlier throw would otherwise clear the new hit's flags
  // after at most 0.3 s.
  StopResetFloor();
  if (p->onCombat)
    if (PlayerCombat* combat = p->_combat.Get()) combat->StopCombatImmediatly();
  p->StopMoving();
  if (p->isEnergizing)
    if (PlayerEnergize* energize = p->_energize.Get()) energize->StopEnergize();
  p->onDamage = true;
  p->DoAnimation(property.animationHash);
  if (BasePlayerMovement* movement = p->_movement.Get()) movement->StopMove();
  // Has to be stored before the reset routine starts, which takes its waiting time from this
  // field.
  damageCooldown = property.config.damageCooldown;
  // Example: after a 0.5 s hit, a second one 0.4 s later would be released after 0.1 s if the
  // first timer kept running. A throw starts no such timer.
  StopRoutine(kResetDamageStatus);
  if (property.useEffect)
    DoDamageEffect(property);
  else
    StartResetDamageStatus();
}

void PlayerDamage::StartResetDamageStatus() {
  StartRoutine(ResetDamageStatus(this), kResetDamageStatus);
}

engine::Routine PlayerDamage::ResetDamageStatus(engine::Ref<PlayerDamage> self) {
  co_await engine::WaitForSeconds{self->damageCooldown};
  if (PlayerDamage* d = self.Get()) {
    d->ResetDamage();
    d->ResumeHeldButtons();
  }
}

// Picks up what the player still holds, in order of priority: defence, then a direction, then
// idle. Held defence returns at once, so no movement starts under it.
void PlayerDamage::ResumeHeldButtons() {
  ::Player* p = _player.Get();
  if (!p) return;
  if (p->defensePressed) {
    if (PlayerDefense* defense = p->_defense.Get()) defense->Defense();
    return;
  }
  BasePlayerMovement* movement = p->_movement.Get();
  if (movement && movement->ResumeHeldDirection()) return;
  p->DoIdleAnimation();
}

void PlayerDamage::DoDamageEffect(const DamageProperty& property) {
  ::Player* p = _player.Get();
  if (!p) return;
  PlayerRigidbodyController* body = p->_rigidbody.Get();
  // Earlier motion is cleared before the force is added, so it neither strengthens nor weakens the
  // throw.
  if (body && p->onDamage) body->ResetVelocity();
  if (body && p->paralised) body->SetGravity(arenalinks::Gravity());
  if (body) body->AddForce(property.config);
  p->onDamageEffect = true;
  // The start of the throw, kept as the target of the teleport in OnRecompose.
  damagePos = engine::Vector2(p->transform()->position());
  KillRecomposeCooldown();
  StartRoutine(DamageRecomposeCooldown(this), kDamageRecomposeCooldown);
}

// The flag is raised by the routine itself and marks a window that is still waiting.
void PlayerDamage::KillRecomposeCooldown() {
  if (recomposeCooldown) StopRoutine(kDamageRecomposeCooldown);
  recomposeCooldown = false;
}

engine::Routine PlayerDamage::DamageRecomposeCooldown(engine::Ref<PlayerDamage> self) {
  self->recomposeCooldown = true;
  co_await engine::WaitForSeconds{self->recomposeDamageTime};
  PlayerDamage* d = self.Get();
  ::Player* p = d ? d->_player.Get() : nullptr;
  if (!p) co_return;
  // From now on the throw counts as over. A jump held since before this moment recovers at once,
  // without a new press.
  p->onDamageEffectOver = true;
  d->recomposeCooldown = false;
  if (p->jumpPressed) d->Recompose();
}

void PlayerDamage::RecomposeOnMovement() {
  if (::Player* p = _player.Get()) p->onDamage = false;
  StopRoutine(kResetDamageStatus);
  StopResetFloor();
}

// Holds the fighter still for the 0.3 s of RecomposeCooldown; OnRecompose must follow to end the
// kinematic state and switch the aura off.
void PlayerDamage::Recompose() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->DoAnimation("L");
  if (PlayerRigidbodyController* body = p->_rigidbody.Get()) {
    body->Kinematic(true);
    body->ResetVelocity();
  }
  if (CharacterAura* aura = p->Aura()) aura->EnableAura(true);
  StartRoutine(RecomposeCooldown(this), kRecomposeCooldown);
}

engine::Routine PlayerDamage::RecomposeCooldown(engine::Ref<PlayerDamage> self) {
  co_await engine::WaitForSeconds{0.3f};
  if (PlayerDamage* d = self.Get()) d->OnRecompose();
}

void PlayerDamage::OnRecompose() {
  ::Player* p = _player.Get();
  if (!p) return;
  if (CharacterAura* aura = p->Aura()) aura->EnableAura(false);
  if (PlayerRigidbodyController* body = p->_rigidbody.Get()) body->Kinematic(false);
  // Done before the branches below, so flying, teleporting and falling all start with the damage
  // flags cleared.
  ResetDamage();
  // Jump is read again after the wait: if still held, free flight comes first, then the paid
  // teleport, otherwise the fighter just falls. Energy of exactly 2 is enough and leaves 0.
  if (p->jumpPressed) {
    PlayerAttributes* attributes = p->Attributes();
    const TeleportProperty* teleport = attributes ? attributes->TeleportProperty() : nullptr;
    if (teleport && teleport->recomposeFly) {
      if (PlayerFly* fly = p->_fly.Get()) fly->StartFly();
      return;
    }
    if (p->Energy() >= kRecomposeTeleportCost) {
      if (PlayerEnergize* energize = p->_energize.Get())
        energize->IncreaseEnergy(-kRecomposeTeleportCost);
      if (PlayerTeleport* back = p->_teleport.Get()) back->TeleportToPosition(damagePos);
      return;
    }
  }
  p->DoAnimation("J2");
}

void PlayerDamage::ResetDamage() {
  if (::Player* p = _player.Get()) p->onDamage = p->onDamageEffect = p->onDamageEffectOver = false;
}

// Stops the cooldown and the recovery window without resuming held buttons or playing an
// animation; that is left to the caller.
void PlayerDamage::ExternalReset() {
  ResetDamage();
  StopRoutine(kResetDamageStatus);
  KillRecomposeCooldown();
}

void PlayerDamage::StopResetFloor() {
  onDamageCooldown = false;
  StopRoutine(kFloorDamage);
}

void PlayerDamage::OnDamageFloor() {
  onDamageCooldown = true;
  // Landing closes the recovery window, so its timer cannot start Recompose while the floor reset
  // waits.
  KillRecomposeCooldown();
  StartRoutine(ResetFloorDamage(this), kFloorDamage);
}

engine::Routine PlayerDamage::ResetFloorDamage(engine::Ref<PlayerDamage> self) {
  co_await engine::WaitForSeconds{0.3f};
  PlayerDamage* d = self.Get();
  ::Player* p = d ? d->_player.Get() : nullptr;
  if (!p) co_return;
  d->ResetDamage();
  d->onDamageCooldown = false;
  // Leftover speed is removed before held buttons resume; the other way round it would wipe out
  // the movement just started.
  if (PlayerRigidbodyController* body = p->_rigidbody.Get()) body->ResetVelocity();
  d->ResumeHeldButtons();
}

// Ends the waits on the fighter's object, so no timer started in life resets its state or
// animation after death. Without a linked player, the component's own object is used.
void PlayerDamage::OnDeath() {
  StopRoutine(kResetDamageStatus);
  engine::GameObject* fighter = _player ? _player->gameObject() : gameObject();
  gameObject()->world().routines().StopAll(fighter);
}
