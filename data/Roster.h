#pragma once
// The roster: character lists hold characters, a character holds alternatives, an
// alternative holds its forms (transformation levels) and beast forms, a form holds skins.
// Everything else names a fighter by its positions in this tree (list, character,
// alternative, form level, skin).
//
// Lookups take positions from saved data and from other players: a position outside a list
// gives null and a log line, never a crash.

#include <memory>
#include <string>
#include <vector>

#include "data/Abilities.h"
#include "data/CharacterStyle.h"
#include "data/Currency.h"
#include "data/LanguageRecords.h"
#include "data/Missions.h"
#include "data/Money.h"
#include "data/Movement.h"
#include "data/Outfit.h"
#include "data/Specials.h"
#include "data/StoreCharacterInfo.h"
#include "data/Techniques.h"
#include "data/Upgrades.h"
#include "data/Values.h"
#include "engine/core/AssetRef.h"

namespace engine {
class PreferenceStore;
}

enum class CharacterTypeEnum { AllTypes = 0, Hero, Villain };

struct CharacterList;

struct CircleColliderProperty {
  float x = 0, y = 0.19f, r = 0.2f;
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
    v("r", r);
  }
};

struct BoxColliderProperty {
  float x = 0, y = 0, sizeX = 0, sizeY = 0;
  float X() const { return x; }
  float Y() const { return y; }
  float SizeX() const { return sizeX; }
  float SizeY() const { return sizeY; }
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
    v("sizeX", sizeX);
    v("sizeY", sizeY);
  }
};

struct Additional {
  float damage = 0, defense = 0, energy = 0, power = 0;
  float GetAdditionalDamage() const { return damage; }
  float GetAdditionalDefense() const { return defense; }
  float GetAdditionalEnergy() const { return energy; }
  float GetAdditionalPower() const { return power; }
  bool AdditionalDamage() const { return damage > 0; }
  bool AdditionalDefense() const { return defense > 0; }
  bool AdditionalEnergy() const { return energy > 0; }
  bool AdditionalPower() const { return power > 0; }
  template <class V>
  void Fields(V& v) {
    v("damage", damage);
    v("defense", defense);
    v("energy", energy);
    v("power", power);
  }
};

// The menu icon of a skin and its placement.
struct CharacterUI {
  std::string icon;  // sprite path
  RectUIConfig rectConfig;
  const std::string& Icon() const { return icon; }
  const RectUIConfig& RectConfig() const { return rectConfig; }
  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("rectConfig", rectConfig);
  }
};

// One skin of a form.
struct CharacterArt {
  engine::AssetRef<OutfitDataObject> outfit;  // none: a single-sprite fighter
  std::string characterAnimator;              // controller path of the body
  ::Alignment Alignment = ::Alignment::Good;
  CharacterEssence Essence = CharacterEssence::Blue;
  CharacterPersonality personality = CharacterPersonality::Blue;
  std::string IdleAnimation = "I";
  Vec2Value characterScale{1, 1};
  std::string characterFace;  // sprite path
  std::string resource;
  int resourceIndex = -1;
  CharacterUI characterUI;
  bool isSkinDefault = true;
  bool buyable = true;
  DinheiroType dinheiroType = DinheiroType::Amarelo;
  int characterSkinPrice = 0;
  Additional additional;
  std::vector<PlayerSpecialProperty> specialList;
  std::vector<engine::AssetRef<AbilityStoreObject>> abilityData;
  std::vector<TechniqueSelectionObject> techniqueSelection;
  std::vector<std::shared_ptr<BaseTechniqueProperty>> techniques;

  const std::vector<PlayerSpecialProperty>& SpecialList() const { return specialList; }
  const std::vector<engine::AssetRef<AbilityStoreObject>>& Ability() const { return abilityData; }

  template <class V>
  void Fields(V& v) {
    v("outfit", outfit);
    v("characterAnimator", characterAnimator);
    v("Alignment", Alignment);
    v("Essence", Essence);
    v("personality", personality);
    v("IdleAnimation", IdleAnimation);
    v("characterScale", characterScale);
    v("characterFace", characterFace);
    v("resource", resource);
    v("resourceIndex", resourceIndex);
    v("characterUI", characterUI);
    v("isSkinDefault", isSkinDefault);
    v("buyable", buyable);
    v("dinheiroType", dinheiroType);
    v("characterSkinPrice", characterSkinPrice);
    v("additional", additional);
    v("specialList", specialList);
    v("abilityData", abilityData);
    v("techniqueSelection", techniqueSelection);
    v("techniques", techniques);
  }
};

struct FusionParam {
  int characterListId = 0, characterId = 0, characterAltId = 0;
  template <class V>
  void Fields(V& v) {
    v("characterListId", characterListId);
    v("characterId", characterId);
    v("characterAltId", characterAltId);
  }
};

// One playable form of one alternative.
struct Character {
  bool IsChristmasEvent = false;
  bool IsBlack = false;
  std::vector<int> characterEssence;
  std::string characterName;
  std::vector<MissionProperty> missions;
  std::vector<CharacterArt> characterArt;
  LanguageOptions characterDescription;
  float _characterDamage = 0;
  float _characterDefesa = 0;
  CircleColliderProperty circleColliderProperly;
  BoxColliderProperty boxColliderProperty{0, 0.38f, 0.3f, 0.6f};
  BoxColliderProperty boxDamageProperty{0.179477f, 0.2753142f, 0.1670877f, 0.4911916f};
  std::vector<float> JumpSpeed;
  float _jumpSpeedFirst = 0;
  float _jumpSpeedSecond = 0;
  int jumpExtra = 0;
  bool _canFly = true;
  float _flySpeed = 0;
  float _flyEnergyRate = 0;
  bool canDefense = true;
  float _moveSpeed = 0;
  float comboSpeed = 0;
  float _energyRate = 0;
  float _STRate = 0;
  bool IgnoreThrown = false;
  bool canTeleport = false;
  bool canDash = true;
  engine::AssetRef<TeleportProperty> teleportProperty;
  engine::AssetRef<DashProperty> dashProperty;
  Vec3Value characterGUIPos{0, 1, 0};
  Vec3Value characterAuraSize{1, 1, 1};
  std::string auraRaioClip;  // animation override path of the aura's spark
  Vec3Value auraRaioPosition{0, 0.35f, 0};
  std::string uniqueId;
  bool IsFragmentEvent = false;
  CurrencyProperty targetFragment;
  bool isDefault = false;
  bool isEvent = false;
  bool needMission = false;
  bool isBeast = false;
  bool needLevel = false;
  int levelInfo = 0;
  bool isFusion = false;
  std::vector<FusionParam> fusionParam;

  float _CharacterDamage() const { return _characterDamage; }
  float _CharacterDefesa() const { return _characterDefesa; }
  // The skin's specials, technique store entries and techniques; empty (logged) for a skin
  // outside the list.
  const std::vector<PlayerSpecialProperty>& GetSpecial(int skinId) const;
  const std::vector<TechniqueSelectionObject>& GetTechniqueSelection(int skinId) const;
  const std::vector<std::shared_ptr<BaseTechniqueProperty>>& GetTechniques(int skinId) const;
  bool CanJump(int jumpCount) const { return jumpExtra >= jumpCount; }
  // Power, defence and energy with the skin's bonus, speed alone, 0 for the other types (and
  // for a skin outside the list, logged, the base value alone).
  float GetAttributeByType(UpgradeType upgradeType, int skinId) const;
  // True when every fusion prerequisite's base form is default or bought ("PersonagemLiberado"
  // + character + alternative + list when not 0). A prerequisite outside the roster is not met.
  bool CheckFusionAvaiable(const std::vector<CharacterList>& gameCharacterList,
                           const engine::PreferenceStore& prefs) const;

  template <class V>
  void Fields(V& v) {
    v("IsChristmasEvent", IsChristmasEvent);
    v("IsBlack", IsBlack);
    v("characterEssence", characterEssence);
    v("characterName", characterName);
    v("missions", missions);
    v("characterArt", characterArt);
    v("characterDescription", characterDescription);
    v("_characterDamage", _characterDamage);
    v("_characterDefesa", _characterDefesa);
    v("circleColliderProperly", circleColliderProperly);
    v("boxColliderProperty", boxColliderProperty);
    v("boxDamageProperty", boxDamageProperty);
    v("JumpSpeed", JumpSpeed);
    v("_jumpSpeedFirst", _jumpSpeedFirst);
    v("_jumpSpeedSecond", _jumpSpeedSecond);
    v("jumpExtra", jumpExtra);
    v("_canFly", _canFly);
    v("_flySpeed", _flySpeed);
    v("_flyEnergyRate", _flyEnergyRate);
    v("canDefense", canDefense);
    v("_moveSpeed", _moveSpeed);
    v("comboSpeed", comboSpeed);
    v("_energyRate", _energyRate);
    v("_STRate", _STRate);
    v("IgnoreThrown", IgnoreThrown);
    v("canTeleport", canTeleport);
    v("canDash", canDash);
    v("teleportProperty", teleportProperty);
    v("dashProperty", dashProperty);
    v("characterGUIPos", characterGUIPos);
    v("characterAuraSize", characterAuraSize);
    v("auraRaioClip", auraRaioClip);
    v("auraRaioPosition", auraRaioPosition);
    v("uniqueId", uniqueId);
    v("IsFragmentEvent", IsFragmentEvent);
    v("targetFragment", targetFragment);
    v("isDefault", isDefault);
    v("isEvent", isEvent);
    v("needMission", needMission);
    v("isBeast", isBeast);
    v("needLevel", needLevel);
    v("levelInfo", levelInfo);
    v("isFusion", isFusion);
    v("fusionParam", fusionParam);
  }
};

struct CharacterAlternatives {
  std::string characterName;
  std::vector<Character> character;       // forms in level order; the first is the base form
  std::vector<Character> characterBeats;  // beast forms
  // Fury forms, by level (a level past the last takes the last); none: no fury ability fits.
  std::vector<Character> characterFury;
  const std::string& Name() const { return characterName; }
  // An alternative has no icon of its own.
  std::string Icon() const { return {}; }
  template <class V>
  void Fields(V& v) {
    v("characterName", characterName);
    v("character", character);
    v("characterBeats", characterBeats);
    v("characterFury", characterFury);
  }
};

struct CharacterTree {
  std::string characterName;
  std::string Path;  // the character's resource folder
  std::vector<CharacterAlternatives> characterAlternatives;
  const Character* GetFirstCharacter(int alternativeID) const;
  // The base form's name; "" (logged) when there is none.
  std::string GetFirstCharacterName(int alternativeID) const;
  std::string GetFirstCharacterName() const { return GetFirstCharacterName(0); }
  const Character* GetCurrentCharacter(int alternativeID, int upgradeIndex) const;
  // The base form when the alternative has exactly one form, else the form after characterID.
  const Character* GetNextCharacter(int alternativeID, int characterID) const;
  // True while a further level exists above upgradeIndex (among the beast forms when isBeast).
  bool CharacterUpgrade(int alternativeID, int upgradeIndex, bool isBeast) const;
  template <class V>
  void Fields(V& v) {
    v("characterName", characterName);
    v("Path", Path);
    v("characterAlternatives", characterAlternatives);
  }
};

struct CharacterList {
  std::string name;
  std::string icon;  // sprite path
  std::vector<CharacterTree> characterTree;

  const CharacterAlternatives* GetAlternative(int characterID, int alternativeID) const;
  // The base form of an alternative.
  const Character* GetCharacter(int characterID, int alternativeID) const;
  // The form at formLevel: whatever its historical name says, the third index selects a form
  // of the alternative, not a skin.
  const Character* GetCharacter(int characterID, int alternativeID, int formLevel) const;
  const Character* GetCurrentCharacter(int characterID, int alternativeID,
                                       int transformationID) const;
  const Character* GetNextTransformation(int characterID, int alternativeID,
                                         int transformationID) const;
  // True when transformationID is the last level or beyond (also for an unknown alternative).
  bool IsLastIndex(int characterID, int alternativeID, int transformationID) const;
  // The form one level up (isNext) or down; null, without a log line, when there is none.
  const Character* CheckTransformation(int charId, int altId, int transformation,
                                       bool isNext) const;
  const Character* GetCharacterBeast(int characterID, int alternativeID,
                                     int transformationID = 0) const;
  const Character* GetBeast(int characterID, int alternativeID, int transformationID) const {
    return GetCharacterBeast(characterID, alternativeID, transformationID);
  }
  bool HaveBeast(int characterID, int alternativeID) const;
  // True when the base form has more than one skin.
  bool haveSkins(int characterID, int alternativeID) const;
  // The store's page record of a form and skin; the empty record when a position is outside
  // its list. The price comes from skin 0 when onBuyTransformation.
  StoreCharacterInfo GetStoreCharacterTotalInfo(int characterID, int alternativeID,
                                                int transformationID, int skinID, bool isBeast,
                                                bool onBuyTransformation) const;
  const std::string& Name() const { return name; }
  const std::string& Icon() const { return icon; }

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("icon", icon);
    v("characterTree", characterTree);
  }
};

struct CharacterType {
  std::vector<std::string> characterType;  // one per language index
  std::string properly;
  ColorValue color;
  CharacterTypeEnum characterTypeEnum = CharacterTypeEnum::AllTypes;
  const std::string& GetProperly() const { return properly; }
  ColorValue GetColor() const { return color; }
  // The text in a language; the first one (logged) for an index outside the list, which a
  // damaged saved language can give.
  std::string GetCharacterType(int languageIndex) const;
  // The text in the saved language ("Idioma" of the current world's preference store).
  std::string GetCharacterType() const;
  template <class V>
  void Fields(V& v) {
    v("characterType", characterType);
    v("properly", properly);
    v("color", color);
    v("characterTypeEnum", characterTypeEnum);
  }
};

// A character of the roster by its indexes: list, character, alternative and skin.
struct SelectCharacter {
  int characterListId = 0;
  int characterId = 0;
  int characterAltId = 0;
  int characterSkinId = 0;
  SelectCharacter() = default;
  SelectCharacter(int list, int character, int alternative, int skin)
      : characterListId(list),
        characterId(character),
        characterAltId(alternative),
        characterSkinId(skin) {}
  bool operator==(const SelectCharacter&) const = default;
  template <class V>
  void Fields(V& v) {
    v("characterListId", characterListId);
    v("characterId", characterId);
    v("characterAltId", characterAltId);
    v("characterSkinId", characterSkinId);
  }
};

struct AttributeCalculator {
  // upgrade × upgradeFactor + the form's power with the skin's bonus.
  static float Calcule(const Character& character, int upgrade, float upgradeFactor, int skinId);
};

// The saved-key forms of one alternative, joined without separators as stored data has them:
// the character code (character, alternative, list when not 0), the beast code ("b" after the
// alternative), and the ability key of a skin (character, alternative, skin, list always).
std::string CharacterCode(int listId, int characterId, int alternativeId);
std::string BeastCode(int listId, int characterId, int alternativeId);
std::string AbilityCode(int listId, int characterId, int alternativeId, int skinId);

// Every pair of roster entries whose saved keys would be the same (character 1 alternative 12
// and character 11 alternative 2 both give "112"), and every pair of base forms with the same
// uniqueId, one line each naming both; empty when none collide.
std::vector<std::string> FindSavedKeyCollisions(const std::vector<CharacterList>& lists);
