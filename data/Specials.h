#pragma once
// The records of special attacks: the special's asset (one of four spawn shapes) with its
// nested settings, the hit reaction and the condition it imposes, and the per-skin entry that
// binds a special to a fighter with its cost, delay, animation and start effect. Read-only;
// how a special is fired, flies and hits comes with the fighter.

#include <string>
#include <vector>

#include "data/Effects.h"
#include "data/Values.h"
#include "engine/core/AssetRef.h"

enum class SpecialType { Default = 0, Trail, SmallBlast, Flame, Wave };
enum class SpecialDamageType {
  Bullet = 0,
  Trail,
  SmallBlast,
  Flame,
  Wave,
  Brisvel,
  BrisvelPremium
};
enum class SpecialConditionType { Default = 0, Paralise, Burn, Poison };
enum class DamageForceMode { Force = 0, Impulse = 1 };

// The knock-back of a hit reaction.
struct PlayerDamageConfiguration {
  Vec2Value offset;  // direction; x applies against the victim's facing
  DamageForceMode forceMode = DamageForceMode::Force;
  float force = 0;
  float damageCooldown = 0;  // seconds of hit stun
  template <class V>
  void Fields(V& v) {
    v("offset", offset);
    v("forceMode", forceMode);
    v("force", force);
    v("damageCooldown", damageCooldown);
  }
};

// One kind of hit reaction.
struct DamageProperty {
  std::string animationHash;  // animation trigger of the reaction
  bool useEffect = false;     // the hit knocks back
  PlayerDamageConfiguration config;
  const std::string& Hash() const { return animationHash; }
  template <class V>
  void Fields(V& v) {
    v("animationHash", animationHash);
    v("useEffect", useEffect);
    v("config", config);
  }
};

struct SpecialConditionEffect {
  engine::AssetRef<EffectProperty> effect;
  bool showMessage = false;
  std::string message;
  template <class V>
  void Fields(V& v) {
    v("effect", effect);
    v("showMessage", showMessage);
    v("message", message);
  }
};

struct ParaliseConditionProperty;
struct BurnConditionProperty;

// What a condition starts on the fighter it is imposed on (an owner's fighter implements it);
// a call with enable false ends that kind, its record may then be null.
class ISpecialCondition {
 public:
  virtual ~ISpecialCondition() = default;
  virtual void OnParalise(bool enable, const ParaliseConditionProperty* property) = 0;
  virtual void OnBurn(bool enable, const BurnConditionProperty* property) = 0;
  virtual void OnPoison(bool enable) = 0;
};

// A condition a special imposes on a fighter that does not defend; its kinds below. Poison has
// no kind of its own: a plain record of that type starts it.
struct BaseSpecialConditionProperty {
  SpecialConditionType type = SpecialConditionType::Default;
  SpecialConditionEffect effect;
  virtual ~BaseSpecialConditionProperty() = default;
  // Starts the condition on condition.
  virtual void DoCondition(ISpecialCondition& condition) const {
    if (type == SpecialConditionType::Poison) condition.OnPoison(true);
  }
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("effect", effect);
  }
};

struct ParaliseConditionProperty : BaseSpecialConditionProperty {
  float paraliseTime = 1;
  float Time() const { return paraliseTime; }
  void DoCondition(ISpecialCondition& condition) const override {
    condition.OnParalise(true, this);
  }
  template <class V>
  void Fields(V& v) {
    BaseSpecialConditionProperty::Fields(v);
    v("paraliseTime", paraliseTime);
  }
};

struct BurnConditionProperty : BaseSpecialConditionProperty {
  float frequency = 0;  // seconds between two steps
  float damage = 0;     // per step
  float steps = 0;
  void DoCondition(ISpecialCondition& condition) const override { condition.OnBurn(true, this); }
  template <class V>
  void Fields(V& v) {
    BaseSpecialConditionProperty::Fields(v);
    v("frequency", frequency);
    v("damage", damage);
    v("steps", steps);
  }
};

struct SpecialAttributesProperty {
  float speed = 0, damage = 0;
  template <class V>
  void Fields(V& v) {
    v("speed", speed);
    v("damage", damage);
  }
};

struct ColliderProperties {
  bool triggerOff = false;
  bool ignoreGround = false;
  Vec2Value offSet;
  float radius = 0;
  template <class V>
  void Fields(V& v) {
    v("triggerOff", triggerOff);
    v("ignoreGround", ignoreGround);
    v("offSet", offSet);
    v("radius", radius);
  }
};

struct SpecialExplosionSettings {
  Vec2Value position;
  Vec2Value playerOffset;
  engine::AssetRef<EffectProperty> effectProperty;  // none: the arena's default explosion
  bool useScale = false;
  template <class V>
  void Fields(V& v) {
    v("position", position);
    v("playerOffset", playerOffset);
    v("effectProperty", effectProperty);
    v("useScale", useScale);
  }
};

struct OptionalSpecialProperty {
  std::string optionalSprite;  // sprite path of a trail's head
  std::string animation;       // controller path; none switches the animator off
  std::string soundEffect;     // clip path
  template <class V>
  void Fields(V& v) {
    v("optionalSprite", optionalSprite);
    v("animation", animation);
    v("soundEffect", soundEffect);
  }
};

struct SpecialTrailConfig {
  std::string rendererMaterial;
  float startWidth = 0, endWidth = 0, startPositionX = 0;
  template <class V>
  void Fields(V& v) {
    v("rendererMaterial", rendererMaterial);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startPositionX", startPositionX);
  }
};

struct SpecialSettings {
  bool move = false, standing = false, movePlayer = false, setChild = false, grounded = false,
       saveInstance = false, waitUtilDone = false;
  template <class V>
  void Fields(V& v) {
    v("move", move);
    v("standing", standing);
    v("movePlayer", movePlayer);
    v("setChild", setChild);
    v("grounded", grounded);
    v("saveInstance", saveInstance);
    v("waitUtilDone", waitUtilDone);
  }
};

struct SpecialDestroySettings {
  bool Enable = false;
  float TimeToDestroy = 0;
  bool ShowExplosion = false;
  template <class V>
  void Fields(V& v) {
    v("Enable", Enable);
    v("TimeToDestroy", TimeToDestroy);
    v("ShowExplosion", ShowExplosion);
  }
};

// How a remote copy replays the special.
struct ProxySettings {
  bool increaseCollider = false, saveInstance = false, ignoreAnimation = false;
  std::string animation;
  template <class V>
  void Fields(V& v) {
    v("increaseCollider", increaseCollider);
    v("saveInstance", saveInstance);
    v("ignoreAnimation", ignoreAnimation);
    v("animation", animation);
  }
};

// One special; its kinds are the spawn shapes below.
struct SpecialProperty {
  SpecialType type = SpecialType::Default;
  SpecialDamageType damageType = SpecialDamageType::Bullet;
  std::string baseSprite;               // sprite path
  std::vector<std::string> spriteData;  // body sprite per essence index
  SpecialAttributesProperty attributes;
  ColliderProperties collider;
  SpecialExplosionSettings explosionSettings;
  OptionalSpecialProperty optionalConfig;
  SpecialTrailConfig trailConfig;
  SpecialSettings settings;
  SpecialDestroySettings destroySettings;
  ProxySettings proxySettings;
  engine::AssetRef<DamageProperty> damageProperty;                  // none: plain damage
  engine::AssetRef<BaseSpecialConditionProperty> specialCondition;  // none: no condition
  int layer = 4;
  bool specialControl = false;
  virtual ~SpecialProperty() = default;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("damageType", damageType);
    v("baseSprite", baseSprite);
    v("spriteData", spriteData);
    v("attributes", attributes);
    v("collider", collider);
    v("explosionSettings", explosionSettings);
    v("optionalConfig", optionalConfig);
    v("trailConfig", trailConfig);
    v("settings", settings);
    v("destroySettings", destroySettings);
    v("proxySettings", proxySettings);
    v("damageProperty", damageProperty);
    v("specialCondition", specialCondition);
    v("layer", layer);
    v("specialControl", specialControl);
  }
};

struct SpecialInstantiateConfig {
  Vec2Value instantiateOffset;
  Vec2Value moveDirection;
  float scale = 1;
  template <class V>
  void Fields(V& v) {
    v("instantiateOffset", instantiateOffset);
    v("moveDirection", moveDirection);
    v("scale", scale);
  }
};

// The spawn shapes: each adds the layers that block a spawn point and its own placement.
struct BasicSingleSpecial : SpecialProperty {
  int layerMask = 0;
  SpecialInstantiateConfig instantiateConfig;
  Vec2Value instantiateOffset;
  template <class V>
  void Fields(V& v) {
    SpecialProperty::Fields(v);
    v("layerMask", layerMask);
    v("instantiateConfig", instantiateConfig);
    v("instantiateOffset", instantiateOffset);
  }
};

struct BasicMultipleSpecial : SpecialProperty {
  int layerMask = 0;
  std::vector<SpecialInstantiateConfig> instantiateConfig;
  template <class V>
  void Fields(V& v) {
    SpecialProperty::Fields(v);
    v("layerMask", layerMask);
    v("instantiateConfig", instantiateConfig);
  }
};

struct MultipleSingleSpecial : SpecialProperty {
  int layerMask = 0;
  std::vector<SpecialInstantiateConfig> instantiateConfig;
  bool usePlayerDirection = false;
  template <class V>
  void Fields(V& v) {
    SpecialProperty::Fields(v);
    v("layerMask", layerMask);
    v("instantiateConfig", instantiateConfig);
    v("usePlayerDirection", usePlayerDirection);
  }
};

struct WaveSpecial : SpecialProperty {
  int layerMask = 0;
  bool targetFloor = false;
  Vec2Value distanceOff;
  Vec2Value instantiateOffset;
  int count = 0;        // wave positions
  float frequency = 0;  // seconds between two spawns
  template <class V>
  void Fields(V& v) {
    SpecialProperty::Fields(v);
    v("layerMask", layerMask);
    v("targetFloor", targetFloor);
    v("distanceOff", distanceOff);
    v("instantiateOffset", instantiateOffset);
    v("count", count);
    v("frequency", frequency);
  }
};

// A start effect taken from the arena's effect tables.
struct PlayerSpecialEffectParams {
  bool useEffect = false;
  std::string effectId;  // key of a table
  int effectIndex = 0;
  int variationIndex = 0;
  Vec2Value offset;
  template <class V>
  void Fields(V& v) {
    v("useEffect", useEffect);
    v("effectId", effectId);
    v("effectIndex", effectIndex);
    v("variationIndex", variationIndex);
    v("offset", offset);
  }
};

// One special of a skin; a special id is the entry's position counted from 1.
struct PlayerSpecialProperty {
  engine::AssetRef<SpecialProperty> specialProperty;
  Vec2Value specialOffset;
  float specialTime = 0.3f;  // wait before the spawn, seconds
  float mp = 3;              // energy cost
  bool blocked = false;
  std::string animation = "ES1";
  engine::AssetRef<EffectProperty> effect;  // when present, used instead of effectParams
  Vec2Value effectPos;
  PlayerSpecialEffectParams effectParams;
  bool useTransformationColor = false;
  template <class V>
  void Fields(V& v) {
    v("specialProperty", specialProperty);
    v("specialOffset", specialOffset);
    v("specialTime", specialTime);
    v("mp", mp);
    v("blocked", blocked);
    v("animation", animation);
    v("effect", effect);
    v("effectPos", effectPos);
    v("effectParams", effectParams);
    v("useTransformationColor", useTransformationColor);
  }
};

struct SpecialEffectProperty {
  Vec2Value atPosition;
  engine::AssetRef<EffectProperty> property;
  template <class V>
  void Fields(V& v) {
    v("atPosition", atPosition);
    v("property", property);
  }
};

// A start-effect table of the arena, found by its key.
struct SpecialEffectConfig {
  std::string name;
  std::string specialId;
  std::vector<SpecialEffectProperty> data;
  const std::string& Id() const { return specialId; }
  // The element at index, or null outside the table.
  const SpecialEffectProperty* GetEffect(int index) const {
    return index >= 0 && size_t(index) < data.size() ? &data[size_t(index)] : nullptr;
  }
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("specialId", specialId);
    v("data", data);
  }
};
