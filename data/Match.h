#pragma once
// Match data: host groups, maps, room game types and modes, room attributes, match properties,
// map references and gadgets. Only a map's and a game type's picker fields are read by the
// client; the rest is carried as the data gives it.

#include <memory>
#include <string>
#include <vector>

#include "data/LanguageRecords.h"
#include "data/Money.h"
#include "data/Rewards.h"
#include "data/Values.h"

struct Host {
  std::string Name;
  std::string ipToConnect;
  int port = 0;
  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("ipToConnect", ipToConnect);
    v("port", port);
  }
};

struct HostConfig {
  std::string country;
  ResourcePath resourcePath;
  std::vector<Host> hostList;
  template <class V>
  void Fields(V& v) {
    v("country", country);
    v("resourcePath", resourcePath);
    v("hostList", hostList);
  }
};

struct Map {
  int id = 0;
  std::string tittle;
  std::string description;
  Vec3Value backgroundSize{-0.95f, 1, 0.55f};
  std::string Path;
  std::string MaterialPath;
  std::string SelectionPath;
  std::string RoomIconPatch;
  float cameraLimite = 4.5f;
  float cameraSize = 2.5f;
  float gravityScale = 2;
  Vec3Value cameraStartPos{0, 0, -10};
  Vec3Value instantiateMapPos{-36.62f, 15.6f, 0};
  ColorValue mapColor;
  int playerQuantity = 0;
  bool isOpenMap = true;
  int mapCoinRate = 0;
  DinheiroType rewardType = DinheiroType::Amarelo;
  float Max_x = 0, Min_x = 0, Min_y = 0;
  std::vector<std::shared_ptr<BaseRewardItem>> reward;
  std::vector<Vec3Value> respawPosition;

  // One respawn point, drawn uniformly; the map's origin when it has none.
  engine::Vector3 GetRandomRespaw() const;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("tittle", tittle);
    v("description", description);
    v("backgroundSize", backgroundSize);
    v("Path", Path);
    v("MaterialPath", MaterialPath);
    v("SelectionPath", SelectionPath);
    v("RoomIconPatch", RoomIconPatch);
    v("cameraLimite", cameraLimite);
    v("cameraSize", cameraSize);
    v("gravityScale", gravityScale);
    v("cameraStartPos", cameraStartPos);
    v("instantiateMapPos", instantiateMapPos);
    v("mapColor", mapColor);
    v("playerQuantity", playerQuantity);
    v("isOpenMap", isOpenMap);
    v("mapCoinRate", mapCoinRate);
    v("rewardType", rewardType);
    v("Max_x", Max_x);
    v("Min_x", Min_x);
    v("Min_y", Min_y);
    v("reward", reward);
    v("respawPosition", respawPosition);
  }
};

struct MapList {
  std::vector<Map> mapList;
  // The first map with that id, or null.
  const Map* GetMap(int mapId) const;
  // The map at that position, or null (logged) outside the list.
  const Map* GetMapByIndex(int mapIndex) const;
  template <class V>
  void Fields(V& v) {
    v("mapList", mapList);
  }
};

struct GameType {
  std::vector<std::string> matchMode;  // name per language
  std::string properly;                // key of the type; "GV" is the beast-form type
  ColorValue matchColor{0, 0, 0, 0};
  int maxPlayers = 0;
  int minPlayers = 0;
  std::string menuSprite;
  std::string gameTypeSprite;
  LanguageOptions tittle;
  LanguageOptions description;
  bool canFly = true;
  bool aposta = false;
  bool gorvaths = false;
  bool PlayerLimite = false;
  bool mini = false;
  bool overrideMap = false;
  int mapId = 0;
  bool createDirectly = false;
  bool messageBeforeOpen = false;

  const std::string& GetProperly() const { return properly; }
  std::string GetMathMode(int languageId) const {
    return LanguageEntry(matchMode, languageId, "game type");
  }
  const ColorValue& GetMatchColor() const { return matchColor; }
  int GetMaxPlayers() const { return maxPlayers; }
  int GetMinPlayers() const { return minPlayers; }
  const std::string& GetGameTypeSprite() const { return gameTypeSprite; }
  bool Aposta() const { return aposta; }
  bool Gorvaths() const { return gorvaths; }
  bool Mini() const { return mini; }

  template <class V>
  void Fields(V& v) {
    v("matchMode", matchMode);
    v("properly", properly);
    v("matchColor", matchColor);
    v("maxPlayers", maxPlayers);
    v("minPlayers", minPlayers);
    v("menuSprite", menuSprite);
    v("gameTypeSprite", gameTypeSprite);
    v("tittle", tittle);
    v("description", description);
    v("canFly", canFly);
    v("aposta", aposta);
    v("gorvaths", gorvaths);
    v("PlayerLimite", PlayerLimite);
    v("mini", mini);
    v("overrideMap", overrideMap);
    v("mapId", mapId);
    v("createDirectly", createDirectly);
    v("messageBeforeOpen", messageBeforeOpen);
  }
};

enum class GameModeEnum { Free = 0, Beginner, Gods };

struct GameMode {
  std::vector<std::string> gameMode;  // name per language
  std::string properly;
  ColorValue gameModeColor;
  GameModeEnum gameModeEnum = GameModeEnum::Free;
  const std::string& GetProperly() const { return properly; }
  std::string GetGameMode(int languageId) const {
    return LanguageEntry(gameMode, languageId, "game mode");
  }
  const ColorValue& GetGameModeColor() const { return gameModeColor; }
  template <class V>
  void Fields(V& v) {
    v("gameMode", gameMode);
    v("properly", properly);
    v("gameModeColor", gameModeColor);
    v("gameModeEnum", gameModeEnum);
  }
};

struct RoomAttributeRule {
  float minAttribute = 0, maxAttribute = 0;
  float MinAttribute() const { return minAttribute; }
  float MaxAttribute() const { return maxAttribute; }
  template <class V>
  void Fields(V& v) {
    v("minAttribute", minAttribute);
    v("maxAttribute", maxAttribute);
  }
};

struct RoomAttribute {
  RoomAttributeRule attributeRule;
  std::string name;
  int id = 0;
  ColorValue color;
  const RoomAttributeRule& AttributeRule() const { return attributeRule; }
  const std::string& Name() const { return name; }
  int Id() const { return id; }
  const ColorValue& Color() const { return color; }
  // At most the maximum when checkMaxAttribute, else at least the minimum.
  bool Validate(bool checkMaxAttribute, float attribute) const {
    return checkMaxAttribute ? attribute <= attributeRule.maxAttribute
                             : attribute >= attributeRule.minAttribute;
  }
  template <class V>
  void Fields(V& v) {
    v("attributeRule", attributeRule);
    v("name", name);
    v("id", id);
    v("color", color);
  }
};

// A kind of match as the data describes it; no other record or screen refers to it.
struct MatchProperty {
  std::vector<std::string> matchMode;  // name per language
  std::string properly;
  ColorValue matchColor;
  int maxPlayers = 0;
  std::string GetMathMode(int languageId) const {
    return LanguageEntry(matchMode, languageId, "match property");
  }
  const std::string& GetProperly() const { return properly; }
  const ColorValue& GetMatchColor() const { return matchColor; }
  int GetMaxPlayers() const { return maxPlayers; }
  template <class V>
  void Fields(V& v) {
    v("matchMode", matchMode);
    v("properly", properly);
    v("matchColor", matchColor);
    v("maxPlayers", maxPlayers);
  }
};

// A reference to an object template, by its resource path; no other record refers to it.
struct MapReference {
  std::string objectReference;
  const std::string& ObjectReference() const { return objectReference; }
  template <class V>
  void Fields(V& v) {
    v("objectReference", objectReference);
  }
};

// A gadget of the arena; the list is polymorphic ("$type": "GadgetLife").
struct Gadget {
  virtual ~Gadget() = default;
  virtual void Catch() {}
  template <class V>
  void Fields(V&) {}
};

struct GadgetLife : Gadget {
  void Catch() override {}
};

// What a taken pickup acts on: the taking fighter, the arena's kill rewards and the wallets.
class GadgetTarget {
 public:
  virtual ~GadgetTarget() = default;
  // Life is a fraction of the full bar.
  virtual void ExternalIncrease(float life) = 0;
  // One form up, when the fighter is below the selected character's forms.
  virtual void OverrideTransformation() = 0;
  virtual void IncreaseEnergy(float value) = 0;
  virtual void SetAdditionalMoney(int value) = 0;
  // Adds to a wallet's main balance and saves it; the header is not refreshed.
  virtual void AddMoney(DinheiroType type, int value) = 0;
};
