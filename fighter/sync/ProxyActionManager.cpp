/*
 * Turns the owner's replayed calls into changes on the copy's parts and remembers the last
 * animation and strike for those who ask. Parts are reached through references at each call, and a
 * missing one is skipped. Death goes one way: it sets IsDead, tells the parts and ends in
 * ResetInstance, which IsReseted holds to a single run.
 */
#include "fighter/sync/ProxyActionManager.h"

#include "data/Movement.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/Proxy.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/look/AnimationController.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/ProxySpecialController.h"

void ProxyActionManager::UpdateComponent(const std::string& animation) {
  if (PlayerComponent* c = _component.Get())
    if (AnimationController* a = c->Animation()) a->ExecuteAnimation(animation);
  // Recorded even when there was nothing to animate, so LastAction still reports what the owner
  // did.
  currentAnimation = animation;
}

void ProxyActionManager::EnableAura(bool arg) {
  // Only switching on plays the trigger; switching off, as ResetInstance does, leaves the
  // animation alone.
  if (arg) UpdateComponent("E");
  if (PlayerComponent* c = _component.Get())
    if (CharacterAura* aura = c->Aura()) aura->ShowAura(arg);
  AuraEnabled = arg;
}

void ProxyActionManager::TeleportEffect() {
  PlayerComponent* c = _component.Get();
  PlayerAttributes* attributes = c ? c->Attributes() : nullptr;
  const TeleportProperty* teleport = attributes ? attributes->TeleportProperty() : nullptr;
  if (!teleport) return;
  if (PlayerEffect* effect = c->EffectManager())
    effect->ExecutePlayerEffect(teleport->effectIndex, false);
}

void ProxyActionManager::EnableMelee(bool /*arg*/, const std::string& hash) {
  if (IsDead) return;  // a fallen copy strikes no more, whatever its owner still sends
  // Set before the box is shown, so a hit from this strike finds its own hash and not the last
  // one's.
  meleeHash = hash;
  Proxy* proxy = _proxy.Get();
  if (!proxy) return;
  // A strike may arrive while the previous one is still shown; hiding first makes the box switch
  // off and on again instead of just staying on.
  if (proxy->isDamage) proxy->ShowDamage(false);
  proxy->ShowDamage(true);
  onCombat_ = true;
}

void ProxyActionManager::DisableMelee() {
  if (Proxy* proxy = _proxy.Get()) proxy->ShowDamage(false);
  onCombat_ = false;
}

void ProxyActionManager::OnInstanceDeath() {
  // Set first, so that EnableMelee refuses from here on and nothing below can be followed by a new
  // strike.
  IsDead = true;
  if (PlayerComponents* components = _components.Get()) components->DeathProxy();
  if (PlayerComponent* c = _component.Get())
    if (CharacterAura* aura = c->Aura()) aura->OnInstanceDeath();
  ResetInstance();
}

void ProxyActionManager::ResetInstance() {
  if (IsReseted) return;
  IsReseted = true;
  if (ProxySpecialController* special = _special.Get()) special->OnInstanceDeath();
  DisableMelee();
  if (AuraEnabled) EnableAura(false);
}

// Hides the box but leaves onCombat_ as it was, so OnCombat can still be true until DisableMelee
// runs.
void ProxyActionManager::ResetComboByCallback() {
  if (Proxy* proxy = _proxy.Get()) proxy->ShowDamage(false);
  checkCombat = false;
}

float ProxyActionManager::Direction() const {
  PlayerComponent* c = _component.Get();
  PlayerTransformController* controller = c ? c->TransformController() : nullptr;
  return controller ? controller->Direction() : 1.f;
}

// Gives 0 when the components are gone.
int ProxyActionManager::NetworkId() const {
  PlayerComponents* components = _components.Get();
  return components ? components->ownerID : 0;
}

PlayerAttributes* ProxyActionManager::Attributes() const {
  PlayerComponent* c = _component.Get();
  return c ? c->Attributes() : nullptr;
}
