/*
 * Turns effect records into running pool objects. A play call finds a record in the EffectDatabase
 * (by position, by id or at random), gets an object from Take, then configures, places and usually
 * shows it; sound and life timer depend on the method. Take returns an object still marked free
 * and Configure marks it used, so the two belong together. The timer and the mirrored scale read
 * the record that Configure stores, so they must come after it. Where no timer is started, whoever
 * holds the object has to disable it.
 */
#include "fighter/effects/EffectManager.h"

#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "fighter/effects/EffectObject.h"
#include "fighter/look/CameraManager.h"
#include "multiplayer/arena/ArenaComponents.h"

using engine::Vector2;

namespace {
// Negative indexes are refused before the cast to size_t, which would turn them into huge values.
// With 3 entries, 0 to 2 give a pointer and -1 or 3 give null. The pointer leads into the list
// itself, so it lasts only while the list is unchanged.
const EffectProperty* At(const std::vector<EffectProperty>& list, int index) {
  return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}
// A linear search in which the first match wins, so a later record with a duplicate id can't be
// reached this way.
const EffectProperty* WithId(const std::vector<EffectProperty>& list, int id) {
  for (const EffectProperty& p : list)
    if (p.id == id) return &p;
  return nullptr;
}
// The size is passed as the upper bound, so this relies on Range leaving that bound out: with 3
// entries only 0 to 2 are valid.
const EffectProperty* AnyOf(const std::vector<EffectProperty>& list) {
  return list.empty() ? nullptr : &list[size_t(engine::Random::Range(0, int(list.size())))];
}
}  // namespace

const EffectProperty* EffectData::GetData(int index) const {
  return At(data, index);
}

// The old lists are replaced by copies, so record pointers handed out earlier must not be used
// after this call.
void EffectDatabase::Configure(const EffectLists& lists) {
  database = lists.database;
  networkEffect = lists.networkEffect;
  playerEffect = lists.playerEffect;
  hitEffect = lists.hitEffect;
  explosionEffect = lists.explosionEffect;
  // A mismatch is only reported and the record is kept: id 7 at position 3 warns, and position 3
  // still finds it.
  for (size_t i = 0; i < networkEffect.size(); ++i)
    if (networkEffect[i].id != int(i))
      engine::log::Warning(engine::log::Cat("effects: network effect ", i, " has the id ",
                                            networkEffect[i].id,
                                            "; the copies look effects up by position"));
}

// The type's number is the position in the outer list, so Explosion reads database[2]; the type
// field stored in that entry isn't checked.
const EffectProperty* EffectDatabase::GetEffect(EffectType type, int index) const {
  const size_t i = size_t(type);
  return i < database.size() ? database[i].GetData(index) : nullptr;
}
const EffectProperty* EffectDatabase::GetNetworkEffectByIndex(int index) const {
  return At(networkEffect, index);
}
const EffectProperty* EffectDatabase::GetNetworkEffect(int id) const {
  return WithId(networkEffect, id);
}
const EffectProperty* EffectDatabase::GetPlayerEffect(int index) const {
  return At(playerEffect, index);
}
const EffectProperty* EffectDatabase::GetPlayerEffectById(int id) const {
  return WithId(playerEffect, id);
}
const EffectProperty* EffectDatabase::GetRandomHit() const {
  return AnyOf(hitEffect);
}
const EffectProperty* EffectDatabase::GetRandomExplosion() const {
  return AnyOf(explosionEffect);
}

EffectObject* EffectManager::Take() {
  // Entries whose object is gone must leave first, because the search below dereferences each one
  // it visits.
  std::erase_if(objectList,
                [](const engine::Ref<EffectObject>& e) { return e.IsGoneOrDestroying(); });
  EffectObject* free = nullptr;
  for (const auto& e : objectList)
    if (!e->enable) {
      free = e.Get();
      break;
    }
  if (!free) {
    engine::GameObject* made =
        gameObject()->world().templates().Instantiate(baseObject, engine::Vector3{}, {});
    free = made ? made->GetComponent<EffectObject>() : nullptr;
    if (!free) {
      engine::log::Warning(
          engine::log::Cat("effects: no effect object template '", baseObject, "'"));
      return nullptr;
    }
    made->SetActive(false);
    objectList.emplace_back(free);
  }
  // A leftover timer would end the next effect early, and a leftover callback would run for the
  // wrong one. The callback is dropped here without being run.
  free->StopAllRoutines();
  free->callback = nullptr;
  free->myTransform->SetParent(nullptr, false);
  free->myTransform->SetLocalScale({1, 1, 1});
  free->myTransform->SetLocalRotation({});
  return free;
}

// Sound is optional: without a clip name, a sound manager or a loaded clip the effect just plays
// silently.
void EffectManager::PlaySound(const EffectProperty& property) {
  if (property.soundEffect.empty()) return;
  StaticComponents* statics = StaticComponents::instance.Get();
  SoundManager* sound = statics ? statics->soundManager.Get() : nullptr;
  if (!sound) return;
  if (auto clip = gameObject()->world().resources().Load<engine::AudioClip>(property.soundEffect))
    sound->PlaySound(clip);
}

// Without an arena or a camera every position counts as visible, so effects still play.
bool EffectManager::Visible(Vector2 position) const {
  ArenaComponents* arena = ArenaComponents::Get();
  CameraManager* camera = arena ? arena->_cameraManager.Get() : nullptr;
  return !camera || camera->IsVisible(position);
}

// With a null target the effect plays at the origin plus the record's offset, and is neither
// parented nor mirrored.
EffectObject* EffectManager::DoEffect(const EffectProperty& property, engine::Transform* target,
                                      Callback callback) {
  EffectObject* e = Take();
  if (!e) return nullptr;
  e->Configure(property);
  e->Enable(true);
  const Vector2 at = target ? Vector2(target->position()) : Vector2{};
  e->ConfigurePosition(property, at);
  // Must follow Take, which clears the callback. The object runs it once, from Disable.
  e->callback = std::move(callback);
  if (property.setParent && target) e->SetParent(target);
  if (property.useDirection && target) e->ConfigureScale(target->localScale().x);
  PlaySound(property);
  e->DisableAfterTime();
  return e;
}

// The record is returned even if no object could be made, so null means only that no record was
// found.
const EffectProperty* EffectManager::DoPlayerEffect(int index, engine::Transform* target) {
  const EffectProperty* property = GetPlayerEffect(index);
  if (!property) return nullptr;
  DoEffect(*property, target);
  return property;
}

const EffectProperty* EffectManager::GetPlayerEffect(int index) const {
  EffectDatabase* database = Database();
  return database ? database->GetPlayerEffect(index) : nullptr;
}

// A null result can mean off screen, where the sound was still played, or that no object could be
// made.
EffectObject* EffectManager::DoFastEffect(const EffectProperty& property, Vector2 atPosition) {
  if (!Visible(atPosition)) {
    PlaySound(property);
    return nullptr;
  }
  EffectObject* e = Take();
  if (!e) return nullptr;
  e->Configure(property);
  e->ConfigurePosition(property, atPosition);
  e->Enable(true);
  PlaySound(property);
  e->DisableAfterTime();
  return e;
}

EffectObject* EffectManager::DoCombatEffect(Vector2 position) {
  EffectDatabase* database = Database();
  const EffectProperty* hit = database ? database->GetRandomHit() : nullptr;
  return hit ? DoFastEffect(*hit, position) : nullptr;
}

EffectObject* EffectManager::DoExplosionEffect(Vector2 position) {
  EffectDatabase* database = Database();
  const EffectProperty* explosion = database ? database->GetRandomExplosion() : nullptr;
  return explosion ? DoFastEffect(*explosion, position) : nullptr;
}

EffectObject* EffectManager::DoPlayerEffectAtPosition(int index, Vector2 position) {
  const EffectProperty* property = GetPlayerEffect(index);
  return property ? DoFastEffect(*property, position) : nullptr;
}

// The direction comes from the caller and not from target, which serves only as a parent here. No
// visibility test is made, so that is left to the caller.
EffectObject* EffectManager::DoCustomEffect(const EffectProperty& property, Vector2 atPosition,
                                            float direction, engine::Transform* target) {
  EffectObject* e = Take();
  if (!e) return nullptr;
  e->Configure(property);
  e->ConfigurePosition(property, atPosition);
  e->DisableAfterTime();
  e->Enable(true);
  if (property.setParent && target) e->SetParent(target);
  if (property.useDirection) e->ConfigureScale(direction);
  PlaySound(property);
  return e;
}

// The variation picks the animation. The object is not parented, so it stays where it was placed.
EffectObject* EffectManager::DoGlobalEffect(const EffectProperty& property, Vector2 atPosition,
                                            int variation, float direction) {
  EffectObject* e = Take();
  if (!e) return nullptr;
  e->Configure(property, variation);
  e->ConfigurePosition(property, atPosition);
  e->DisableAfterTime();
  e->Enable(true);
  if (property.useDirection) e->ConfigureScale(direction);
  PlaySound(property);
  return e;
}

EffectObject* EffectManager::Effect(const EffectProperty& property, engine::Transform* target) {
  EffectObject* e = Take();
  if (!e) return nullptr;
  e->Configure(property);
  e->Enable(true);
  e->ConfigurePosition(property, target ? Vector2(target->position()) : Vector2{});
  if (property.setParent && target) {
    e->SetParent(target);
    e->ConfigureScale(engine::Vector3{1, 1, 1});
  }
  // Without useTimer the object stays in use until its holder calls Disable, as PlayerEffect does
  // when a dash ends.
  if (property.useTimer) e->DisableAfterTime();
  return e;
}

EffectObject* EffectManager::Effect(EffectType type, int index, engine::Transform* target) {
  EffectDatabase* database = Database();
  const EffectProperty* property = database ? database->GetEffect(type, index) : nullptr;
  return property ? Effect(*property, target) : nullptr;
}

// Starts neither sound nor timer, so the returned object stays taken until someone disables it.
EffectObject* EffectManager::DoEffect(EffectType type, int index, Vector2 atPosition) {
  EffectDatabase* database = Database();
  const EffectProperty* property = database ? database->GetEffect(type, index) : nullptr;
  if (!property) return nullptr;
  EffectObject* e = Take();
  if (!e) return nullptr;
  e->Configure(*property);
  e->Enable(true);
  e->ConfigurePosition(*property, atPosition);
  return e;
}

// Configure marks the object as used although it is still inactive, so the pool won't hand it out
// again. The caller enables it, and later disables it to give it back.
EffectObject* EffectManager::GetEffect(int id, Vector2 targetPos) {
  EffectDatabase* database = Database();
  const EffectProperty* property = database ? database->GetPlayerEffectById(id) : nullptr;
  if (!property) return nullptr;
  EffectObject* e = Take();
  if (!e) return nullptr;
  e->ConfigurePosition(*property, targetPos);
  e->Configure(*property);
  return e;
}

const EffectProperty* EffectManager::GetEffectByIndex(int index) const {
  EffectDatabase* database = Database();
  return database ? database->GetNetworkEffectByIndex(index) : nullptr;
}
