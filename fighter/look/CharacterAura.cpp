/*
 * Switches the aura piece, the dust and the spark through whatever parts are present, skipping
 * those that are not. EnableAura and ShowAura meet in Show, which sets the local state; only
 * EnableAura also sends the request and switches the sound. All spark changes go through
 * SetSparkController. The last configured spark stays in sparkData, so a temporary override can be
 * undone.
 */
#include "fighter/look/CharacterAura.h"

#include "characters/outfit/CharacterOutfit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "fighter/PlayerComponent.h"
#include "fighter/effects/EffectManager.h"
#include "fighter/effects/EffectObject.h"
#include "fighter/sync/RPCS.h"
#include "multiplayer/arena/ArenaComponents.h"

void CharacterAura::Initialize() {
  ArenaComponents* arena = ArenaComponents::Get();
  EffectManager* effects = arena ? arena->effectManager.Get() : nullptr;
  // A dust effect already held ends the call here, so repeated calls do not take a second one from
  // the pool.
  if (!effects || dustEffect) return;
  EffectObject* dust = effects->GetEffect(kDustEffect, engine::Vector2(transform()->position()));
  if (!dust) return;
  PlayerComponent* c = _instance.Get();
  // The dust hangs under the fighter when one is set, else under this component's own object.
  dust->SetParent(c ? c->transform() : transform());
  dustEffect = dust;
}

CharacterOutfit* CharacterAura::Outfit() const {
  PlayerComponent* c = _instance.Get();
  return c ? c->Outfit() : nullptr;
}

void CharacterAura::Show(bool on) {
  AuraEnabled = on;
  if (CharacterOutfit* outfit = Outfit()) outfit->EnableAura(on);
  if (EffectObject* dust = dustEffect.Get()) dust->Enable(on);
}

void CharacterAura::EnableAura(bool arg) {
  PlayerComponent* c = _instance.Get();
  if (RPCS* rpcs = c ? c->RPCs() : nullptr) rpcs->RequestEnableAura(arg);
  if (ArenaComponents* arena = ArenaComponents::Get()) arena->EnableAuraSound(arg);
  Show(arg);
}

void CharacterAura::ShowAura(bool active) {
  Show(active);
}

void CharacterAura::OverrideAura(bool enable, const std::vector<int>& colorDatabase) {
  IsAuraOverrided = enable;
  if (CharacterOutfit* outfit = Outfit())
    outfit->OverrideCustomComponentColor(enable, colorDatabase);
}

void CharacterAura::ConfigureAuraSize(engine::Vector3 scale) {
  if (CharacterOutfit* outfit = Outfit()) outfit->ConfigureAuraSize(scale);
}

// The spark is stored as well as shown, because OverrideAuraAndSpark without a record restores it
// from sparkData.
void CharacterAura::ConfigureSpark(int upgrade, engine::Vector2 pos, const std::string& spark) {
  if (upgrade == 0) return;
  if (engine::GameObject* object = sparkObject.Get()) {
    object->SetActive(true);
    object->transform()->SetLocalPosition(engine::Vector3(pos));
  }
  sparkData = {spark, upgrade};
  UpdateSpark(sparkData);
}

void CharacterAura::SetSparkController(const std::string& path) {
  engine::Animator* spark = sparkAura.Get();
  if (!spark) return;
  // An empty path removes the controller instead of loading one.
  spark->SetController(
      path.empty() ? nullptr
                   : gameObject()->world().resources().Load<engine::AnimatorController>(path));
}

void CharacterAura::UpdateSpark(const SparkData& data) {
  SetSparkController(data.Anim);
  // The id is set after the controller, so it reaches the one that will play.
  if (engine::Animator* spark = sparkAura.Get()) spark->SetInteger("id", data.Upgrade);
}

// keepEnable can only switch the spark object on; false leaves its active state alone.
void CharacterAura::OverrideSpark(const std::string& controller, bool keepEnable) {
  SetSparkController(controller);
  if (engine::GameObject* object = sparkObject.Get())
    if (keepEnable && !object->activeSelf()) object->SetActive(true);
}

// Goes back to the default clip, not to sparkData, and leaves the animator's id unchanged.
void CharacterAura::ResetSpark() {
  SetSparkController(defaultAura.SparkClip);
}

void CharacterAura::OverrideAuraAndSpark(const OverrideAuraConfiguration* artConfiguration) {
  if (artConfiguration) {
    isOverrideAura = true;
    SetSparkController(artConfiguration->spark);
  } else {
    isOverrideAura = false;
    UpdateSpark(sparkData);
  }
}

// Hides the dust alone; AuraEnabled and the outfit's aura piece keep their state.
void CharacterAura::OnInstanceDeath() {
  if (EffectObject* dust = dustEffect.Get()) dust->Enable(false);
}
