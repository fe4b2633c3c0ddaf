/*
 * Hands out effect objects, places them and switches them off after their time. A subclass's
 * `Pool` takes an instance from `GetObject`, sets position and scale, and calls `DisableObject`,
 * whose routine deactivates it; being inactive is what makes it free for a later call. `GetObject`
 * adds an instance only when none is free and drops entries only when their objects are gone.
 */
#include "fighter/effects/BasePooling.h"

#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {
engine::Routine DeactivateLater(engine::Ref<engine::GameObject> object, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (engine::GameObject* o = object.Get()) o->SetActive(false);
}
}  // namespace

PoolObject* BasePooling::GetObject() {
  // Must come first, as the loop below dereferences the entries it visits.
  std::erase_if(poolObjectList,
                [](const PoolObject& p) { return p.poolObject.IsGoneOrDestroying(); });
  for (PoolObject& p : poolObjectList)
    if (!p.poolObject->activeSelf()) {
      p.poolObject->SetActive(true);
      return &p;
    }
  return Create();
}

PoolObject* BasePooling::Create() {
  if (basePoolObject.empty()) return nullptr;
  // The index needs an exclusive upper bound: 3 templates give 0 to 2. The template and sound
  // drawn here stay with the instance when it is reused.
  const BasePoolObject& base =
      basePoolObject[size_t(engine::Random::Range(0, int(basePoolObject.size())))];
  std::string sound;
  if (!baseAudio.empty())
    sound = baseAudio[size_t(engine::Random::Range(0, int(baseAudio.size())))];
  engine::GameObject* instance =
      gameObject()->world().templates().Instantiate(base.poolObject, engine::Vector3{}, {});
  if (!instance) return nullptr;
  if (child) instance->transform()->SetParent(child, true);
  poolObjectList.push_back({instance, base.time, sound});
  // The pointer leads into the vector, so the next `GetObject` or `Create` may invalidate it;
  // callers use it at once.
  return &poolObjectList.back();
}

void BasePooling::DisableObject(const PoolObject& poolObject) {
  // Reference and time are passed by value, because the list entry may move while the routine
  // waits.
  StartRoutine(DeactivateLater(poolObject.poolObject, poolObject.time));
}

void BasePooling::PlaySound(const PoolObject& poolObject) {
  if (poolObject.sound.empty()) return;
  StaticComponents* statics = StaticComponents::instance.Get();
  SoundManager* sound = statics ? statics->soundManager.Get() : nullptr;
  if (!sound) return;
  if (auto clip = gameObject()->world().resources().Load<engine::AudioClip>(poolObject.sound))
    sound->PlaySound(clip);
}

void ExplosionEffect::Pool(engine::Vector2 position, engine::Vector2 offset, float scaleX) {
  PoolObject* p = GetObject();
  if (!p) return;
  engine::Transform* t = p->poolObject->transform();
  // Position (2, 1), offset (0.5, 0.3) and `scaleX` -1 give (1.5, 1.3): only the horizontal offset
  // is mirrored.
  t->SetPosition({position.x + offset.x * scaleX, position.y + offset.y, 0});
  t->SetLocalScale({scaleX, t->localScale().y, 0});
  PlaySound(*p);
  DisableObject(*p);
}

void JumpEffect::Pool(engine::Vector2 position, float scaleX) {
  PoolObject* p = GetObject();
  if (!p) return;
  engine::Transform* t = p->poolObject->transform();
  // Shifts against the sign of `scaleX`: from x = 3, a scale of 1 gives 2.8 and -1 gives 3.2.
  t->SetPosition({position.x - 0.2f * scaleX, position.y, 0});
  t->SetLocalScale({scaleX, t->localScale().y, 0});
  DisableObject(*p);
}
