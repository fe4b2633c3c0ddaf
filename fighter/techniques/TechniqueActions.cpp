/*
 * Applies or undoes the effect of one technique on one fighter, choosing the branch by the
 * record's dynamic type. DoTechnique reports whether the technique started, and PlayerTechnique
 * charges energy only on true, so a branch that could not act has to return false. With
 * networkSync set, the attribute, special and effect branches also send a call through RPCS so
 * that the other copies follow. Attribute techniques are the only kind with lasting changes to
 * undo here, and CancelAttribute mirrors DoAttribute step by step: a change to one needs its
 * counterpart in the other.
 */
#include "fighter/techniques/TechniqueActions.h"

#include "data/Roster.h"
#include "data/Techniques.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerComponent.h"
#include "fighter/combat/PlayerSpecialCondition.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/sync/RPCS.h"
#include "fighter/transformations/PlayerTransformation.h"

namespace {
// Remote copies show their player effect of this index for an effect technique.
constexpr int kTechniqueEffect = 7;

// The aura look for the personality of the fighter's first skin, or null.
const OverrideAuraConfiguration* GetAura(const AttributeTechnique& t, PlayerComponent& c) {
  // Only the first art entry is consulted, and the first aura with the same personality wins. A
  // fighter without attributes, character or art gets null.
  PlayerAttributes* attributes = c.Attributes();
  const Character* character = attributes ? attributes->Character() : nullptr;
  if (!character || character->characterArt.empty()) return nullptr;
  const CharacterPersonality personality = character->characterArt.front().personality;
  for (const OverrideAuraType& aura : t.auraData)
    if (aura.personality == personality) return &aura.data;
  return nullptr;
}

bool DoAttribute(const AttributeTechnique& t, PlayerComponent& c, bool networkSync) {
  if (PlayerAttributes* attributes = c.Attributes())
    attributes->UpdateTechniqueAttribute(t.attributeData);
  // Continuous damage is switched on only where the fighter is not a proxy, so the remote copies
  // do not apply it a second time.
  if (t.damageContinuous && !c.IsProxy())
    if (PlayerSpecialCondition* condition = c.Condition())
      condition->SetContinuousDamage(true, t.damageFrequency, t.damageFactor);
  CharacterAura* aura = c.Aura();
  // GetAura may return null, which is the same argument CancelAttribute passes to drop the
  // override.
  if (t.overrideAura && aura) aura->OverrideAuraAndSpark(GetAura(t, c));
  // The flag tells start from cancel: false here, true in CancelAttribute, with the same id in
  // both.
  if (networkSync)
    if (RPCS* rpcs = c.RPCs()) rpcs->BufferedTechnique(t.id, false);
  if (t.overrideSpark && aura) aura->OverrideSpark(t.sparkData, true);
  if (t.ignoreKnock) c.ConfigureDamage(true);
  return true;
}

void CancelAttribute(const AttributeTechnique& t, PlayerComponent& c, bool networkSync) {
  if (PlayerAttributes* attributes = c.Attributes())
    attributes->ResetTechniqueAttribute(t.attributeData);
  // This condition must stay the same as in DoAttribute, or a fighter could keep the continuous
  // damage after the cancel.
  if (t.damageContinuous && !c.IsProxy())
    if (PlayerSpecialCondition* condition = c.Condition())
      condition->SetContinuousDamage(false, t.damageFrequency, t.damageFactor);
  CharacterAura* aura = c.Aura();
  if (t.overrideAura && aura) aura->OverrideAuraAndSpark(nullptr);
  if (networkSync)
    if (RPCS* rpcs = c.RPCs()) rpcs->BufferedTechnique(t.id, true);
  if (t.overrideSpark && aura) aura->ResetSpark();
  if (t.ignoreKnock) c.ConfigureDamage(false);
}
}  // namespace

namespace TechniqueActions {

bool DoTechnique(const BaseTechniqueProperty& technique, PlayerComponent* component,
                 bool networkSync) {
  if (!component) return false;
  if (auto* t = dynamic_cast<const AttributeTechnique*>(&technique))
    return DoAttribute(*t, *component, networkSync);
  if (auto* t = dynamic_cast<const SpecialTechnique*>(&technique)) {
    BasePlayerSpecial* special = component->Special();
    // The special itself may refuse. The call is then not sent, so the copies do not play a
    // technique the owner never started.
    const bool started = special && special->DoTechniqueSpecial(*t);
    if (started && networkSync)
      if (RPCS* rpcs = component->RPCs()) rpcs->Technique(t->id);
    return started;
  }
  if (dynamic_cast<const EffectTechnique*>(&technique)) {
    // Nothing is done to the fighter itself in this branch; the effect goes out only through the
    // call, so without networkSync it just reports success.
    if (networkSync)
      if (RPCS* rpcs = component->RPCs()) rpcs->PlayerEffect(kTechniqueEffect);
    return true;
  }
  if (dynamic_cast<const MoonTechnique*>(&technique)) {
    // The owner's fighter switches; its copies follow through the form change it sends.
    auto* fighter = dynamic_cast<Player*>(component);
    // TechniqueBeast is a toggle, so running it on a proxy as well as on the owner could leave the
    // two in different forms. Proxies are therefore refused.
    PlayerTransformation* transformation = fighter ? fighter->_transformation.Get() : nullptr;
    if (!transformation || component->IsProxy()) return false;
    transformation->TechniqueBeast();
    return true;
  }
  // A kind not handled above counts as not started, so it costs no energy.
  return false;
}

void CancelTechnique(const BaseTechniqueProperty& technique, PlayerComponent* component,
                     bool networkSync) {
  if (!component) return;
  // For the other kinds a cancel changes nothing on the fighter; the caller just stops treating
  // the technique as current.
  if (auto* t = dynamic_cast<const AttributeTechnique*>(&technique))
    CancelAttribute(*t, *component, networkSync);
}

}  // namespace TechniqueActions
