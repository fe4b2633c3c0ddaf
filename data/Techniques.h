#pragma once
// Technique records: the technique asset with its four kinds (attribute boost, special,
// effect, beast switch) and its store entry. How a technique runs comes with the fighter;
// outside a match only the identity is read.

#include <string>
#include <vector>

#include "data/CharacterStyle.h"
#include "data/Effects.h"
#include "data/LanguageRecords.h"
#include "data/Money.h"
#include "data/Specials.h"
#include "data/Values.h"
#include "engine/core/AssetRef.h"

enum class TechniqueType { Default = 0, Attribute = 1 };
enum class AttributeType { power = 0, defense, energy, speed };

// A factor an attribute technique applies to one attribute.
struct AttributeReferenceClass {
  AttributeType type = AttributeType::power;
  float factor = 0;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("factor", factor);
  }
};

// An aura look that replaces the fighter's own: one clip per form level and a spark.
struct OverrideAuraConfiguration {
  std::vector<std::string> clips;  // animation override paths
  std::string spark;
  // The clip of a level; the first past the end; "" without clips.
  std::string GetAura(int index) const {
    if (clips.empty()) return {};
    return index >= 0 && size_t(index) < clips.size() ? clips[size_t(index)] : clips.front();
  }
  template <class V>
  void Fields(V& v) {
    v("clips", clips);
    v("spark", spark);
  }
};

struct OverrideAuraType {
  CharacterPersonality personality = CharacterPersonality::Blue;
  OverrideAuraConfiguration data;
  template <class V>
  void Fields(V& v) {
    v("personality", personality);
    v("data", data);
  }
};

struct CharacterMaterialConfiguration {
  std::string MainMaterial;
  ColorValue MainColor;
  template <class V>
  void Fields(V& v) {
    v("MainMaterial", MainMaterial);
    v("MainColor", MainColor);
  }
};

struct TechniqueUI {
  std::string Icon;  // sprite path shown on the use button
  template <class V>
  void Fields(V& v) {
    v("Icon", Icon);
  }
};

// The base of every technique.
struct BaseTechniqueProperty {
  int id = 0;
  TechniqueType type = TechniqueType::Default;
  float mp = 0;
  TechniqueUI ui;
  bool delayBeforeExecute = false;
  float beforeDelay = 0;
  bool disableAfterExecute = false;
  float afterDelay = 0;
  std::string animationHash = "L";
  bool canCancelTechnique = false;
  bool beastPermission = false;
  bool combineWithAbility = true;
  bool onBeastMode = false;
  bool isUnlimitedUse = true;
  int maxTimes = 0;
  bool effectOnStart = false;
  engine::AssetRef<EffectProperty> effectStart;
  virtual ~BaseTechniqueProperty() = default;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("mp", mp);
    v("ui", ui);
    v("delayBeforeExecute", delayBeforeExecute);
    v("beforeDelay", beforeDelay);
    v("disableAfterExecute", disableAfterExecute);
    v("afterDelay", afterDelay);
    v("animationHash", animationHash);
    v("canCancelTechnique", canCancelTechnique);
    v("beastPermission", beastPermission);
    v("combineWithAbility", combineWithAbility);
    v("onBeastMode", onBeastMode);
    v("isUnlimitedUse", isUnlimitedUse);
    v("maxTimes", maxTimes);
    v("effectOnStart", effectOnStart);
    v("effectStart", effectStart);
  }
};

struct AttributeTechnique : BaseTechniqueProperty {
  std::vector<AttributeReferenceClass> attributeData;
  bool overrideAura = false;
  std::vector<OverrideAuraType> auraData;
  bool overrideSpark = false;
  std::string sparkData;  // controller path
  bool overrideColor = false;
  CharacterMaterialConfiguration rendererData;
  bool damageContinuous = false;
  float damageFrequency = 0;
  float damageFactor = 0;
  bool ignoreKnock = false;
  template <class V>
  void Fields(V& v) {
    BaseTechniqueProperty::Fields(v);
    v("attributeData", attributeData);
    v("overrideAura", overrideAura);
    v("auraData", auraData);
    v("overrideSpark", overrideSpark);
    v("sparkData", sparkData);
    v("overrideColor", overrideColor);
    v("rendererData", rendererData);
    v("damageContinuous", damageContinuous);
    v("damageFrequency", damageFrequency);
    v("damageFactor", damageFactor);
    v("ignoreKnock", ignoreKnock);
  }
};

struct SpecialTechnique : BaseTechniqueProperty {
  PlayerSpecialProperty special;
  template <class V>
  void Fields(V& v) {
    BaseTechniqueProperty::Fields(v);
    v("special", special);
  }
};

struct EffectTechnique : BaseTechniqueProperty {
  engine::AssetRef<EffectProperty> effect;
  template <class V>
  void Fields(V& v) {
    BaseTechniqueProperty::Fields(v);
    v("effect", effect);
  }
};

struct MoonTechnique : BaseTechniqueProperty {};

// What the browse screen shows of a store entry.
struct SelectionInfo {
  std::string icon;  // sprite path
  LanguageOptions tittle;
  LanguageOptions description;
  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("tittle", tittle);
    v("description", description);
  }
};

// The store entry of one technique: how it is unlocked (a mission, a price, or a number of
// rewarded videos in shopProperty.value) and what the browse screen shows of it.
struct TechniqueSelectionObject {
  int id = 0;  // the id of the technique it sells
  StoreObjectType type = StoreObjectType::Mission;
  ShopProperty shopProperty;
  SelectionInfo selection;

  int Id() const { return id; }
  StoreObjectType Type() const { return type; }
  const ShopProperty& GetShopProperty() const { return shopProperty; }
  const SelectionInfo& Selection() const { return selection; }
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("shopProperty", shopProperty);
    v("selection", selection);
  }
};
