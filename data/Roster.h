#pragma once
// The roster: character lists hold characters, a character holds alternatives, an
// alternative holds its forms (transformation levels) and beast forms, a form holds skins.
// Lookups take positions from saved data and from other players: a position outside a list
// gives null and a log line.

#include <memory>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/LanguageRecords.h"
#include "data/Missions.h"
#include "data/Money.h"
#include "data/Techniques.h"
#include "data/Upgrades.h"
#include "data/Values.h"

enum class Alignment { Good = 0, Evil, Morvane, Blackheart, Chaos, Christmas, Halloween };
enum class CharacterPersonality {
  Blue = 0,
  Green,
  Purple,
  Rose,
  Dark,
  Morvane,
  Zorvek,
  Vashrel,
  BlackZelvor,
  Evil
};
enum class CharacterEssence { Blue = 0, Purple, Yellow, Orange, Green, Red, Pink, Dark };
enum class CharacterTypeEnum { AllTypes = 0, Hero, Villain };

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
  template <class V>
  void Fields(V& v) {
    v("damage", damage);
    v("defense", defense);
    v("energy", energy);
    v("power", power);
  }
};

struct CharacterUI {
  std::string icon;  // sprite path
  template <class V>
  void Fields(V& v) {
    v("icon", icon);
  }
};

// One skin of a form.
struct CharacterArt {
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
  std::vector<TechniqueSelectionObject> techniqueSelection;
  std::vector<std::shared_ptr<BaseTechniqueProperty>> techniques;

  template <class V>
  void Fields(V& v) {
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
  Vec3Value characterGUIPos{0, 1, 0};
  Vec3Value characterAuraSize{1, 1, 1};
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

  // The skin's technique store entries and techniques; empty for a skin outside the list.
  const std::vector<TechniqueSelectionObject>& GetTechniqueSelection(int skinId) const;
  const std::vector<std::shared_ptr<BaseTechniqueProperty>>& GetTechniques(int skinId) const;
  bool CanJump(int jumpCount) const { return jumpExtra >= jumpCount; }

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
    v("characterGUIPos", characterGUIPos);
    v("characterAuraSize", characterAuraSize);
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
  const std::string& Name() const { return characterName; }
  template <class V>
  void Fields(V& v) {
    v("characterName", characterName);
    v("character", character);
    v("characterBeats", characterBeats);
  }
};

struct CharacterTree {
  std::string characterName;
  std::string Path;  // the character's resource folder
  std::vector<CharacterAlternatives> characterAlternatives;
  const Character* GetFirstCharacter(int alternativeID) const;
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
  // forms[skinId]: the third index selects a form.
  const Character* GetCharacter(int characterID, int alternativeID, int skinId) const;
  const Character* GetCurrentCharacter(int characterID, int alternativeID,
                                       int transformationID) const;
  const Character* GetCharacterBeast(int characterID, int alternativeID,
                                     int transformationID = 0) const;
  bool HaveBeast(int characterID, int alternativeID) const;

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
  bool operator==(const SelectCharacter&) const = default;
  template <class V>
  void Fields(V& v) {
    v("characterListId", characterListId);
    v("characterId", characterId);
    v("characterAltId", characterAltId);
    v("characterSkinId", characterSkinId);
  }
};
