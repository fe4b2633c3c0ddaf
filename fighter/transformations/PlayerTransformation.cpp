/*
 * Changes a fighter's form in timed steps and keeps the copies in line. The entry points set
 * currentTransformation and transformationType and then call StartTransformation, which reads
 * both, so they must be set first. DoTransformation waits, shows the form through
 * OnTransformation, waits again and ends in TransformationComplete; on the owner's copy
 * SyncTransformation runs beside it and sends the change. SetTransformation is the receiving end:
 * it validates level and type before it touches either field. Owner() separates the two sides and
 * is asked again after each wait, since the objects may have gone meanwhile.
 */
#include "fighter/transformations/PlayerTransformation.h"

#include "core/StaticComponents.h"
#include "data/Roster.h"
#include "engine/core/Log.h"
#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/abilities/PlayerAbility.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/look/CharacterRenderer.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerFly.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/sync/RPCS.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/hud/HUD.h"

namespace lg = engine::log;

namespace {
constexpr const char* kDoTransformation = "DoTransformation";
constexpr const char* kSyncTransformation = "SyncTransformation";
// The level and type leave this long before the new form shows.
constexpr float kSyncAhead = 0.2f;
// A full ST gauge.
constexpr float kFullST = 10;

// Half a second stands in when the fighter's component cannot be reached, so a sequence can still
// run.
float TransformationTime(PlayerComponents* components) {
  PlayerComponent* c = components ? components->_component.Get() : nullptr;
  return c ? c->transformationTime : 0.5f;
}
}  // namespace

bool PlayerTransformation::Owner() const {
  PlayerComponents* components = _components.Get();
  return components && !components->IsProxy() && _player;
}

void PlayerTransformation::StopCharging() {
  ::Player* p = _player.Get();
  if (!p || !p->isEnergizing) return;
  if (PlayerEnergize* energy = p->_energize.Get()) {
    energy->StopEnergize();
    energy->OnStopEnergize();
  }
}

void PlayerTransformation::Transformation(bool forceTransformation) {
  ::Player* p = _player.Get();
  // A running sequence blocks another step up or down. UpdateForm and UltimateTransformation do
  // not test this and replace the running sequence instead.
  if (!p || p->onTransformation) return;
  // Only the forced path tests the gauge here: at 9.5 it does nothing, at 10 it goes on. The
  // unforced path relies on its caller for that.
  if (forceTransformation && p->ST() < kFullST) return;
  StopCharging();
  if (PlayerEnergize* energy = p->_energize.Get()) energy->ResetST();
  PreloadTransformation(true, transformationType);
}

void PlayerTransformation::DeTransformation() {
  ::Player* p = _player.Get();
  if (!p || p->onTransformation) return;
  PreloadTransformation(false, transformationType);
  if (PlayerEnergize* energy = p->_energize.Get()) energy->ResetST();
  if (HUD* hud = arenalinks::Hud()) hud->SetSTButtonStatus(true);
}

void PlayerTransformation::OverrideTransformation() {
  StaticComponents* statics = StaticComponents::instance.Get();
  PlayerInfo* info = statics ? statics->playerAttributes.Get() : nullptr;
  // With an owned level of 2, level 1 may still rise to 2, and at 2 the call does nothing.
  if (info && currentTransformation < info->PlayerProperties.selectedCharacterTransformations)
    Transformation(true);
}

void PlayerTransformation::UltimateTransformation() {
  ::Player* p = _player.Get();
  PlayerComponents* components = _components.Get();
  if (!p || !components) return;
  StopCharging();
  if (PlayerEnergize* energy = p->_energize.Get()) energy->ResetST();
  // The level is set directly, so a fighter at level 0 that owns level 3 skips 1 and 2. The type
  // stays as it was.
  currentTransformation = components->playerProperties.selectedCharacterTransformations;
  StartTransformation();
}

void PlayerTransformation::UpdateForm(TransformationType type) {
  // The type has to be stored first, because StartTransformation hands its current value to the
  // synchronisation routine.
  transformationType = type;
  StartTransformation();
  StopCharging();
  if (::Player* p = _player.Get())
    if (PlayerEnergize* energy = p->_energize.Get()) energy->ResetST();
}

void PlayerTransformation::DeTransformBeast() {
  PlayerComponents* components = _components.Get();
  PlayerAttributes* attributes = components ? components->_attributes.Get() : nullptr;
  // The test looks at the attributes, not at transformationType, and a fighter that is not a beast
  // plays no sequence.
  if (attributes && attributes->IsBeast()) UpdateForm(TransformationType::basic);
}

void PlayerTransformation::TechniqueBeast() {
  UpdateForm(transformationType == TransformationType::beast ? TransformationType::basic
                                                             : TransformationType::beast);
}

void PlayerTransformation::PreloadTransformation(TransformationType type) {
  PlayerComponents* components = _components.Get();
  // Only ability types are tested, so the way back to basic is always open. A refusal leaves the
  // level, the type and any running sequence alone.
  if (IsAbilityForm(type) && !(components && components->HasForms(type))) {
    lg::Warning("fighter: this character has no fury form; the ability changes nothing");
    return;
  }
  transformationType = type;
  StartTransformation();
}

void PlayerTransformation::PreloadTransformation(bool increase, TransformationType type) {
  currentTransformation += increase ? 1 : -1;
  // Going down from level 0 stays at 0, though the sequence still plays. There is no upper limit
  // here; callers that need one test it beforehand.
  if (currentTransformation < 0) currentTransformation = 0;
  transformationType = type;
  StartTransformation();
}

int PlayerTransformation::FormCount(TransformationType type) const {
  PlayerComponents* components = _components.Get();
  const CharacterAlternatives* alternative = components ? components->Alternative() : nullptr;
  if (!alternative) return 0;
  // Beast forms have a list of their own. Any other type is counted by the basic list, so an
  // ability type gives the basic count too.
  if (type == TransformationType::beast) return int(alternative->characterBeats.size());
  return int(alternative->character.size());
}

void PlayerTransformation::SetTransformation(int transformation, TransformationType type) {
  // An ability's form keeps the level of the basic forms; a type the fighter has no form of
  // (a fury form it lacks) would show a blank one.
  PlayerComponents* owner = _components.Get();
  if (IsAbilityForm(type) && !(owner && owner->HasForms(type))) {
    lg::Warning("fighter: the owner asks for a fury form this character lacks; ignored");
    return;
  }
  // For an ability type the level is checked against the basic forms, whose level it keeps.
  const int forms = FormCount(IsAbilityForm(type) ? TransformationType::basic : type);
  // With three forms the levels 0 to 2 pass and 3 is refused. When the count is unknown (0) only a
  // negative level is refused, so a change is not lost because the alternatives could not be read.
  if (transformation < 0 || (forms > 0 && transformation >= forms)) {
    lg::Warning(lg::Cat("fighter: the owner's form ", transformation, " is not one of its ", forms,
                        "; ignored"));
    return;
  }
  currentTransformation = transformation;
  transformationType = type;
  ArenaConfig* arena = arenalinks::Config();
  if (arena && arena->DirectTransformation())
    DirectTransformation();
  else
    StartTransformation();
}

void PlayerTransformation::DirectTransformation() {
  // No routine is started or stopped here and the owner's flags stay untouched; the set-up is
  // simply updated.
  if (PlayerComponents* components = _components.Get())
    components->UpdateTransformation(currentTransformation, transformationType,
                                     !components->IsProxy());
}

void PlayerTransformation::StartTransformation() {
  PlayerComponents* components = _components.Get();
  const float time = TransformationTime(components);
  // A new sequence replaces a running one.
  StopRoutine(kDoTransformation);
  // The pending message must be stopped too, or the replaced sequence would still send its old
  // level and type.
  StopRoutine(kSyncTransformation);
  // A remote copy only plays the form change. It starts no synchronisation routine, so a received
  // change is not sent back.
  if (!Owner()) {
    StartRoutine(DoTransformation(this, time), kDoTransformation);
    return;
  }
  ::Player* p = _player.Get();
  if (CharacterAura* aura = p->Aura()) aura->EnableAura(true);
  p->DoAnimation("L");
  if (p->isFlying)
    if (PlayerFly* fly = p->_fly.Get()) fly->StopFly();
  p->StopMoving();
  // From here until TransformationComplete, Transformation and DeTransformation return without
  // effect.
  p->onTransformation = true;
  StartRoutine(DoTransformation(this, time), kDoTransformation);
  // With a transformation time of 0.5 s the message leaves at 0.3 s, the form shows at 0.5 s and
  // control returns at 1 s if the new form has the same time. Level and type are passed as values,
  // so the message carries what this sequence started with.
  StartRoutine(
      SyncTransformation(this, time - kSyncAhead, currentTransformation, transformationType),
      kSyncTransformation);
}

engine::Routine PlayerTransformation::SyncTransformation(engine::Ref<PlayerTransformation> self,
                                                         float delay, int level,
                                                         TransformationType type) {
  co_await engine::WaitForSeconds{delay};
  PlayerTransformation* t = self.Get();
  PlayerComponents* components = t ? t->_components.Get() : nullptr;
  if (RPCS* rpcs = components ? components->rpcs.Get() : nullptr)
    rpcs->UpdateTransformation(level, int(type));
}

engine::Routine PlayerTransformation::DoTransformation(engine::Ref<PlayerTransformation> self,
                                                       float duration) {
  co_await engine::WaitForSeconds{duration};
  PlayerTransformation* t = self.Get();
  if (!t) co_return;
  ::Player* p = t->Owner() ? t->_player.Get() : nullptr;
  if (p && p->isDead) {
    if (CharacterAura* aura = p->Aura()) aura->EnableAura(false);
    co_return;
  }
  t->OnTransformation();
  // The time is read again rather than reusing duration, so a value changed by the new form counts
  // for the second half.
  co_await engine::WaitForSeconds{TransformationTime(t->_components.Get())};
  t = self.Get();
  if (!t) co_return;
  p = t->Owner() ? t->_player.Get() : nullptr;
  // The fighter may have died during the second wait as well, and completing would then start a
  // defence, movement or idle animation on a dead fighter.
  if (p && p->isDead) {
    if (CharacterAura* aura = p->Aura()) aura->EnableAura(false);
    co_return;
  }
  t->TransformationComplete();
}

void PlayerTransformation::OnTransformation() {
  PlayerComponents* components = _components.Get();
  if (!components) return;
  // The last argument is false on both sides here, while DirectTransformation passes true for the
  // owner. In the sequence the owner's local attributes are configured at the end, in
  // TransformationComplete.
  components->UpdateTransformation(currentTransformation, transformationType, false);
  if (Owner()) _player->DoAnimation("L");
}

void PlayerTransformation::TransformationComplete() {
  PlayerComponents* components = _components.Get();
  if (!components) return;
  PlayerAbility* ability = components->playerAbility.Get();
  ::Player* p = Owner() ? _player.Get() : nullptr;
  PlayerTechnique* techniques = p ? p->Techniques() : nullptr;
  if (CharacterRenderer* renderer = components->_renderer.Get()) {
    // An ability or technique still in use keeps the static look; otherwise only the material is
    // overridden. On a remote copy the ability alone decides, since the techniques are looked up
    // through the owner's fighter.
    if ((ability && ability->usingAbility) || (techniques && techniques->OnTechnique()))
      renderer->SetStaticConfiguration();
    else
      renderer->OverrideOnlyMaterial();
  }
  // The renderer step above is for both sides; what follows gives control back and concerns the
  // owner alone.
  if (!p) return;
  if (CharacterAura* aura = p->Aura()) aura->EnableAura(false);
  p->onTransformation = false;
  if (PlayerAttributes* attributes = p->Attributes()) attributes->ConfigureLocalAttributes();
  // Input held through the sequence is picked up in order of priority: a pressed defence first,
  // then a held direction, and the "I" animation only when neither applies.
  if (p->defensePressed) {
    if (PlayerDefense* defense = p->_defense.Get()) defense->Defense();
    return;
  }
  BasePlayerMovement* movement = p->_movement.Get();
  if (movement && movement->ResumeHeldDirection()) return;
  p->DoAnimation("I");
}
