#pragma once
// A pool of whole effect objects, each with a sound and a life time: a free (inactive)
// instance is reused, else a new one is made from a template drawn uniformly among the
// pool's templates, with a sound drawn the same way. Instances sit under `child`.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

struct BasePoolObject {
  std::string poolObject;  // template path
  float time = 0;
};

struct PoolObject {
  engine::Ref<engine::GameObject> poolObject;
  float time = 0;
  std::string sound;  // clip path
  engine::GameObject* Object() const { return poolObject.Get(); }
  float Time() const { return time; }
  const std::string& Sound() const { return sound; }
};

class BasePooling : public engine::Component {
 public:
  std::vector<BasePoolObject> basePoolObject;
  std::vector<std::string> baseAudio;
  std::vector<PoolObject> poolObjectList;
  engine::Transform* child = nullptr;

  virtual void Pool(engine::Vector2 /*position*/, float /*scaleX*/) {}
  virtual void Pool(engine::Vector2 /*position*/, engine::Vector2 /*offset*/, float /*scaleX*/) {}

  // A free instance, activated, or a new one; null without templates.
  PoolObject* GetObject();
  PoolObject* Create();
  // Deactivates the instance after its time.
  void DisableObject(const PoolObject& poolObject);
  void DisableInstances() { StopAllRoutines(); }

 protected:
  void PlaySound(const PoolObject& poolObject);
};

// The explosion pool: places an instance with an offset mirrored by scaleX.
class ExplosionEffect : public BasePooling {
 public:
  // The arena's explosion: an animated sprite of the explosion effect.
  static constexpr const char* kExplosionTemplate = "Effects/Explosion";
  static constexpr const char* kExplosionAnimation = "Effects/Anim/Explosion";
  static constexpr float kExplosionTime = 0.35f;
  void Pool(engine::Vector2 position, engine::Vector2 offset, float scaleX) override;
};

// The jump dust pool.
class JumpEffect : public BasePooling {
 public:
  void Pool(engine::Vector2 position, float scaleX) override;
};

class SpecialPooling;

// The arena's pools: specials, jump dust, explosions.
class PoolingManager : public engine::Component {
 public:
  engine::Ref<SpecialPooling> _special;
  engine::Ref<JumpEffect> _jumpEffect;
  engine::Ref<ExplosionEffect> _explosionEffect;
  SpecialPooling* Special() const { return _special.Get(); }
  JumpEffect* _JumpEffect() const { return _jumpEffect.Get(); }
  ExplosionEffect* _ExplosionEffect() const { return _explosionEffect.Get(); }
};
