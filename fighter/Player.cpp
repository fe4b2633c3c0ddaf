/*
 * Forwards requests on the local fighter to the parts that carry them out, each reached through a
 * reference that may be empty. A missing part makes the request do nothing, or makes energy and ST
 * read as 0.
 */
#include "fighter/Player.h"

#include "fighter/combat/PlayerCollider.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/look/AnimationController.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerDash.h"
#include "fighter/movement/PlayerFly.h"
#include "fighter/setup/PlayerComponents.h"

float Player::Energy() const {
  PlayerEnergize* energize = _energize.Get();
  return energize ? energize->Energy() : 0;
}

float Player::ST() const {
  PlayerEnergize* energize = _energize.Get();
  return energize ? energize->ST() : 0;
}

void Player::ConfigureDamage(bool ignoreKnock) {
  if (PlayerComponents* components = _components.Get())
    if (PlayerCollider* collider = components->playerCollider.Get())
      collider->Configure(ignoreKnock);
}

void Player::ConfigureCombatLayer(int nextLayer) {
  // The second modulo keeps the shift within 0 to 31 for negative layers: -1 gives -1, then 31.
  // Bits are only added, so earlier layers stay set.
  combatLayer |= 1u << (((nextLayer % 32) + 32) % 32);
}

void Player::DoAnimation(const std::string& animation) const {
  if (AnimationController* a = Animation()) a->SetAnimation(animation);
}

void Player::DoIdleAnimation(const std::string& animation) const {
  if (!animation.empty()) return DoAnimation(animation);
  PlayerComponents* components = _components.Get();
  DoAnimation(components ? components->IdleAnimation() : "I");
}

void Player::StopMoving() const {
  // The dash is tested first, so with onDash and isFlying both set only the dash is stopped.
  if (onDash) {
    if (PlayerDash* dash = _dash.Get()) dash->StopDashInstantly(true, false);
  } else if (isFlying) {
    if (PlayerFly* fly = _fly.Get()) fly->StopFlyInstantly();
  } else if (BasePlayerMovement* movement = _movement.Get()) {
    movement->StopMove();
  }
}
