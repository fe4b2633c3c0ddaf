/*
 * Finds an ability's kind by dynamic_cast and applies its effect in UseAbility or takes it back in
 * CancelAbility. Tint, aura and preloaded forms change on both kinds of copy, while energy, life
 * and teleport are touched for the owner only. Send announces a change from the owner; on a remote
 * copy it returns at once, so a replayed ability is not broadcast again.
 */
#include "fighter/abilities/AbilityActions.h"

#include "data/Abilities.h"
#include "engine/core/Log.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/abilities/PlayerAbility.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/look/CharacterRenderer.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/sync/RPCS.h"
#include "fighter/transformations/PlayerTransformation.h"

namespace {

void Tint(PlayerComponents& c, engine::Color color) {
  if (CharacterRenderer* renderer = c._renderer.Get()) renderer->ConfigureTechniqueReference(color);
}

void Send(PlayerComponents& c, int id, bool cancel) {
  if (c.IsProxy()) return;
  if (RPCS* rpcs = c.rpcs.Get()) rpcs->SendArtAbility(id, cancel, true);
}

void Preload(PlayerComponents& c, TransformationType type) {
  if (PlayerTransformation* t = c._transformation.Get()) t->PreloadTransformation(type);
}

// The owner's fighter of these components; null on a remote copy, so that a peer's ability
// never acts on the receiver's own fighter.
Player* Owner(PlayerComponents& c) {
  return c.IsProxy() ? nullptr : c._player.Get();
}

}  // namespace

namespace AbilityActions {

bool UseAbility(const BaseAbility& ability, PlayerComponents& c) {
  // The first matching type wins, so a class derived from another one tested here would need its
  // branch before that of its base.
  if (auto* a = dynamic_cast<const BasicAttributeAbility*>(&ability)) {
    Tint(c, a->color.ToColor());
    if (!c.IsProxy()) c.UpdateAttribute(a->attibute, a->factor, true);
    Send(c, a->id, false);
    return true;
  }
  if (auto* a = dynamic_cast<const EnergyUnlimitedAbility*>(&ability)) {
    Tint(c, a->color.ToColor());
    if (!c.IsProxy())
      if (PlayerAttributes* attributes = c._attributes.Get()) attributes->IgnoreEnergy(true);
    Send(c, a->id, false);
    return true;
  }
  if (dynamic_cast<const FuryAbility*>(&ability)) {
    // Returning false makes AbilityInGame::Use stop before it marks the ability as used, so the
    // button stays ready.
    if (!c.HasForms(TransformationType::ability)) return false;  // no fury form to take
    Preload(c, TransformationType::ability);
    return true;
  }
  if (auto* a = dynamic_cast<const RegenerationAbility*>(&ability)) {
    // On a remote copy Owner gives null and no gauge changes, yet the result is still true because
    // the ability counts as used.
    if (Player* p = Owner(c)) {
      if (a->type == RegenerationType::MP)
        if (PlayerEnergize* energy = p->_energize.Get()) energy->IncreaseEnergy(a->value);
      if (a->type == RegenerationType::HP)
        if (PlayerLife* life = p->Life()) life->ExternalIncrease(a->value);
    }
    return true;
  }
  if (dynamic_cast<const TeleportAbility*>(&ability)) {
    // The owner starts the teleport through RPCS directly, so no ability id is sent for it.
    if (!c.IsProxy())
      if (RPCS* rpcs = c.rpcs.Get()) rpcs->Teleport();
    return true;
  }
  if (auto* a = dynamic_cast<const TransformationAbility*>(&ability)) {
    CharacterAura* aura = c._aura.Get();
    if (a->overrideAura && aura) aura->OverrideAura(true, a->auraColor);
    Tint(c, a->color.ToColor());
    // This flag stays set until the matching branch of CancelAbility clears it.
    if (PlayerAbility* state = c.playerAbility.Get()) state->usingAbility = true;
    if (aura) aura->OverrideAuraAndSpark(&a->auraConfiguration);
    // Unlike the attribute ability above, this one changes power on remote copies too, so the call
    // has no IsProxy test.
    c.UpdateAttribute(AttributeType::power, a->factor, true);
    Send(c, a->id, false);
    return true;
  }
  return false;  // a special ability does nothing yet
}

// Takes the same ability object that was used, since the id and factor are read from it again. A
// kind without a branch, such as TeleportAbility, passes through with no effect.
void CancelAbility(const BaseAbility& ability, PlayerComponents& c) {
  if (auto* a = dynamic_cast<const EnergyUnlimitedAbility*>(&ability)) {
    Tint(c, engine::Color::White());
    if (!c.IsProxy()) c.IgnoreEnergy(false);
    Send(c, a->id, true);
  } else if (dynamic_cast<const FuryAbility*>(&ability)) {
    Preload(c, TransformationType::basic);
  } else if (dynamic_cast<const RegenerationAbility*>(&ability)) {
    engine::log::Info("ability: a regeneration has nothing to cancel");
  } else if (auto* t = dynamic_cast<const TransformationAbility*>(&ability)) {
    CharacterAura* aura = c._aura.Get();
    if (t->overrideAura && aura) aura->OverrideAura(false, {});
    Tint(c, engine::Color::White());
    if (PlayerAbility* state = c.playerAbility.Get()) state->usingAbility = false;
    if (aura) aura->OverrideAuraAndSpark(nullptr);
    // Mirrors the call in UseAbility, with the same attribute and factor and only the last
    // argument flipped.
    c.UpdateAttribute(AttributeType::power, t->factor, false);
    Send(c, t->id, true);
  }
}

}  // namespace AbilityActions
