#pragma once
// A fighter's aura, on every copy: the aura piece of its outfit, the dust effect at its
// feet, the arena's aura sound and the spark, a lightning overlay whose animation follows
// the fighter's first upgrade level. The local fighter switches it and tells its copies;
// a copy only shows what it is told.

#include <string>
#include <vector>

#include "data/Techniques.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine
class CharacterOutfit;
class PlayerComponent;
class PlayerComponents;
class EffectObject;

struct PlayerAuraConfiguration {
  std::string MainAuraClip;  // animation override path
  engine::Color MainAuraColor = engine::Color::White();
  std::string SparkClip;  // controller path
};

struct SparkData {
  std::string Anim;  // controller path
  int Upgrade = 0;
};

class CharacterAura : public engine::Component {
 public:
  // The player effect the dust is taken from.
  static constexpr int kDustEffect = 20;

  engine::Ref<PlayerComponent> _instance;
  engine::Ref<PlayerComponents> _components;
  PlayerAuraConfiguration defaultAura;
  engine::Ref<engine::GameObject> sparkObject;
  engine::Ref<engine::Animator> sparkAura;
  SparkData sparkData;
  engine::Ref<engine::Collider2D> sparkCollider;
  engine::Ref<EffectObject> dustEffect;
  bool AuraEnabled = false;
  bool IsAuraOverrided = false;
  bool isOverrideAura = false;

  // Takes the dust effect from the arena's pool and attaches it to the fighter.
  void Initialize();
  void Configure(PlayerAuraConfiguration auraProperty) { defaultAura = std::move(auraProperty); }
  // The local fighter: switches the aura, tells the copies and switches the arena's sound.
  void EnableAura(bool arg);
  // A copy: shows or hides the aura as its owner said.
  void ShowAura(bool active);
  void OverrideAura(bool enable, const std::vector<int>& colorDatabase);
  void ConfigureAuraSize(engine::Vector3 scale);
  // Upgrade 0 leaves the spark as it is.
  void ConfigureSpark(int upgrade, engine::Vector2 pos, const std::string& spark);
  void UpdateSpark(const SparkData& data);
  void OverrideSpark(const std::string& controller, bool keepEnable);
  void ResetSpark();
  // With a record the spark takes its clip; without one the spark in force comes back.
  void OverrideAuraAndSpark(const OverrideAuraConfiguration* artConfiguration);
  void OnInstanceDeath();

 private:
  CharacterOutfit* Outfit() const;
  void Show(bool on);
  void SetSparkController(const std::string& path);
};
