#pragma once
// Ability records: the ability asset with its kinds, read by the match from the arena's list,
// and the store entry of an ability a skin can carry (sold and equipped by its id). What an
// ability does to a fighter comes with the fighter.

#include <memory>
#include <string>
#include <vector>

#include "data/LanguageRecords.h"
#include "data/Money.h"
#include "data/Specials.h"
#include "data/Techniques.h"
#include "data/Values.h"
#include "engine/core/AssetRef.h"

enum class AbilityType { Nothing = 0, Passive, Agressive, Unique };

struct AbilityStoreObject {
  int id = 0;        // the value saved as the equipped ability; 0 means none
  std::string icon;  // sprite path
  LanguageOptions tittle;
  LanguageOptions description;
  ShopProperty shop;
  AbilityType type = AbilityType::Nothing;
  bool needMission = false;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("icon", icon);
    v("tittle", tittle);
    v("description", description);
    v("shop", shop);
    v("type", type);
    v("needMission", needMission);
  }
};

// One category of the ability store: its own abilities, or, for the Unique kind, those of
// the skin shown (its own list stays empty).
struct AbilityData {
  std::string name;  // an editor label
  AbilityType type = AbilityType::Nothing;
  std::string icon;  // sprite path
  std::vector<engine::AssetRef<AbilityStoreObject>> ability;
  LanguageOptions tittle;
  LanguageOptions description;
  bool needMission = false;

  AbilityType Type() const { return type; }
  const std::string& Icon() const { return icon; }
  const std::vector<engine::AssetRef<AbilityStoreObject>>& Ability() const { return ability; }
  const LanguageOptions& Tittle() const { return tittle; }
  const LanguageOptions& Description() const { return description; }
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("type", type);
    v("icon", icon);
    v("ability", ability);
    v("tittle", tittle);
    v("description", description);
    v("needMission", needMission);
  }
};

// The ability store's categories, in the order they are browsed.
struct AbilityConfiguration {
  std::vector<AbilityData> data;
  const std::vector<AbilityData>& Data() const { return data; }
  // The first category of that kind; null when none.
  const AbilityData* GetAbilityList(AbilityType t) const {
    for (const AbilityData& d : data)
      if (d.type == t) return &d;
    return nullptr;
  }
  template <class V>
  void Fields(V& v) {
    v("data", data);
  }
};

enum class AbilityParam { Nothing = 0, Timer, LoseLife, Cancel, Boost, CheckMP };
enum class RegenerationType { Nothing = 0, HP, MP, ST };

// The base of every ability: its id and the parameters of its use (a countdown, a life drain,
// a second press that cancels).
struct BaseAbility {
  int id = 0;
  std::vector<AbilityParam> param;
  int Id() const { return id; }
  bool Has(AbilityParam p) const {
    for (AbilityParam q : param)
      if (q == p) return true;
    return false;
  }
  virtual ~BaseAbility() = default;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("param", param);
  }
};

struct BasicAttributeAbility : BaseAbility {
  float factor = 1;
  AttributeType attibute = AttributeType::power;
  ColorValue color;
  template <class V>
  void Fields(V& v) {
    BaseAbility::Fields(v);
    v("factor", factor);
    v("attibute", attibute);
    v("color", color);
  }
};

struct EnergyUnlimitedAbility : BaseAbility {
  CharacterMaterialConfiguration materialConfig;
  ColorValue color;
  template <class V>
  void Fields(V& v) {
    BaseAbility::Fields(v);
    v("materialConfig", materialConfig);
    v("color", color);
  }
};

struct FuryAbility : BaseAbility {};

struct RegenerationAbility : BaseAbility {
  RegenerationType type = RegenerationType::Nothing;
  float value = 0;
  template <class V>
  void Fields(V& v) {
    BaseAbility::Fields(v);
    v("type", type);
    v("value", value);
  }
};

struct TeleportAbility : BaseAbility {};

struct TransformationAbility : BaseAbility {
  OverrideAuraConfiguration auraConfiguration;
  CharacterMaterialConfiguration materialConfiguration;
  CharacterMaterialConfiguration rendererConfiguration;
  bool changeRenderer = false;
  float factor = 1;
  ColorValue color;
  bool overrideAura = false;
  std::vector<int> auraColor;
  template <class V>
  void Fields(V& v) {
    BaseAbility::Fields(v);
    v("auraConfiguration", auraConfiguration);
    v("materialConfiguration", materialConfiguration);
    v("rendererConfiguration", rendererConfiguration);
    v("changeRenderer", changeRenderer);
    v("factor", factor);
    v("color", color);
    v("overrideAura", overrideAura);
    v("auraColor", auraColor);
  }
};

// A special of an ability: where it starts, how long, its type and its energy.
struct EspecialPlayerConfig {
  Vec2Value especialPos;
  float especialTime = 0;
  ::SpecialType SpecialType = ::SpecialType::Default;
  float ki = 0;
  template <class V>
  void Fields(V& v) {
    v("especialPos", especialPos);
    v("especialTime", especialTime);
    v("SpecialType", SpecialType);
    v("ki", ki);
  }
};

struct SpecialAbility : BaseAbility {
  EspecialPlayerConfig special;
  bool callback = false;
  template <class V>
  void Fields(V& v) {
    BaseAbility::Fields(v);
    v("special", special);
    v("callback", callback);
  }
};

// The arena's list of every ability of the game.
// Every ability of the game, as the arena and the store read it.
inline constexpr const char* kAbilityListPath = "Fighter/Abilities";

struct AbilityList {
  std::vector<std::shared_ptr<BaseAbility>> abilityList;
  template <class V>
  void Fields(V& v) {
    v("abilityList", abilityList);
  }
};
