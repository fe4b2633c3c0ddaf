#pragma once
// A headless arena for fighter tests: the client's registration, the locator made from its
// template, a roster of our own (one character, three forms, one beast form, two skins per
// form) and the arena's standing objects. Fighters are built from the real templates and
// handed their spawn values as the network layer does.

#include <memory>
#include <string>

#include "app/Game.h"
#include "core/StaticComponents.h"
#include "data/Match.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/net/NetworkStream.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "fighter/FighterEnums.h"
#include "fighter/FighterSpawnData.h"
#include "fighter/setup/FighterTemplates.h"
#include "fighter/setup/OnInstantiate.h"
#include "multiplayer/arena/ArenaBuilder.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "social/Experience.h"

namespace fightertest {

inline constexpr float kFrame = 1.f / 60;

inline Character Form(std::string id, float damage, float defense, float speed) {
  Character c;
  c.uniqueId = std::move(id);
  c.characterName = c.uniqueId;
  c._characterDamage = damage;
  c._characterDefesa = defense;
  c._moveSpeed = speed;
  c.comboSpeed = speed / 2;
  c._energyRate = 1;
  c._STRate = 1;
  c.JumpSpeed = {6, 5};
  for (int skin = 0; skin < 2; ++skin) {
    CharacterArt art;
    art.resource = "Kael";
    art.IdleAnimation = "I";
    art.additional.damage = float(skin);
    c.characterArt.push_back(art);
  }
  return c;
}

// One list, character "Kael" with alternative 0: forms kael, kael_flare, kael_nova and a beast.
inline std::shared_ptr<ConfiguracaoPelquin> Roster() {
  auto config = std::make_shared<ConfiguracaoPelquin>();
  CharacterAlternatives alternative;
  alternative.characterName = "Kael";
  alternative.character = {Form("kael", 10, 5, 3), Form("kael_flare", 14, 6, 3.2f),
                           Form("kael_nova", 18, 7, 3.4f)};
  Character beast = Form("kael_beast", 25, 10, 2.5f), beast2 = Form("kael_beast2", 30, 12, 2.5f);
  beast.isBeast = beast2.isBeast = true;
  alternative.characterBeats = {beast, beast2};
  CharacterTree tree;
  tree.characterName = "Kael";
  tree.characterAlternatives = {alternative};
  CharacterList list;
  list.name = "Roster";
  list.characterTree = {tree};
  config->gameCharacterList = {list};
  Map map;
  map.Max_x = 12;
  map.Min_x = -12;
  map.Min_y = -1;
  config->map.mapList = {map};
  return config;
}

class Arena {
 public:
  // With sampleRoster the roster of the assets (with its outfits) stays.
  explicit Arena(bool sampleRoster = false) {
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    RegisterGame(world);
    statics = StaticComponents::Instance();
    configuration = sampleRoster
                        ? std::make_shared<ConfiguracaoPelquin>(*statics->configuracaoPelquin)
                        : Roster();
    if (sampleRoster) configuration->map.mapList = Roster()->map.mapList;
    statics->configuracaoPelquin = configuration;
    statics->upgradeAttributesManager->upgradeList.clear();  // factors 0 unless a test sets them
    map = std::make_shared<Map>(configuration->map.mapList[0]);
    arena = BuildArenaObjects(world, map);
    // Ground under the arena.
    engine::GameObject* ground = world.CreateObject("Ground");
    ground->SetLayer(FighterLayer::kGround);
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({40, 1});
  }

  static FighterSpawnData Spawn(
      std::string name = "Mira", std::string team = "NT",
      std::string properties = R"({"L":0,"C":0,"A":0,"T":0,"Cr":0,"S":0,"H":0})") {
    FighterSpawnData d;
    d.ownerName = std::move(name);
    d.ownerId = 7;
    d.team = std::move(team);
    d.playerProperties = std::move(properties);
    d.upgrades = "[1,2,3,4]";
    d.equipment = "[]";
    d.baseLayer = 1;
    return d;
  }

  // Builds a fighter template and hands it the values, as a network instantiation does.
  engine::GameObject* Instantiate(const char* path, const engine::NetValues& values,
                                  engine::Vector3 at = {0, 0.02f, 0}) {
    engine::GameObject* fighter = nullptr;
    {
      engine::World::BuildScope scope(world);
      fighter = world.templates().Instantiate(path, at, {});
    }
    engine::NetReader reader(values, "test spawn");
    fighter->GetComponent<OnInstantiate>()->OnNetworkInstantiate(reader, {});
    return fighter;
  }
  engine::GameObject* Local(const FighterSpawnData& d = Spawn()) {
    return Instantiate(kPlayerTemplate, d.ToValues());
  }
  engine::GameObject* Remote(const FighterSpawnData& d = Spawn()) {
    return Instantiate(kProxyTemplate, d.ToValues());
  }
  void Frames(int n) { world.StepFrames(n, kFrame); }

  engine::World world;
  StaticComponents* statics = nullptr;
  std::shared_ptr<ConfiguracaoPelquin> configuration;
  std::shared_ptr<Map> map;
  ArenaComponents* arena = nullptr;
};

}  // namespace fightertest
