/*
 * Takes special objects from per-type lists, starts shots on them and brings them back when they
 * end. DoSpecial finds or creates an object, configures it while it is still marked free, then
 * marks it used, places it and activates it. A shot ends through a hit, its timer or a direct
 * return, and these paths meet in the short DisableSpecial, which frees the object. The `enable`
 * flag ties it together: the search, the ends and the count all read it.
 */
#include "fighter/specials/SpecialPooling.h"

#include "core/UpdateManager.h"
#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "fighter/ArenaLinks.h"
#include "fighter/effects/EffectManager.h"
#include "fighter/effects/EffectObject.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/specials/BaseSpecialArt.h"
#include "fighter/specials/SpecialComponents.h"
#include "fighter/specials/SpecialConfiguration.h"
#include "fighter/specials/SpecialMovement.h"
#include "multiplayer/arena/ArenaComponents.h"

namespace lg = engine::log;

namespace {
// Null without an arena or its update manager; the callers then skip registering or removing the
// movement.
UpdateManager* Dispatcher() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->update.Get() : nullptr;
}
// One counter for every pool and type, so two shots do not share a number. It is raised before
// use: the first shot is 1, and 0 stays the number of an object not yet fired.
uint64_t nextShot = 0;
}  // namespace

SpecialComponents* SpecialPooling::DoSpecial(engine::Transform* playerTransform,
                                             bool useTransformationColor, int essence,
                                             const SpecialInstantiateData& data,
                                             const SpecialProperty& property, bool fromProxy,
                                             int playerNetworkId, float /*direction*/,
                                             float playerPower, int senderLayer, int64_t instanceId,
                                             Callback finishCallback) {
  SpecialComponents* special = GetSpecial(property.type);
  SpecialConfiguration* config = special ? special->Configuration() : nullptr;
  if (!config) return nullptr;
  // Attached before Configure and SetPosition, so the scale and position of this shot are written
  // with the parent already in place.
  if (property.settings.setChild && playerTransform) config->SetChild(playerTransform);
  // The callback is copied here, because the timed end below needs it too and takes the original
  // by move.
  config->Configure(data, property, fromProxy, playerPower, playerNetworkId, instanceId,
                    finishCallback);
  if (BaseSpecialArt* art = special->Art())
    art->Configure(property, property.layer, useTransformationColor, essence);
  config->ConfigureLayer(senderLayer, fromProxy);
  // Set before the activation and before the timer starts: TimedEnd gives up on an object that is
  // not enabled, and InShot needs both the flag and the new number.
  special->enable = true;
  special->shot = ++nextShot;
  config->SetPosition(data.instantiatePosition);
  config->SetActive(true);
  if (property.settings.move)
    if (UpdateManager* dispatcher = Dispatcher())
      if (SpecialMovement* movement = special->Movement()) dispatcher->Register(movement);
  if (property.destroySettings.Enable) DisableByTime(property, special, std::move(finishCallback));
  return special;
}

SpecialComponents* SpecialPooling::GetSpecial(SpecialType type) {
  // The type's value is the index. A type beyond the list has no objects yet and goes straight to
  // CreateSpecial.
  const size_t index = size_t(type);
  if (index < instantiatedList.size())
    for (const auto& entry : instantiatedList[index].data)
      if (SpecialComponents* c = entry.Get(); c && !c->enable) return c;
  return CreateSpecial(type);
}

SpecialComponents* SpecialPooling::CreateSpecial(SpecialType type) {
  const size_t index = size_t(type);
  // Checked before the instantiation, so a type without a template path costs a log line and a
  // null result, which DoSpecial passes on to its caller.
  if (index >= specialObjectData.size() || specialObjectData[index].specialObject.empty()) {
    lg::Error(lg::Cat("specials: no object template for special type ", int(type)));
    return nullptr;
  }
  engine::GameObject* object = gameObject()->world().templates().Instantiate(
      specialObjectData[index].specialObject, engine::Vector3{}, engine::Quaternion::Identity());
  SpecialComponents* special = object ? object->GetComponent<SpecialComponents>() : nullptr;
  if (!special) {
    lg::Error(lg::Cat("specials: template '", specialObjectData[index].specialObject,
                      "' has no special components"));
    return nullptr;
  }
  // Stays inactive until DoSpecial has configured and placed it.
  object->SetActive(false);
  // Fills the lists up to this index: if type 3 is the first one made, four lists exist and the
  // first three are empty.
  if (instantiatedList.size() <= index) instantiatedList.resize(index + 1);
  instantiatedList[index].type = type;
  instantiatedList[index].data.push_back(special);
  return special;
}

void SpecialPooling::ShowEndEffect(const SpecialProperty& property, engine::Vector2 at,
                                   SpecialComponents& components, bool fallback) {
  EffectManager* effects = arenalinks::Effects();
  SpecialConfiguration* config = components.Configuration();
  if (!effects || !config) return;
  const SpecialExplosionSettings& settings = property.explosionSettings;
  if (!settings.effectProperty) {
    if (fallback) effects->DoExplosionEffect(at);
    return;
  }
  currentEffect = effects->DoFastEffect(*settings.effectProperty, at);
  // The object's local scale carries its facing, so a flipped special (x scale -1) passes the flip
  // on to its effect.
  if (EffectObject* effect = currentEffect.Get(); effect && settings.useScale)
    if (engine::GameObject* o = config->specialObject.Get())
      effect->ConfigureScale(o->transform()->localScale());
}

void SpecialPooling::DisableSpecial(engine::Vector2 atPosition, const SpecialProperty& property,
                                    engine::GameObject* specialObject, bool hitPlayer,
                                    SpecialComponents* components) {
  // A shot ends once: a second hit after the return finds the object free and does nothing.
  if (!components || !components->enable) return;
  SpecialConfiguration* config = components->Configuration();
  if (config && config->FinishCallback()) {
    // Called through a copy, so the running function stays alive even if the callback leads to a
    // new Configure that replaces the stored one.
    SpecialConfiguration::Callback callback = config->FinishCallback();
    callback(components);
  }
  const SpecialExplosionSettings& settings = property.explosionSettings;
  const engine::Vector2 offset =
      (hitPlayer ? settings.playerOffset : settings.position).ToVector2();
  SpecialMovement* movement = components->Movement();
  // Mirrors the offset's x, by the movement direction for the special's own effect and by the
  // object's scale for the default one. With offset (0.5, 0.2), direction x -1 and a hit at (3,
  // 1), the effect appears at (2.5, 1.2).
  const float along = settings.effectProperty ? (movement ? movement->MoveDirection().x : 1.f)
                                              : (config ? config->ObjectScale() : 1.f);
  ShowEndEffect(property, atPosition + engine::Vector2{offset.x * along, offset.y}, *components,
                true);
  // The return comes last, so the callback and the effect still see the object in use, with its
  // scale and direction.
  DisableSpecial(specialObject, components);
}

void SpecialPooling::DisableSpecial(engine::GameObject* specialObject,
                                    SpecialComponents* components) {
  if (!components) return;
  SpecialConfiguration* config = components->Configuration();
  if (config && !config->ColliderStatus()) config->EnableTrigger(true);
  // An attached object leaves its fighter, so that it outlives it and its next shot starts
  // free.
  if (config && config->OnParent()) config->RemoveChild();
  if (UpdateManager* dispatcher = Dispatcher())
    if (SpecialMovement* movement = components->Movement()) dispatcher->Remove(movement);
  components->enable = false;
  // Cancels a pending timed end. TimedEnd checks `enable` but not the shot number, so a timer left
  // over from this shot would cut short the next shot on the same object.
  gameObject()->world().routines().StopAll(components->gameObject());
  if (config) config->SetActive(false);
  // The given object may be the root itself or another one; the root is not deactivated here.
  if (specialObject && specialObject != components->gameObject()) specialObject->SetActive(false);
}

engine::RoutineHandle SpecialPooling::DisableByTime(const SpecialProperty& property,
                                                    SpecialComponents* components,
                                                    Callback onFinishEvent) {
  // Started on the special's own object, which is what lets StopAll in the return reach it.
  return gameObject()->world().routines().Start(
      TimedEnd(this, &property, components, std::move(onFinishEvent)), components->gameObject(),
      "DisableByTime");
}

// The references are held as Refs and checked again after the wait, since the pool or the object
// may be gone by then. The property is a plain pointer and must live until the timer ends.
engine::Routine SpecialPooling::TimedEnd(engine::Ref<SpecialPooling> self,
                                         const SpecialProperty* property,
                                         engine::Ref<SpecialComponents> components,
                                         Callback onFinish) {
  co_await engine::WaitForSeconds{property->destroySettings.TimeToDestroy};
  SpecialPooling* pool = self.Get();
  SpecialComponents* special = components.Get();
  if (!pool || !special || !special->enable) co_return;
  if (property->destroySettings.ShowExplosion) {
    SpecialConfiguration* config = special->Configuration();
    SpecialMovement* movement = special->Movement();
    // The timed end has no hit, so it uses the normal offset from the object's current position:
    // at (4, 0) with offset (1, 0) and direction x -1, the effect appears at (3, 0).
    const engine::Vector2 offset = property->explosionSettings.position.ToVector2();
    const float along = movement ? movement->MoveDirection().x : 1.f;
    const engine::Vector2 at = (config ? config->Position() : engine::Vector2{}) +
                               engine::Vector2{offset.x * along, offset.y};
    pool->ShowEndEffect(*property, at, *special, true);
  }
  pool->DisableSpecial(special->gameObject(), special);
  // The return above does not run the stored callback, so this call is the one for a timed shot.
  // The object is already free when the callback gets it.
  if (onFinish) onFinish(special);
}

void SpecialPooling::ReleaseAttached(const engine::Transform* fighter) {
  if (!fighter) return;
  // The return changes the objects and leaves the lists as they are, so the loops can go on after
  // it.
  for (const auto& list : instantiatedList)
    for (const auto& entry : list.data) {
      SpecialComponents* special = entry.Get();
      SpecialConfiguration* config = special ? special->Configuration() : nullptr;
      // Objects fired free of their shooter are skipped and fly on after the fighter is gone.
      if (!special || !special->enable || !config || !config->OnParent()) continue;
      engine::GameObject* object = config->specialObject.Get();
      if (object && object->transform()->IsChildOf(fighter)) DisableSpecial(object, special);
    }
}

int SpecialPooling::ActiveCount() const {
  int count = 0;
  for (const auto& list : instantiatedList)
    for (const auto& entry : list.data)
      if (SpecialComponents* c = entry.Get(); c && c->enable) ++count;
  return count;
}
