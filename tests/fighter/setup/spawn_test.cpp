// A fighter from its spawn values: the payload checks, the owner's and the copy's set-up,
// the team table and the clean-up when it goes.

#include <gtest/gtest.h>

#include "engine/render/TextLabel.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/Proxy.h"
#include "fighter/look/PlayerCamera.h"
#include "fighter/movement/InputController.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/sync/ProxyActionManager.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/PlayerInspector.h"
#include "tests/engine/net/Pump.h"
#include "tests/fighter/FighterFixture.h"

namespace {

using engine::NetValue;
using engine::NetValues;
using fightertest::Arena;

// Follows a fighter from its payload of spawn values to its removal. The first test reads the
// payload alone; the others spawn fighters in an arena and check what the local fighter and the
// remote copy each take: input, camera, screens, an inspector entry, layers and team. Spawning and
// completing are separate steps: a new local fighter is already bound to the input, but
// Initialized stays false until InitializePlayer runs, which the team test calls itself. Removal
// shows after the next frame, so those checks follow Frames(1).
TEST(FighterSpawnData, ReadsExactlyThirteenValuesOfTheirTypes) {
  const NetValues good = Arena::Spawn().ToValues();
  // Each bad payload differs from the good one in a single way, so a refusal can only come from
  // the length or from the one wrong type.
  NetValues shortPayload(good.begin(), good.end() - 1);
  NetValues mistyped = good;
  mistyped[1] = std::string("7");  // the owner id as text
  NetValues longer = good;
  longer.push_back(int32_t(0));
  struct Case {
    const char* what;
    NetValues values;
    bool ok;
  } cases[] = {{"good", good, true},
               {"short", shortPayload, false},
               {"mistyped", mistyped, false},
               {"one more", longer, false}};
  for (const Case& c : cases) {
    engine::NetReader reader(c.values, "spawn");
    auto spawn = FighterSpawnData::Read(reader);
    EXPECT_EQ(spawn.has_value(), c.ok) << c.what;
    if (spawn) {
      EXPECT_EQ(spawn->ownerName, "Mira");
      EXPECT_EQ(spawn->ownerId, 7);
      EXPECT_EQ(spawn->baseLayer, 1);
    }
  }
}

TEST(FighterSpawn, ABadPayloadRemovesTheFighterWithALogLine) {
  Arena a;
  nettest::LogCapture log;
  NetValues values = Arena::Spawn().ToValues();
  values.pop_back();
  // Goes through the template with raw values, because a FighterSpawnData could not express a list
  // that is one short.
  engine::GameObject* fighter = a.Instantiate(kPlayerTemplate, values);
  // The fighter is marked at once but leaves the world with the next frame, so the pointer can
  // still be read here.
  EXPECT_TRUE(fighter->IsDestroying());
  EXPECT_TRUE(log.Contains("fighter spawn values"));
  a.Frames(1);
  EXPECT_EQ(a.world.FindObjectOfType<Player>(), nullptr);
}

TEST(FighterSpawn, TheOwnersCopyTakesInputCameraAndScreensTheRemoteCopyNone) {
  Arena a;
  // The copy comes first, while nothing is bound yet: had it taken the input, camera or screens,
  // the checks below would show it.
  engine::GameObject* remote = a.Remote();
  EXPECT_EQ(remote->name, "Mira");
  EXPECT_FALSE(a.arena->_input->_playerInput);
  EXPECT_FALSE(a.arena->playerCamera->enabled());
  EXPECT_FALSE(a.arena->arenaConfig->isScreenStarted);
  // The inspector lists both kinds of fighter, so it holds one entry now and two once the local
  // one has joined.
  EXPECT_EQ(a.arena->_inspectorManager->data.size(), 1u);

  engine::GameObject* local = a.Local(Arena::Spawn("Kael"));
  auto* player = local->GetComponent<Player>();
  EXPECT_EQ(local->name, "Kael");
  EXPECT_EQ(a.arena->_input->Player(), player);
  EXPECT_TRUE(a.arena->_input->KeyboardActive());
  EXPECT_TRUE(a.arena->playerCamera->enabled());
  EXPECT_TRUE(a.arena->arenaConfig->isScreenStarted);
  EXPECT_EQ(a.arena->arenaConfig->currentCharacter,
            local->GetComponent<PlayerComponents>()->currentCharacter);
  EXPECT_EQ(a.arena->_inspectorManager->data.size(), 2u);
  EXPECT_FALSE(player->Initialized);  // until the server reports the spawn complete

  a.world.Destroy(local);
  a.world.Destroy(remote);
  a.Frames(1);
  EXPECT_TRUE(a.arena->_inspectorManager->data.empty());
  EXPECT_FALSE(a.arena->_input->KeyboardActive());
  EXPECT_FALSE(a.arena->_input->_playerInput);  // the binding reads empty, never dangles
}

TEST(FighterSpawn, TeamCodesSetLayerTagCombatLayerAndTeam) {
  // A local fighter's mask names the layers it can strike. For T1 that is 16 and 13, the copies
  // without a team and those of team 2; its own team's layer 12 is left out. An unknown code such
  // as XX gives the same result as NT.
  struct Case {
    const char* team;
    bool proxy;
    int layer;
    const char* tag;
    uint32_t combat;  // the local mask, or the copy's hit-box layer as a bit
    PlayerTeam playerTeam;
  } cases[] = {
      {"NT", false, 10, "Player", 1u << 16, PlayerTeam::None},
      {"NT", true, 16, "Proxy", 1u << 16, PlayerTeam::None},
      {"T1", false, 12, "team 1", (1u << 16) | (1u << 13), PlayerTeam::Team1},
      {"T1", true, 12, "team 1", 1u << 12, PlayerTeam::Team1},
      {"T2", false, 13, "team 2", (1u << 16) | (1u << 12), PlayerTeam::Team2},
      {"T2", true, 13, "team 2", 1u << 13, PlayerTeam::Team2},
      {"XX", false, 10, "Player", 1u << 16, PlayerTeam::None},
  };
  for (const Case& c : cases) {
    Arena a;
    engine::GameObject* fighter =
        c.proxy ? a.Remote(Arena::Spawn("Mira", c.team)) : a.Local(Arena::Spawn("Mira", c.team));
    auto* base = fighter->GetComponent<PlayerComponent>();
    base->InitializePlayer();
    base->InitializePlayer();  // twice adds nothing
    EXPECT_TRUE(base->Initialized) << c.team;
    EXPECT_EQ(fighter->layer(), c.layer) << c.team << c.proxy;
    EXPECT_EQ(fighter->tag(), c.tag) << c.team << c.proxy;
    EXPECT_EQ(base->TransformController()->Team(), c.playerTeam) << c.team;
    if (c.proxy)
      EXPECT_EQ(1u << fighter->GetComponent<Proxy>()->damageObj->layer(), c.combat) << c.team;
    else
      EXPECT_EQ(fighter->GetComponent<Player>()->combatLayer, c.combat) << c.team;
  }
}

}  // namespace
