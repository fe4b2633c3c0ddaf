/*
 * Turns physics contacts of the local fighter into damage, reactions and effects. The trigger
 * handler sorts a contact by tag and hands it to SpecialHit or MeleeHit, which work out the loss
 * with DamageUtils, apply it through PlayerLife and pass a knock-back to PlayerDamage. Both record
 * the attacker in proxyNetworkId, which the death zone handler later reads to decide who gets the
 * kill. The order of tests inside each hit method decides whether a hit is blocked, weakened or
 * taken in full.
 */
#include "fighter/combat/PlayerCollider.h"

#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "fighter/ArenaLinks.h"
#include "fighter/FighterEnums.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerComponent.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/TeamRules.h"
#include "fighter/combat/ComboUIManager.h"
#include "fighter/combat/DamageUtils.h"
#include "fighter/combat/PlayerCombat.h"
#include "fighter/combat/PlayerDamage.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/combat/PlayerLife.h"
#include "fighter/combat/PlayerSpecialCondition.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/look/AlphaObject.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialConfiguration.h"
#include "fighter/sync/ProxyActionManager.h"
#include "fighter/sync/RPCS.h"
#include "multiplayer/arena/GadgetConfig.h"

namespace {
// Player effects of a hit: a block or recoil, a guarded hit or break, a special hit.
constexpr int kBlockEffect = 5;
constexpr int kGuardEffect = 6;
constexpr int kSpecialHitEffect = 8;
// A fighter in melee with an attacker in melee is nudged up this much.
constexpr float kMeleeNudge = 0.05f;

// Null for an object on another layer, so the enter and exit handlers can call it for each
// contact.
AlphaObject* Fading(engine::Collider2D& other) {
  engine::GameObject* o = other.gameObject();
  return o->layer() == FighterLayer::kFadingScenery ? o->GetComponent<AlphaObject>() : nullptr;
}
}  // namespace

void PlayerCollider::Effect(int index) {
  ::Player* p = _player.Get();
  if (PlayerEffect* effect = p ? p->EffectManager() : nullptr)
    effect->ExecutePlayerEffect(index, true);
}

// Without components this is 0, which the damage formulas raise to kMinDefense.
float PlayerCollider::LocalDefense() const {
  PlayerComponents* components = _components.Get();
  return components ? components->attributesTotal.totalDefense : 0;
}

void PlayerCollider::Face(float x) {
  ::Player* p = _player.Get();
  PlayerTransformController* controller = p ? p->TransformController() : nullptr;
  if (!controller) return;
  engine::Transform* body = controller->AnimationTransform();
  // The side is judged from the animated body, with the root as fallback; a point at exactly the
  // same x counts as left.
  const float bodyX = body ? body->position().x : p->transform()->position().x;
  const float facing = x > bodyX ? 1.f : -1.f;
  controller->SetScaleX(facing);
  if (RPCS* rpcs = p->RPCs()) rpcs->UpdateTransformScale(facing);
}

void PlayerCollider::OnTriggerEnter2D(engine::Collider2D& other) {
  if (AlphaObject* alpha = Fading(other)) alpha->SetAlpha();
  ::Player* p = _player.Get();
  if (!p || p->isDead) return;
  // An object may carry several of these tags; each test runs unless an earlier one ended.
  engine::GameObject* o = other.gameObject();
  if (o->HasTag("ProxySpecial")) {
    if (o->layer() == teamrules::SpecialLayerOfTeam(p->userTeam)) return;  // a teammate's
    if (!SpecialHit(other)) return;
  }
  if (o->HasTag("ProxyCollider")) {
    engine::GameObject* root = o->transform()->root()->gameObject();
    auto* attacker = root->GetComponent<ProxyActionManager>();
    auto* copy = root->GetComponent<PlayerComponent>();
    // A root without a PlayerComponent skips the team test, but without a ProxyActionManager the
    // next line drops the hit.
    if (copy && teamrules::SameTeam(copy->userTeam, p->userTeam)) return;
    if (!attacker || !MeleeHit(*attacker)) return;
  }
  if (o->HasTag("Gadget"))
    if (GadgetConfig* gadget = o->GetComponentInParent<GadgetConfig>())
      if (PlayerComponents* components = _components.Get()) gadget->GetGadget(*components);
}

// Returns true only for a special without a knock-back of its own whose damage was dealt; the
// other outcomes end the trigger handler.
bool PlayerCollider::SpecialHit(engine::Collider2D& other) {
  ::Player* p = _player.Get();
  auto* special = other.gameObject()->GetComponentInParent<SpecialComponents>();
  SpecialConfiguration* config = special ? special->Configuration() : nullptr;
  const SpecialProperty* property = config ? config->Property() : nullptr;
  if (!property) {
    engine::log::Warning("components null");
    return false;
  }
  // During a special or a transformation the hit costs no life and imposes no reaction, so this
  // test comes before the damage is worked out.
  if (p->onSpecial || p->onTransformation) {
    if (ComboUIManager* text = arenalinks::ComboText()) text->OnRecoil();
    Effect(kBlockEffect);
    return false;
  }
  const float damage =
      KPB::DamageUtils::CalculeDamage(property->damageType, property->attributes.damage,
                                      config->SpecialPower(), LocalDefense(), p->isDefending);
  const int attacker = config->PlayerNetworkId();
  PlayerLife* life = p->Life();
  // A special that carries a reaction is all or nothing: a guard stops it without loss of life,
  // otherwise it deals full damage and throws the fighter.
  if (property->damageProperty) {
    // Turning comes before the guard test, so a blocked special turns the fighter as well. The
    // knock-back further down then starts from the new facing.
    Face(config->Position().x);
    config->EnableTrigger(false);
    if (p->isDefending) {
      Effect(kBlockEffect);
      return false;
    }
    if (life) life->DoDamage(damage, attacker);
    Effect(kSpecialHitEffect);
    // DoDamage may have killed the fighter; a dead one gets no reaction, and proxyNetworkId keeps
    // its earlier value.
    if (p->isDead) return false;
    proxyNetworkId = attacker;
    if (PlayerDamage* reaction = p->_damage.Get()) reaction->Damage(*property->damageProperty);
    return false;
  }
  if (p->isDefending) {
    PlayerTransformController* controller = p->TransformController();
    const float facing = controller ? controller->Direction() : 1.f;
    // Example: facing 1, a blast with scale -1 is blocked without loss; one with scale 1 goes on
    // and deals the guarded damage.
    if (property->damageType == SpecialDamageType::SmallBlast && config->ObjectScale() != facing) {
      Effect(kBlockEffect);
      return false;
    }
    Effect(kGuardEffect);
  } else if (property->specialCondition) {
    // The condition applies only to an unguarded hit and is set before the damage is dealt.
    if (PlayerSpecialCondition* condition = p->Condition())
      condition->SetCondition(*property->specialCondition, attacker);
  }
  if (life) life->DoDamage(damage, attacker);
  return true;
}

// Settles a melee hit in a fixed order: a fighter in its own combo trades damage without being
// thrown, a transformation shrugs the hit off, a guard that can still block absorbs it, and what
// is left deals damage and knocks back.
bool PlayerCollider::MeleeHit(ProxyActionManager& attacker) {
  ::Player* p = _player.Get();
  PlayerLife* life = p->Life();
  PlayerAttributes* attackerAttributes = attacker.Attributes();
  const float attackerDamage = attackerAttributes ? attackerAttributes->TotalDamage() : 0;
  // Reads isDefending when called, not here, so after a guard break the factor depends on the
  // state ResetDefense leaves.
  auto meleeDamage = [&] {
    const float damage =
        KPB::DamageUtils::CalculeMeleeDamage(attackerDamage, LocalDefense(), p->isDefending);
    if (life) life->DoDamage(damage, attacker.NetworkId());
  };
  if (p->onCombat) {
    if (attacker.OnCombat())
      if (PlayerTransformController* controller = p->TransformController())
        controller->InstantlyMove({0, kMeleeNudge, 0});
    meleeDamage();
    return false;
  }
  PlayerCombat* combat = p->_combat.Get();
  // OnMelee can still be set here although onCombat is off, because StopCombatImmediatly does not
  // clear it.
  if (combat && combat->OnMelee) combat->ForceFinishMelee();
  CharacterAura* aura = p->Aura();
  if (aura && aura->AuraEnabled) aura->EnableAura(false);
  ComboUIManager* text = arenalinks::ComboText();
  if (p->onTransformation) {
    if (text) text->OnRecoil();
    Effect(kBlockEffect);
    return false;
  }
  // A guard breaks only while it is up: the count it keeps after dropping breaks nothing.
  PlayerDefense* defense = p->_defense.Get();
  if (p->isDefending && defense) {
    if (defense->CanBlockMelee()) {
      defense->OnBlockMelee();
      Effect(kBlockEffect);
      return false;
    }
    if (text) text->OnBreak();
    defense->ResetMeleeCount();
    defense->ResetDefense();
    Effect(kGuardEffect);
  }
  meleeDamage();
  if (p->isDead) return false;
  // A hit from behind turns the fighter round before the knock-back, which pushes against the
  // facing: turned afterwards, the fighter would be thrown through its attacker.
  PlayerTransformController* controller = p->TransformController();
  // Equal directions mean a hit from behind: with both at 1, the fighter is turned to -1 and faces
  // its attacker.
  if (controller && attacker.Direction() == controller->Direction()) {
    controller->SetScaleX(-controller->Direction());
    if (RPCS* rpcs = p->RPCs()) rpcs->UpdateTransformScale(controller->Direction());
  }
  if (!ignoreKnock) {
    proxyNetworkId = attacker.NetworkId();
    // The attacker is recorded even when there is no step to look up, but then no reaction plays.
    if (attacker.MeleeHash().empty()) return false;
    if (PlayerDamage* reaction = p->_damage.Get()) reaction->Damage(attacker.MeleeHash());
  }
  return true;
}

void PlayerCollider::OnTriggerExit2D(engine::Collider2D& other) {
  if (AlphaObject* alpha = Fading(other)) alpha->ResetaAlpha();
}

void PlayerCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  ::Player* p = _player.Get();
  engine::GameObject* o = collision.gameObject();
  if (!p || p->isDead || !o) return;
  if (o->layer() == FighterLayer::kDeathZone) {
    PlayerComponents* components = _components.Get();
    if (!components) return;
    // proxyNetworkId outlives the knock-back, so onDamageEffect must be set as well: only a
    // fighter still being thrown credits its attacker, otherwise the death is booked on its own
    // ownerID.
    const bool knocked = p->onDamageEffect && proxyNetworkId != -1;
    components->Death(knocked ? proxyNetworkId : components->ownerID);
  } else if (o->layer() == FighterLayer::kResetZone) {
    p->transform()->SetPosition({kResetX, kResetY, 0});
  }
}
