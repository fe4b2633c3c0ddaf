#pragma once
// The configuration assets: the main configuration `ConfiguracaoPelquin` with its music record
// `AudioPelquin`, the catalogue `Others`, and the run-time configuration `ConfiguracaoBase`.
// Ids reach the index lookups from saved data and from other players, so every lookup that
// takes a position or a code returns null (and logs) when nothing matches.

#include <memory>
#include <string>
#include <vector>

#include "data/Colors.h"
#include "data/Events.h"
#include "data/Feedback.h"
#include "data/Items.h"
#include "data/Match.h"
#include "data/Missions.h"
#include "data/Roster.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
}

struct AudioPelquin {
  std::string menuTheme;  // clip paths
  std::string gamePlayTheme;
  const std::string& Menu() const { return menuTheme; }
  const std::string& GamePlay() const { return gamePlayTheme; }
  template <class V>
  void Fields(V& v) {
    v("menuTheme", menuTheme);
    v("gamePlayTheme", gamePlayTheme);
  }
};

struct ConfiguracaoPelquin {
  int gameId = 0;
  AudioPelquin AudioSettings;
  int vipFactor = 0;
  std::shared_ptr<::EventProperty> EventProperty;  // the puzzle event
  std::vector<GameType> GameMode;
  std::string versionUrl;
  std::string privacyUrl;
  int gameVersion = 0;
  GameMission gameMission;
  MapList map;
  MapList mapSingleMode;
  ItemDatabase itemDatabase;
  int maxFriends = 0;
  FeedbackObject news;
  float experience = 0;
  std::vector<std::string> gameBundle;
  std::vector<std::shared_ptr<BaseEventProperty>> EventData;
  std::vector<CharacterList> gameCharacterList;
  std::vector<HostConfig> hostConfig;
  std::string gameAppKey;

  const std::string& VersionUrl() const { return versionUrl; }
  const std::string& PrivacyUrl() const { return privacyUrl; }
  int GameVersion() const { return gameVersion; }
  const MapList& Map() const { return map; }
  const MapList& MapSingleMode() const { return mapSingleMode; }
  int MaxFriends() const { return maxFriends; }
  const FeedbackObject& News() const { return news; }

  // The pieces of the application identifier joined without separator.
  std::string GetGameBundle() const;
  // The first base form (in list, tree and alternative order) with that code, or null.
  const Character* GetCharacterByCode(const std::string& uniqueCode) const;
  // The alternative whose base form has that code, or null.
  const CharacterAlternatives* GetAlternativeByCode(const std::string& uniqueCode) const;
  // The number of transformation forms of the alternative whose base form has that code.
  int GetCharacterTransformationCount(const std::string& uniqueCode) const;
  const HostConfig* GetHostConfig(int hostId) const;
  // The character list at a list id, or null.
  const CharacterList* GetCharacterList(int listId) const;

  // The events of kind T, in list order.
  template <class T>
  std::vector<std::shared_ptr<T>> FilterEvent() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& e : EventData)
      if (auto t = std::dynamic_pointer_cast<T>(e)) out.push_back(std::move(t));
    return out;
  }

  template <class V>
  void Fields(V& v) {
    v("gameId", gameId);
    v("AudioSettings", AudioSettings);
    v("vipFactor", vipFactor);
    v("EventProperty", EventProperty);
    v("GameMode", GameMode);
    v("versionUrl", versionUrl);
    v("privacyUrl", privacyUrl);
    v("gameVersion", gameVersion);
    v("gameMission", gameMission);
    v("map", map);
    v("mapSingleMode", mapSingleMode);
    v("itemDatabase", itemDatabase);
    v("maxFriends", maxFriends);
    v("news", news);
    v("experience", experience);
    v("gameBundle", gameBundle);
    v("EventData", EventData);
    v("gameCharacterList", gameCharacterList);
    v("hostConfig", hostConfig);
    v("gameAppKey", gameAppKey);
  }
};

struct UserTagDatabase {
  int id = 0;  // a privilege level
  std::string data;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("data", data);
  }
};

struct PlayerTags {
  std::string tag;  // as displayed, brackets included
  std::string tagColor;
  template <class V>
  void Fields(V& v) {
    v("tag", tag);
    v("tagColor", tagColor);
  }
};

struct Others {
  std::vector<ColorProps> clanColor;
  std::vector<UserTagDatabase> tagData;
  std::vector<RoomAttribute> roomAttributeList;
  std::vector<ColorProperty> colorDatabase;
  std::vector<std::shared_ptr<Gadget>> gadgetList;
  std::vector<std::string> gadgetsSprites;
  std::vector<int> gadgetMoneyReward;
  std::vector<PlayerTags> playerTagList;
  std::vector<::GameMode> gameModeList;
  std::vector<CharacterType> characterTypeList;
  std::vector<GameType> gameTypeList;
  std::vector<std::string> teamSprite;  // team "T1" first

  const std::vector<ColorProps>& ClanColor() const { return clanColor; }
  const std::vector<ColorProperty>& ColorDatabase() const { return colorDatabase; }

  // The text of the first privilege entry with that level; "" when none.
  std::string GetTag(int id) const;
  // The colour of the first entry whose tag equals the argument; "blue" when none.
  std::string GetPlayerTag(const std::string& tag) const;
  // origem names the caller for the log line of a bad index.
  const ColorProperty* GetColor(int index, const std::string& origem = {}) const;
  const ColorProps* GetClanColor(int index) const;
  const RoomAttribute* GetRoomAttributeByIndex(int index) const;
  // The highest room attribute index (the count minus one).
  int GetRoomAttributeCount() const { return static_cast<int>(roomAttributeList.size()) - 1; }
  const ::GameMode* GetGameModeByIndex(int index) const;
  const CharacterType* GetCharacterTypeByIndex(int index) const;
  const GameType* GetGameType(int gameTypeId) const;
  const ::GameMode* GetGameModeWithProperly(const std::string& properly) const;
  const CharacterType* GetCharacterTypeWithProperly(const std::string& properly) const;
  const GameType* GetGameType(const std::string& gameType) const;
  // The first sprite for exactly "T1", otherwise the second; "" when the list lacks it.
  std::string GetTeamSprite(const std::string& team) const;
  // The sprite path of a gadget id; "" (logged) for an id outside the table.
  std::string GetGadgetSprite(int gadgetID) const;
  // What a taken pickup does: 0 life +0.3, 1 one form up, 2 energy +5, 3 the kill rewards'
  // additional money 2, 4 to 6 the yellow, red and blue money of gadgetMoneyReward's entries
  // 0 to 2; another id, or an amount the list lacks, does nothing (logged).
  void SetGadget(int gadgetID, GadgetTarget& target) const;

  // Keeps the colour of the button's image and sets its alpha to 0.75 when arg is true,
  // otherwise 0.5 (or intensity). A button without an image is left alone (logged).
  void ButtonInteractable(engine::Button* button, bool arg) const;
  void ButtonInteractable(engine::Button* button, bool arg, float intensity) const;
  static float CalculeMeleeDamage(float danoInimigo, float defesa, bool isDefending) {
    return danoInimigo / defesa / (isDefending ? 20.f : 10.f);
  }
  static int GetUpgradePrice(int currentUpgrade) { return 10 * currentUpgrade + 10; }
  static float GetUpgradeExtra(float porcentagem, int currentUpgrade) {
    return currentUpgrade * porcentagem;
  }
  static int GetEspecialTeam(int isTeam) { return isTeam == 12 ? 21 : isTeam == 13 ? 22 : 23; }

  template <class V>
  void Fields(V& v) {
    v("clanColor", clanColor);
    v("tagData", tagData);
    v("roomAttributeList", roomAttributeList);
    v("colorDatabase", colorDatabase);
    v("gadgetList", gadgetList);
    v("gadgetsSprites", gadgetsSprites);
    v("gadgetMoneyReward", gadgetMoneyReward);
    v("playerTagList", playerTagList);
    v("gameModeList", gameModeList);
    v("characterTypeList", characterTypeList);
    v("gameTypeList", gameTypeList);
    v("teamSprite", teamSprite);
  }
};

// The run-time configuration, a component on the locator's object.
class ConfiguracaoBase : public engine::Component {
 public:
  int nameMaxChar = 16;
  int tagMaxChar = 4;
  int version = 0;
  std::string gameVersion;
  int coinRate = 1;  // set by the game server

  int NameMaxChar() const { return nameMaxChar; }
  int TagMaxChar() const { return tagMaxChar; }
  int CoinRate() const { return coinRate; }
  void SetCoinRate(int rate) { coinRate = rate; }
};
