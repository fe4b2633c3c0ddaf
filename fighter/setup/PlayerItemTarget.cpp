/*
 * Passes each item effect on to the part of the fighter that carries it out. The path from the
 * player is followed anew on every call and tested at each step, so a fighter that has gone, or
 * has not got that part, turns the effect into nothing. Teleport and attribute changes go through
 * the fighter's remote calls, while life, energy, conditions and transformation are called
 * directly on its parts.
 */
#include "fighter/setup/PlayerItemTarget.h"

#include "data/Techniques.h"
#include "fighter/Player.h"
#include "fighter/PlayerComponent.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/combat/PlayerSpecialCondition.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/sync/RPCS.h"
#include "fighter/transformations/PlayerTransformation.h"

namespace {
// Life, conditions and the remote calls hang on the PlayerComponent, two steps from the player;
// energy and transformation are reached from the Player itself.
PlayerComponent* Component(Player* player) {
  PlayerComponents* components = player ? player->_components.Get() : nullptr;
  return components ? components->_component.Get() : nullptr;
}
RPCS* Calls(Player* player) {
  PlayerComponent* component = Component(player);
  return component ? component->RPCs() : nullptr;
}
}  // namespace

void PlayerItemTarget::ExternalIncrease(float life) {
  if (PlayerComponent* c = Component(player_.Get()))
    if (PlayerLife* l = c->_life.Get()) l->ExternalIncrease(life);
}

void PlayerItemTarget::IncreaseEnergy(float value) {
  if (Player* p = player_.Get())
    if (PlayerEnergize* e = p->_energize.Get()) e->IncreaseEnergy(value);
}

void PlayerItemTarget::IncreaseST(float value) {
  if (Player* p = player_.Get())
    if (PlayerEnergize* e = p->_energize.Get()) e->IncreaseST(value);
}

void PlayerItemTarget::StopAllConditions() {
  if (PlayerComponent* c = Component(player_.Get()))
    if (PlayerSpecialCondition* s = c->_specialCondition.Get()) s->StopAllConditions();
}

void PlayerItemTarget::Teleport() {
  if (RPCS* calls = Calls(player_.Get())) calls->Teleport();
}

void PlayerItemTarget::UltimateTransformation() {
  if (Player* p = player_.Get())
    if (PlayerTransformation* t = p->_transformation.Get()) t->UltimateTransformation();
}

void PlayerItemTarget::UpdateAttribute(int type, float value) {
  // The type arrives as a plain number and is checked before the cast: -1 or anything above speed
  // is dropped without a call.
  if (type < 0 || type > static_cast<int>(AttributeType::speed)) return;
  if (RPCS* calls = Calls(player_.Get())) calls->UpdateAttribute(AttributeType(type), value);
}

bool PlayerItemTarget::LifeFull() const {
  PlayerComponent* c = Component(player_.Get());
  PlayerLife* l = c ? c->_life.Get() : nullptr;
  // Life counts as full from 1 upwards, so 0.99 is not full. A fighter without a life part is
  // reported as not full.
  return l && l->life >= 1;
}
