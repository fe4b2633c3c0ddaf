/*
 * Turns a special request into a numbered use and carries it to its end. The two request methods
 * do the checks and stop the fighter, then meet in DoSpecial(property), whose Delay routine hands
 * this object to SpecialShapes so that the shape can spawn through the ExecuteSpecial overloads.
 * Routines and object callbacks carry a copy of use_ and compare it when they run, so raising use_
 * is what cancels pending work. FinishByCallback is the shared end: it raises use_, settles the
 * body and the flags and empties instantiateList.
 */
#include "fighter/specials/PlayerSpecial.h"

#include "data/Techniques.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/effects/EffectObject.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerJump.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialConfiguration.h"
#include "fighter/specials/SpecialPooling.h"
#include "fighter/specials/SpecialShapes.h"
#include "fighter/specials/SpecialUtils.h"
#include "fighter/sync/RPCS.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "multiplayer/hud/IngameUI.h"

using engine::Vector2;

namespace {
// A moving special runs the fighter this much faster, for this long.
constexpr float kRunFactor = 1.5f;
constexpr float kRunTime = 1;

float Facing(const Player& p) {
  PlayerTransformController* controller = p.TransformController();
  return controller ? controller->Direction() : 1.f;
}
Vector2 BodyPosition(const Player& p) {
  PlayerTransformController* controller = p.TransformController();
  engine::Transform* body = controller ? controller->AnimationTransform() : nullptr;
  return Vector2((body ? body : p.transform())->position());
}
void Buttons(bool inUse) {
  if (IngameUI* ui = arenalinks::InMatchUI()) inUse ? ui->OnUseSkill() : ui->OnFinishSkill();
}
}  // namespace

void PlayerSpecial::FreezeBody() {
  ::Player* p = _player.Get();
  if (PlayerRigidbodyController* body = p ? p->_rigidbody.Get() : nullptr) {
    body->Kinematic(true);
    body->ResetVelocity();
  }
}

void PlayerSpecial::ReleaseBody() {
  ::Player* p = _player.Get();
  if (!p) return;
  // A fighter on the ground stays kinematic and only loses its velocity; the body becomes dynamic
  // again just when this is called in the air.
  if (p->isGrounded) return FreezeBody();
  if (PlayerRigidbodyController* body = p->_rigidbody.Get()) body->Kinematic(false);
}

// The refusals come before the payment, so a special that is blocked, needs the ground or is too
// dear costs nothing and leaves the fighter moving.
void PlayerSpecial::DoSpecial(int id) {
  ::Player* p = _player.Get();
  PlayerAttributes* attributes = p ? p->Attributes() : nullptr;
  const PlayerSpecialProperty* entry = attributes ? attributes->GetSpecialByIndex(id) : nullptr;
  if (!entry) return;
  playerSpecialProperty = entry;
  const SpecialProperty* special = entry->specialProperty.Get();
  if (entry->blocked || !special) return;
  if (special->settings.grounded) {
    PlayerJump* jump = p->_jump.Get();
    if (!jump || !jump->CheckGrounded()) return;
  }
  // Energy equal to the cost is enough: with 40 energy and an mp of 40, 40 < 40 is false and -40
  // is added. When energy is ignored, both the test and the payment are skipped.
  if (!attributes->IsIgnoreEnergy()) {
    if (p->Energy() < entry->mp) return;
    if (PlayerEnergize* energize = p->_energize.Get()) energize->IncreaseEnergy(-entry->mp);
    if (PlayerTechnique* techniques = p->Techniques()) techniques->OnChangeEnergy();
  }
  PreExecuteSpecial(*entry);
  p->DoAnimation(entry->animation);
  if (RPCS* rpcs = p->RPCs()) rpcs->SyncTechnique(id);
  Buttons(true);
  DoSpecial(*entry);
}

bool PlayerSpecial::DoTechniqueSpecial(const SpecialTechnique& technique) {
  ::Player* p = _player.Get();
  if (!p || !technique.special.specialProperty) return false;
  playerSpecialProperty = &technique.special;
  if (!CanSpecial(technique.special)) return false;
  PreExecuteSpecial(technique.special);
  p->DoAnimation(technique.animationHash);
  Buttons(true);
  DoSpecial(technique.special);
  return true;
}

bool PlayerSpecial::CanSpecial(const PlayerSpecialProperty& property) {
  ::Player* p = _player.Get();
  if (property.specialProperty->settings.grounded) {
    PlayerJump* jump = p->_jump.Get();
    return jump && jump->CheckGrounded();
  }
  return p->Energy() >= property.mp;
}

void PlayerSpecial::PreExecuteSpecial(const PlayerSpecialProperty& property) {
  // Only a special usable in the air freezes the body, which holds the fighter at its height until
  // ReleaseBody.
  if (!property.specialProperty->settings.grounded) FreezeBody();
  if (::Player* p = _player.Get()) p->StopMoving();
}

void PlayerSpecial::DoSpecial(const PlayerSpecialProperty& property) {
  ::Player* p = _player.Get();
  const SpecialProperty* special = property.specialProperty.Get();
  if (!p || !special) return;
  ++use_;
  StartEffect(property);
  p->onSpecial = true;
  p->controlSpecial = special->specialControl;
  StartRoutine(Delay(this, use_, property.specialTime, special, property.specialOffset.ToVector2()),
               "SpecialDelay");
}

void PlayerSpecial::StartEffect(const PlayerSpecialProperty& property) {
  ::Player* p = _player.Get();
  PlayerEffect* effects = p->EffectManager();
  if (!effects) return;
  const float facing = Facing(*p);
  const Vector2 body = BodyPosition(*p);
  // A custom effect takes precedence over effectParams. Its x offset is mirrored by the facing and
  // y is not: with the body at x 10, an offset of 2 and facing -1, it appears at x 8.
  if (property.effect) {
    effectPos = body + Vector2{property.effectPos.x * facing, property.effectPos.y};
    effects->CustomEffect(*property.effect, effectPos, nullptr);
    return;
  }
  if (!property.effectParams.useEffect) return;
  effectParams = property.effectParams;
  PlayerComponents* components = p->_components.Get();
  targetEffectIndex = property.useTransformationColor && components ? int(components->Essence())
                                                                    : effectParams.variationIndex;
  const KPB::SpecialUtils::StartEffect start =
      KPB::SpecialUtils::FindStartEffect(effectParams, body, facing);
  specialEffectConfig = start.config;
  const SpecialEffectProperty* element = start.element;
  if (!element) return;
  effectPos = start.position;
  effectReference = effects->GlobalEffect(*element->property, effectPos, targetEffectIndex, true);
  PlayerTransformController* controller = p->TransformController();
  if (EffectObject* effect = effectReference.Get(); effect && controller)
    effect->SetParent(controller->AnimationTransform());
}

// Position and facing are read after the wait, so the shot follows a fighter that moved or turned
// during the delay. The property is held by pointer and must outlive the wait.
engine::Routine PlayerSpecial::Delay(engine::Ref<PlayerSpecial> self, uint64_t use, float seconds,
                                     const SpecialProperty* special, Vector2 offset) {
  co_await engine::WaitForSeconds{seconds};
  PlayerSpecial* s = self.Get();
  ::Player* p = s ? s->_player.Get() : nullptr;
  // A use numbered 4 that was cancelled during the wait finds use_ at 5 and spawns nothing.
  if (!p || p->isDead || use != s->use_) co_return;
  SpecialShapes::DoSpecial(*special, Vector2(s->transform()->position()), offset, Facing(*p), *s);
}

// The record is copied into the routine because the caller's may be gone after the wait, while the
// property is kept by address and has to stay alive.
void PlayerSpecial::ExecuteSpecial(const SpecialProperty& property, float time,
                                   const SpecialInstantiateData& data, bool enableMovement) {
  StartRoutine(TimedSpawn(this, use_, time, &property, data, enableMovement), "SpecialSpawn");
}

engine::Routine PlayerSpecial::TimedSpawn(engine::Ref<PlayerSpecial> self, uint64_t use,
                                          float seconds, const SpecialProperty* special,
                                          SpecialInstantiateData data, bool enableMovement) {
  co_await engine::WaitForSeconds{seconds};
  PlayerSpecial* s = self.Get();
  ::Player* p = s ? s->_player.Get() : nullptr;
  if (!p || p->isDead || use != s->use_) co_return;
  s->Spawn(*special, data, enableMovement);
  // Spawn may already have ended the use, for example when the pool gave no object, and that
  // raises use_; ending it twice would repeat the button and animation calls.
  if (use == s->use_) s->AfterSpawns(*special, enableMovement);
}

void PlayerSpecial::AfterSpawns(const SpecialProperty& property, bool enableMovement) {
  ::Player* p = _player.Get();
  const SpecialSettings& settings = property.settings;
  // use_ is not raised here, so with waitUtilDone the object's callback still matches later and
  // can release the body.
  if (enableMovement && !settings.standing && !settings.saveInstance) {
    p->onSpecial = false;
    OnFinishSpecial();
  } else if (enableMovement && settings.standing) {
    p->waitiningSpecialCalback = false;
  } else if (settings.saveInstance) {
    p->waitiningSpecialCalback = true;
  }
}

void PlayerSpecial::ExecuteSpecial(const SpecialProperty& property,
                                   const std::vector<SpecialInstantiateData>& data) {
  ::Player* p = _player.Get();
  if (!p || p->isDead) return;
  // Kept from before the loop because a failed spawn runs FinishByCallback, which raises use_; the
  // end below would then be a second one.
  const uint64_t use = use_;
  for (const SpecialInstantiateData& record : data) Spawn(property, record, true);
  if (use != use_) return;
  if (!property.settings.standing && !property.settings.saveInstance) {
    p->onSpecial = false;
    OnFinishSpecial();
  } else {
    p->waitiningSpecialCalback = !property.settings.standing;
  }
}

void PlayerSpecial::ExecuteSpecial(const SpecialProperty& property,
                                   const SpecialInstantiateData& data) {
  ExecuteSpecial(property, std::vector<SpecialInstantiateData>{data});
}

void PlayerSpecial::Spawn(const SpecialProperty& property, const SpecialInstantiateData& data,
                          bool onFinish) {
  ::Player* p = _player.Get();
  SpecialPooling* pool = arenalinks::Specials();
  if (!p || p->isDead) return;
  PlayFighterSound(property.optionalConfig.soundEffect);
  const SpecialSettings& settings = property.settings;
  engine::Ref<PlayerSpecial> self(this);
  const uint64_t use = use_;
  // saveInstance is tested first, so a special with both settings waits for its kept objects; with
  // waitUtilDone alone the first object to end finishes the use. With neither, the callback stays
  // empty.
  SpecialPooling::Callback callback;
  if (settings.saveInstance)
    callback = [self, use](SpecialComponents* object) {
      if (PlayerSpecial* s = self.Get(); s && s->use_ == use) s->OnFinishSpecial(object);
    };
  else if (settings.waitUtilDone)
    callback = [self, use](SpecialComponents*) {
      if (PlayerSpecial* s = self.Get(); s && s->use_ == use) s->FinishByCallback();
    };
  PlayerComponents* components = p->_components.Get();
  PlayerTransformController* controller = p->TransformController();
  SpecialComponents* object =
      pool ? pool->DoSpecial(controller ? controller->AnimationTransform() : nullptr,
                             playerSpecialProperty && playerSpecialProperty->useTransformationColor,
                             components ? int(components->Essence()) : 0, data, property, false,
                             components ? components->ownerID : 0, Facing(*p),
                             components ? components->attributesTotal.totalDamage : 0,
                             gameObject()->layer(), gameObject()->GetInstanceID(), callback)
           : nullptr;
  // No callback will come without an object, so the last spawn ends the use itself; otherwise a
  // special that waits for one would hold the fighter. A failure of an earlier spawn leaves the
  // use running.
  if (!object) {
    if (onFinish) FinishByCallback();
    return;
  }
  if (settings.saveInstance) {
    // The shot number is stored with the object because the pool reuses objects; a later shot of
    // the same object must not count as this one.
    instantiateList.push_back({object, object->shot, true});
    if (settings.movePlayer) StartPlayerMovement();
  } else if (settings.standing && !settings.waitUtilDone) {
    if (onFinish) FinishByCallback();
  } else if (!settings.waitUtilDone) {
    ReleaseBody();
  }
}

void PlayerSpecial::OnFinishSpecial() {
  Buttons(false);
  ::Player* p = _player.Get();
  if (!p) return;
  BasePlayerMovement* movement = p->_movement.Get();
  if (!movement || !movement->ResumeHeldDirection()) p->DoIdleAnimation();
}

// One pass marks the ended object and looks for others still live: with three kept objects in the
// list, the first two ends return early and the third finishes the use. An unknown or null object
// leaves found false, so it is not dereferenced below.
void PlayerSpecial::OnFinishSpecial(SpecialComponents* object) {
  bool found = false, live = false;
  for (Instance& entry : instantiateList) {
    if (entry.components.Get() == object && object && object->shot == entry.shot) {
      entry.live = false;
      found = true;
    }
    live = live || entry.live;
  }
  if (!found || live) return;
  if (object->Configuration() && object->Configuration()->Property() &&
      object->Configuration()->Property()->settings.movePlayer)
    FinishPlayerMovement();
  FinishByCallback();
}

void PlayerSpecial::FinishByCallback() {
  ::Player* p = _player.Get();
  if (!p) return;
  // Raised first, so an end callback that arrives while the kept objects are disabled below no
  // longer matches and cannot re-enter this method.
  ++use_;
  ReleaseBody();
  p->onSpecial = false;
  p->waitiningSpecialCalback = false;
  DisableAllSpecials();
  // Still set when the run was cut short, so the raised speed has to be undone here.
  if (moving_) {
    moving_ = false;
    if (PlayerAttributes* attributes = p->Attributes()) attributes->ResetSpeed();
  }
  OnFinishSpecial();
}

void PlayerSpecial::DisableAllSpecials() {
  SpecialPooling* pool = arenalinks::Specials();
  // InShot skips an object that has moved on to another shot, so a reused object is not switched
  // off under its new user.
  for (auto it = instantiateList.rbegin(); it != instantiateList.rend(); ++it) {
    SpecialComponents* object = it->components.Get();
    if (object && object->InShot(it->shot) && pool)
      pool->DisableSpecial(object->gameObject(), object);
  }
  instantiateList.clear();
}

void PlayerSpecial::DisableOnMovement() {
  ::Player* p = _player.Get();
  if (RPCS* rpcs = p ? p->RPCs() : nullptr) rpcs->CancelTechnique();
  FinishByCallback();
}

void PlayerSpecial::StartPlayerMovement() {
  ::Player* p = _player.Get();
  // Each kept object of a batch asks for the run; moving_ lets only the first through, so the
  // speed factor is applied once.
  if (!p || moving_) return;
  moving_ = true;
  StartRoutine(PlayerMovement(this, use_), "SpecialRun");
  if (PlayerAttributes* attributes = p->Attributes()) attributes->ConfigureSpeed(kRunFactor);
  if (BasePlayerMovement* movement = p->_movement.Get()) movement->Move(Facing(*p));
}

engine::Routine PlayerSpecial::PlayerMovement(engine::Ref<PlayerSpecial> self, uint64_t use) {
  co_await engine::WaitForSeconds{kRunTime};
  PlayerSpecial* s = self.Get();
  if (!s || use != s->use_) co_return;
  // The movement is stopped first: in the other order StopMove would halt a held direction that
  // FinishByCallback had just resumed.
  s->FinishPlayerMovement();
  s->FinishByCallback();
}

void PlayerSpecial::FinishPlayerMovement() {
  ::Player* p = _player.Get();
  if (!p) return;
  moving_ = false;
  if (PlayerAttributes* attributes = p->Attributes()) attributes->ResetSpeed();
  if (BasePlayerMovement* movement = p->_movement.Get()) movement->StopMove();
  if (RPCS* rpcs = p->RPCs()) rpcs->CancelTechnique();
}

// Ends the use without FinishByCallback, so no idle animation plays and no held direction resumes
// on a dead fighter. The start effect, which a normal end leaves running, is switched off too.
void PlayerSpecial::OnInstanceDeath() {
  Buttons(false);
  ::Player* p = _player.Get();
  ++use_;
  if (p) p->onSpecial = p->waitiningSpecialCalback = false;
  DisableAllSpecials();
  StopAllRoutines();
  if (moving_ && p)
    if (PlayerAttributes* attributes = p->Attributes()) attributes->ResetSpeed();
  moving_ = false;
  if (EffectObject* effect = effectReference.Get()) effect->Disable();
  effectReference.Reset();
}
