#include "fighter/Player.h"

#include "fighter/PlayerCollider.h"
#include "fighter/PlayerComponents.h"
#include "fighter/PlayerEnergize.h"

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
  combatLayer |= 1u << (((nextLayer % 32) + 32) % 32);
}
