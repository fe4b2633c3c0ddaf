#pragma once
// The arena's effect pool and the effect lists it plays from. An effect takes the first
// free object of the pool (in creation order) and makes a new one when all are in use; the
// pool never shrinks, except that an object destroyed with the fighter it follows leaves
// it. Every object taken starts clean. Effects off screen take no object: a hit spark off
// screen only plays its sound.

#include <functional>
#include <string>
#include <vector>

#include "data/Effects.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}
class EffectObject;

enum class EffectType { Badge = 0, Hit = 1, Explosion = 2, Aura = 3 };

struct EffectData {
  EffectType type = EffectType::Badge;
  std::vector<EffectProperty> data;
  const EffectProperty* GetData(int index) const;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("data", data);
  }
};

// The arena's effect lists as a data asset ("Config/Effects"). The `id` of every network
// effect is its position in `networkEffect`.
struct EffectLists {
  std::vector<EffectData> database;
  std::vector<EffectProperty> networkEffect, playerEffect, hitEffect, explosionEffect;
  template <class V>
  void Fields(V& v) {
    v("database", database);
    v("networkEffect", networkEffect);
    v("playerEffect", playerEffect);
    v("hitEffect", hitEffect);
    v("explosionEffect", explosionEffect);
  }
};

// The effect lists of the arena; lookups by position answer none outside the list.
class EffectDatabase : public engine::Component {
 public:
  std::vector<EffectData> database;  // by EffectType
  std::vector<EffectProperty> networkEffect;
  std::vector<EffectProperty> playerEffect;
  std::vector<EffectProperty> hitEffect;
  std::vector<EffectProperty> explosionEffect;

  void Configure(const EffectLists& lists);
  const EffectProperty* GetEffect(EffectType type, int index) const;
  const EffectProperty* GetNetworkEffectByIndex(int index) const;
  const EffectProperty* GetNetworkEffect(int id) const;
  const EffectProperty* GetPlayerEffect(int index) const;
  const EffectProperty* GetPlayerEffectById(int id) const;
  const EffectProperty* GetRandomHit() const;
  const EffectProperty* GetRandomExplosion() const;
};

class EffectManager : public engine::Component {
 public:
  using Callback = std::function<void(EffectObject*)>;
  // The template path of a pooled effect object.
  static constexpr const char* kEffectTemplate = "Effects/EffectObject";

  engine::Ref<EffectDatabase> _database;
  std::string baseObject = kEffectTemplate;
  std::vector<engine::Ref<EffectObject>> objectList;

  EffectObject* DoEffect(const EffectProperty& property, engine::Transform* target,
                         Callback callback = nullptr);
  const EffectProperty* DoPlayerEffect(int index, engine::Transform* target);
  const EffectProperty* GetPlayerEffect(int index) const;
  EffectObject* DoFastEffect(const EffectProperty& property, engine::Vector2 atPosition);
  EffectObject* DoCombatEffect(engine::Vector2 position);
  EffectObject* DoProxyCombatEffect(engine::Vector2 position) { return DoCombatEffect(position); }
  EffectObject* DoExplosionEffect(engine::Vector2 position);
  EffectObject* DoPlayerEffectAtPosition(int index, engine::Vector2 position);
  EffectObject* DoCustomEffect(const EffectProperty& property, engine::Vector2 atPosition,
                               float direction, engine::Transform* target);
  EffectObject* DoGlobalEffect(const EffectProperty& property, engine::Vector2 atPosition,
                               int variation, float direction);
  // Follows target when the record says so, without sound.
  EffectObject* Effect(const EffectProperty& property, engine::Transform* target);
  EffectObject* Effect(EffectType type, int index, engine::Transform* target);
  EffectObject* DoEffect(EffectType type, int index, engine::Vector2 atPosition);
  // An object configured for the player effect with that id, placed but not shown.
  EffectObject* GetEffect(int id, engine::Vector2 targetPos);
  const EffectProperty* GetEffectByIndex(int index) const;

  // A free object, clean, made when none is free.
  EffectObject* Take();

 private:
  EffectDatabase* Database() const { return _database.Get(); }
  void PlaySound(const EffectProperty& property);
  bool Visible(engine::Vector2 position) const;
};
