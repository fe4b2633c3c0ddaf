/*
 * Replays the owner's specials on a copy of the fighter, with the replays numbered from 1.
 * DoSpecial starts Replay, which shows the effect, waits and hands this object to SpecialShapes;
 * the spawns come back through ExecuteSpecial, and kept objects go into instantiateList with their
 * shot and replay numbers. Since the spawn interface has no place for a replay number, spawning_
 * carries it and must be set just before a spawn. droppedUpTo_ cancels the replays up to a number,
 * while newer ones carry on.
 */
#include "fighter/specials/ProxySpecialController.h"

#include "data/Techniques.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "fighter/ArenaLinks.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerComponent.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/effects/EffectObject.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialConfiguration.h"
#include "fighter/specials/SpecialPooling.h"
#include "fighter/specials/SpecialShapes.h"
#include "fighter/specials/SpecialUtils.h"
#include "fighter/sync/ProxyActionManager.h"

using engine::Vector2;
namespace lg = engine::log;

namespace {
float Facing(const PlayerComponent* c) {
  PlayerTransformController* controller = c ? c->TransformController() : nullptr;
  return controller ? controller->Direction() : 1.f;
}
engine::Transform* Body(const PlayerComponent* c) {
  PlayerTransformController* controller = c ? c->TransformController() : nullptr;
  return controller ? controller->AnimationTransform() : nullptr;
}
}  // namespace

// If replay 3 is the latest when the owner cancels, droppedUpTo_ becomes 3: replays 1 to 3 spawn
// nothing more and replay 4 runs. The initial 0 drops none, and a missing action manager counts as
// alive.
bool ProxySpecialController::Dropped(uint64_t replay) const {
  ProxyActionManager* actions = _actionManager.Get();
  return replay <= droppedUpTo_ || (actions && actions->IsDead);
}

void ProxySpecialController::DoSpecial(int specialId) {
  PlayerComponent* c = _component.Get();
  PlayerAttributes* attributes = c ? c->Attributes() : nullptr;
  const PlayerSpecialProperty* entry =
      attributes ? attributes->GetSpecialByIndex(specialId) : nullptr;
  if (!entry) {
    lg::Warning("Property cant be null");
    return;
  }
  DoSpecial(*entry);
}

bool ProxySpecialController::DoTechniqueSpecial(const SpecialTechnique& technique) {
  DoSpecial(technique.special);
  return true;
}

void ProxySpecialController::DoSpecial(const PlayerSpecialProperty& property) {
  if (!property.specialProperty) {
    lg::Warning("Property cant be null");
    return;
  }
  lastSpecial = &property;
  StartRoutine(Replay(this, ++replay_, &property), "SpecialReplay");
}

void ProxySpecialController::StartEffect(const PlayerSpecialProperty& property) {
  PlayerComponent* c = _component.Get();
  PlayerEffect* effects = c ? c->EffectManager() : nullptr;
  engine::Transform* body = Body(c);
  // Unlike the owner's version there is no fallback position: without a body no effect is shown,
  // since both kinds of effect are attached to it.
  if (!effects || !body) return;
  const float facing = Facing(c);
  const Vector2 at = Vector2(body->position());
  if (property.effect) {
    effects->CustomEffect(*property.effect,
                          at + Vector2{property.effectPos.x * facing, property.effectPos.y}, body);
    return;
  }
  if (!property.effectParams.useEffect) return;
  effectParams = property.effectParams;
  PlayerComponents* components = _components.Get();
  targetEffectIndex = property.useTransformationColor && components ? int(components->Essence())
                                                                    : effectParams.variationIndex;
  const KPB::SpecialUtils::StartEffect start =
      KPB::SpecialUtils::FindStartEffect(effectParams, at, facing);
  specialEffectConfig = start.config;
  const SpecialEffectProperty* element = start.element;
  if (!element) return;
  effectPos = start.position;
  if (EffectObject* shown =
          effects->GlobalEffect(*element->property, effectPos, targetEffectIndex, false)) {
    effectReference = shown;
    shown->SetParent(body);
  }
}

engine::Routine ProxySpecialController::Replay(engine::Ref<ProxySpecialController> self,
                                               uint64_t replay,
                                               const PlayerSpecialProperty* property) {
  // Runs before the wait, so self is used without a check; after the wait it is fetched again and
  // may be null.
  self->StartEffect(*property);
  co_await engine::WaitForSeconds{property->specialTime};
  ProxySpecialController* s = self.Get();
  if (!s || s->Dropped(replay)) co_return;
  s->spawning_ = replay;
  SpecialShapes::DoSpecial(*property->specialProperty, Vector2(s->transform()->position()),
                           property->specialOffset.ToVector2(), Facing(s->_component.Get()), *s);
}

// The current spawning_ is copied into the routine, which restores it after the wait; the record
// is copied too, as the caller's may be gone by then.
void ProxySpecialController::ExecuteSpecial(const SpecialProperty& property, float time,
                                            const SpecialInstantiateData& data, bool) {
  StartRoutine(TimedSpawn(this, spawning_, time, &property, data), "SpecialSpawn");
}

engine::Routine ProxySpecialController::TimedSpawn(engine::Ref<ProxySpecialController> self,
                                                   uint64_t replay, float seconds,
                                                   const SpecialProperty* special,
                                                   SpecialInstantiateData data) {
  co_await engine::WaitForSeconds{seconds};
  ProxySpecialController* s = self.Get();
  if (!s || s->Dropped(replay)) co_return;
  // Set again because another replay may have run during the wait. If replay 3 spawned meanwhile,
  // an object of replay 2 would otherwise be recorded as 3, and a cancel up to 2 would miss it.
  s->spawning_ = replay;
  s->ExecuteSpecial(*special, data);
}

void ProxySpecialController::ExecuteSpecial(const SpecialProperty& property,
                                            const std::vector<SpecialInstantiateData>& data) {
  for (const SpecialInstantiateData& record : data) ExecuteSpecial(property, record);
}

void ProxySpecialController::ExecuteSpecial(const SpecialProperty& property,
                                            const SpecialInstantiateData& data) {
  PlayerComponent* c = _component.Get();
  PlayerComponents* components = _components.Get();
  SpecialPooling* pool = arenalinks::Specials();
  if (!c || !components || !pool) return;
  engine::Ref<ProxySpecialController> self(this);
  // The callback is passed for every object, kept or not, and holds a reference that turns null if
  // the copy is gone.
  SpecialComponents* object = pool->DoSpecial(
      Body(c), lastSpecial && lastSpecial->useTransformationColor, int(components->Essence()), data,
      property, true, components->ownerID, Facing(c), components->attributesTotal.totalDamage,
      gameObject()->layer(), gameObject()->GetInstanceID(), [self](SpecialComponents* ended) {
        if (ProxySpecialController* s = self.Get()) s->OnFinishStaticSpecial(ended);
      });
  // Only kept objects are recorded, so a cancel leaves the others to end by themselves.
  if (object && property.proxySettings.saveInstance)
    instantiateList.push_back({object, object->shot, spawning_});
}

void ProxySpecialController::OnFinishStaticSpecial(SpecialComponents* object) {
  const SpecialProperty* special = lastSpecial ? lastSpecial->specialProperty.Get() : nullptr;
  if (special && special->proxySettings.increaseCollider && object)
    if (SpecialConfiguration* config = object->Configuration()) config->IncreaseCollider();
  FinishByCallback();
}

void ProxySpecialController::DisableAllSpecials(uint64_t upToReplay) {
  SpecialPooling* pool = arenalinks::Specials();
  for (auto it = instantiateList.rbegin(); it != instantiateList.rend(); ++it) {
    // With objects of replays 2, 3 and 4 and a limit of 3, the first two are disabled and removed
    // below and the last stays. The default limit covers all numbers.
    if (it->replay > upToReplay) continue;
    SpecialComponents* object = it->components.Get();
    if (object && object->InShot(it->shot) && pool)
      pool->DisableSpecial(object->gameObject(), object);
  }
  std::erase_if(instantiateList,
                [upToReplay](const Instance& i) { return i.replay <= upToReplay; });
}

// Cancels in two steps: pending spawns are dropped at once, while kept objects already out get
// networkCompensation seconds more. The routine takes replay_ by value, so a replay started during
// that time has a higher number and keeps its objects.
void ProxySpecialController::DisableUsingTimer() {
  droppedUpTo_ = replay_;
  StartRoutine(CompensationTimer(this, replay_), "Compensation");
}

engine::Routine ProxySpecialController::CompensationTimer(engine::Ref<ProxySpecialController> self,
                                                          uint64_t upToReplay) {
  co_await engine::WaitForSeconds{self->networkCompensation};
  if (ProxySpecialController* s = self.Get()) s->DisableAllSpecials(upToReplay);
}

void ProxySpecialController::OnInstanceDeath() {
  // Dropped first, so a replay or timed spawn still waiting finds its number covered and adds
  // nothing after the clean-up. Kept objects go at once here, without the compensation time.
  droppedUpTo_ = replay_;
  DisableAllSpecials();
  if (SpecialPooling* pool = arenalinks::Specials()) pool->ReleaseAttached(transform());
  if (EffectObject* effect = effectReference.Get()) effect->Disable();
  effectReference.Reset();
}
