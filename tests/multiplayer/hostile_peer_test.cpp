// A hostile program against the stand-in while a real player fights in the room: it speaks the
// wire format over a bare ENet host, spawns a fighter of its own and sends what no client would
// (positions past the arena, moves past any speed, floods of strikes, deaths that name the
// real player as the killer). The server refuses or cuts each, and the real client keeps its
// fighter where it stands, its life and its money.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "economy/money/Dinheiro.h"
#include "engine/core/Json.h"
#include "engine/net/NetworkView.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/sync/RPCS.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/connection/HostSetting.h"
#include "social/RankingCharacter.h"
#include "tests/engine/net/RawPeer.h"
#include "tests/multiplayer/RoadClient.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"

namespace roadtest {
namespace {

using engine::NetValues;
using engine::Vector2;
using engine::Vector3;

class HostilePeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    setenv(kGameServerSetting, ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    kael = std::make_unique<RoadClient>("Kael");
    EnterRoom(server, {kael.get()}, *kael, "Kael's Plains");
    ASSERT_TRUE(Pump([&] { return kael->Local() != nullptr; }));

    // The hostile peer logs in, enters the same room and spawns.
    grim = std::make_unique<nettest::RawPeer>(server.port());
    grim->login = {std::string("1"), std::string("Grim"), std::string("TAG"),
                   int32_t(0),       std::string(),       std::string(),
                   int32_t(0),       std::string("grim"), int32_t(0)};
    ASSERT_TRUE(Pump([&] { return grim->playerId != 0; }));
    grim->Call(gameserver::kMenuServerView, "ConnectRoom", {int32_t(rooms.RoomOf(kael->Id()))});
    ASSERT_TRUE(Pump([&] { return grim->Got("Tavok_ConnectedToRoom"); }));
    grim->Call(gameserver::kMenuServerView, "JoinPlayerToGroup");
    ASSERT_TRUE(Pump([&] { return grim->Got("Tavok_PlayerJoinedGroup"); }));
    Respawn();
    ASSERT_TRUE(Pump([&] { return kael->CopyOf("Grim") != nullptr; }));
    yellow = Yellow();
  }
  void TearDown() override {
    grim.reset();
    kael.reset();
    unsetenv(kGameServerSetting);
  }

  bool Pump(const std::function<bool()>& done) {
    return PumpUntil(server, {kael.get()}, [&] {
      if (grim) grim->Service();
      return done();
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (grim) grim->Service();
      PumpFrames(server, {kael.get()}, 1);
    }
  }
  // Asks for a spawn every few frames until the server grants one.
  void Respawn(std::string selection = R"({"L":0,"C":0,"A":0,"T":0,"Cr":0,"S":0,"H":0})",
               std::string upgrades = "[0,0,0,0]", std::string equipment = "[]") {
    const size_t before = grim->objects.size();
    int frame = 0;
    ASSERT_TRUE(Pump([&] {
      if (frame++ % 6 == 0)
        grim->Call(gameserver::kRoomView, "RespawPlayer",
                   {selection, upgrades, int32_t(0), int32_t(0), equipment});
      return grim->objects.size() > before && grim->objects.back().ownerId == grim->playerId;
    }));
  }
  Vector3 KaelAt() {
    return kael->Do([&] { return kael->Local()->transform()->position(); });
  }
  Vector3 GrimOnKael() {
    return kael->Do([&] { return kael->CopyOf("Grim")->transform()->position(); });
  }
  int Yellow() {
    return kael->Do([&] {
      return StaticComponents::instance->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)
          ->dinheiroValue;
    });
  }
  static bool Inside(Vector3 p) { return std::fabs(p.x) <= 40 && std::fabs(p.y) <= 80; }

  gameserver::GameServer server{[] {
    gameserver::GameServerOptions o;
    o.fightClockStep = nettest::kFrame;
    return o;
  }()};
  gameserver::Rooms rooms{server};
  std::unique_ptr<RoadClient> kael;
  std::unique_ptr<nettest::RawPeer> grim;
  nettest::LogCapture log;
  int yellow = 0;
};

TEST_F(HostilePeer, MovesPastTheSpeedAndAStrikeFloodNeverReachTheRealFighter) {
  const int view = grim->OwnView();
  const Vector3 target = KaelAt();
  ASSERT_GT(Vector3::Distance(GrimOnKael(), target), 10);
  // Over a third of a second the peer claims to stand on Kael, snaps there by teleports of its
  // own, and arms its hit box 48 times.
  for (int frame = 0; frame < 20; ++frame) {
    grim->State(view, {target, Vector3{}});
    grim->Call(view, "TeleportToPosition", {Vector2(target)});
    for (int strike = 0; strike < 3 && frame * 3 + strike < 48; ++strike) {
      grim->Call(view, "EnableMelee", {true, std::string("CO1")});
      grim->Call(view, "DisableMelee", {true});
    }
    Frames(1);
  }
  Frames(30);
  EXPECT_GT(Vector3::Distance(GrimOnKael(), KaelAt()), 2) << "the copy never came close";
  EXPECT_EQ(kael->LifeOf("Kael"), 1.f);
  EXPECT_TRUE(log.Contains("melee strikes faster than the combo allows"));
  EXPECT_TRUE(log.Contains("units at once"));
  EXPECT_TRUE(log.Contains("a teleport of its own beyond its reach"));
}

TEST_F(HostilePeer, PositionsPastTheArenaAreRefusedAndNeverBecomeATeleportTarget) {
  const int view = grim->OwnView();
  const Vector3 before = GrimOnKael();
  grim->State(view, {Vector3{1e30f, 1e30f, 0}, Vector3{}});
  grim->Call(view, "TeleportToPosition", {Vector2{3.4e38f, 3.4e38f}});
  Frames(20);
  EXPECT_LT(Vector3::Distance(GrimOnKael(), before), 1);
  EXPECT_TRUE(log.Contains("a position outside the arena"));

  // Kael's teleport takes him beside the peer's fighter: still inside the arena.
  kael->Do([&] { kael->Local()->RPCs()->Teleport(); });
  Frames(20);
  EXPECT_TRUE(Inside(KaelAt())) << KaelAt().x << ", " << KaelAt().y;
  EXPECT_LT(std::fabs(KaelAt().x - before.x), 3);
}

TEST_F(HostilePeer, DeathsThatNameTheRealPlayerPayHimNothing) {
  const int ranks = kael->Do([&] { return StaticComponents::instance->ranking->GetKillRank(); });
  for (int death = 0; death < 5; ++death) {
    grim->Call(gameserver::kRoomView, "Death", {int32_t(kael->Id())});
    Frames(3);
    Respawn();  // refused while the cooldown runs, then a new fighter
  }
  Frames(30);
  EXPECT_EQ(Yellow(), yellow);
  EXPECT_EQ(kael->Do([&] { return StaticComponents::instance->ranking->GetKillRank(); }), ranks);
  EXPECT_EQ(kael->Arena()->defeatEnemyController->GetTotalDefeatCount(), 0);
  EXPECT_TRUE(log.Contains("who was not seen hitting it"));
  EXPECT_TRUE(log.Contains("a spawn right after its death"));
  EXPECT_TRUE(kael->Local() != nullptr);
  EXPECT_EQ(kael->LifeOf("Kael"), 1.f);
}

// What the peer sends of its character is read once, checked against the roster: each value
// outside it is repaired with one line, and the copy on the real client shows a character,
// form, skin, colour, level and aura that exist.
TEST_F(HostilePeer, SelectionsOutsideTheRosterAreRepairedOnTheRealClient) {
  struct Case {
    const char* selection;
    const char* upgrades;
    const char* equipment;
    const char* form;  // the uniqueId the copy wears
    PlayerProperties shown;
    std::vector<int> levels;
    size_t selectionLines;  // lines about the selection: one, or none when it was whole
    const char* logged;
  };
  const Case cases[] = {
      {R"({"L":0,"C":1,"A":0,"T":0,"Cr":2,"S":7,"H":0})",
       "[1,2,3,4]",
       "[]",
       "10",
       {0, 1, 0, 0, 2, 0, 0},
       {1, 2, 3, 4},
       1,
       "no skin 7 (\"S\"); repaired"},
      {R"({"L":3,"C":0,"A":0,"T":0,"Cr":0,"S":1,"H":0})",
       "[0,0,0,0]",
       "[]",
       "00",
       {0, 0, 0, 0, 0, 1, 0},
       {0, 0, 0, 0},
       1,
       "no character list 3 (\"L\")"},
      {R"({"L":0,"C":1,"A":9,"T":1,"Cr":0,"S":0,"H":0})",
       "[0,0,0,0]",
       "[]",
       "00",
       {0, 0, 0, 1, 0, 0, 0},
       {0, 0, 0, 0},
       1,
       "no alternative 9 (\"A\")"},
      {R"({"L":0,"C":2,"A":1,"T":9,"Cr":99,"S":-1,"H":-4})",
       "[0,0,0,0]",
       "[]",
       "21",
       {0, 2, 1, 1, 0, 0, 0},
       {0, 0, 0, 0},
       1,
       "no form level 9 (\"T\"), no skin -1 (\"S\"), no nickname colour 99 (\"Cr\"), "
       "no ability -4 (\"H\"); repaired"},
      {R"({"L":0,"C":2147483647,"A":0})",
       "[0,0,0,0]",
       "[]",
       "00",
       {},
       {0, 0, 0, 0},
       1,
       "no character 2147483647 (\"C\")"},
      {"{\"L\":", "[0,0,0,0]", "[]", "00", {}, {0, 0, 0, 0}, 1, "the starting selection is used"},
      {R"({"L":0,"C":1,"A":1,"T":0,"Cr":0,"S":1,"H":0})",
       "[99,-3,2,2147483647]",
       R"([{"Id":2,"Type":11},{"Id":1,"Type":11},{"Id":4,"Type":99}])",
       "11",
       {0, 1, 1, 0, 0, 1, 0},
       {5, 0, 2, 5},
       0,
       "upgrade levels outside their tracks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    log.Clear();
    grim->Call(gameserver::kRoomView, "Death", {int32_t(0)});
    Frames(3);
    Respawn(c.selection, c.upgrades, c.equipment);
    const int view = grim->OwnView();
    ASSERT_TRUE(Pump([&] {
      Proxy* copy = kael->CopyOf("Grim");
      auto* net = copy ? copy->GetComponent<engine::NetworkView>() : nullptr;
      return net && net->viewId() == view;
    }));
    Frames(2);
    kael->Do([&] {
      auto* grimOnKael = kael->CopyOf("Grim")->GetComponent<PlayerComponents>();
      EXPECT_EQ(engine::json::ToText(grimOnKael->playerProperties), engine::json::ToText(c.shown));
      ASSERT_NE(grimOnKael->currentCharacter, nullptr);
      EXPECT_EQ(grimOnKael->currentCharacter->uniqueId, c.form);
      EXPECT_EQ(grimOnKael->artIndex, c.shown.selectedCharacterSkin);
      EXPECT_EQ(grimOnKael->playerUpgrade, c.levels);
    });
    EXPECT_EQ(log.Count("fighter 'Grim': selection from outside"), c.selectionLines);
    EXPECT_TRUE(log.Contains(c.logged));
  }
  // The last peer listed two auras and a piece of no outfit type: the first aura only.
  kael->Do([&] {
    auto* grimOnKael = kael->CopyOf("Grim")->GetComponent<PlayerComponents>();
    ASSERT_EQ(grimOnKael->userEquipment.size(), 1u);
    EXPECT_EQ(grimOnKael->userEquipment[0].Id, 2);
  });
  EXPECT_TRUE(log.Contains("fighter 'Grim': equipment: a second aura piece; dropped"));
  EXPECT_TRUE(log.Contains("has no outfit type 99; dropped"));
  EXPECT_TRUE(kael->Local() != nullptr);
  EXPECT_EQ(kael->LifeOf("Kael"), 1.f);
}

}  // namespace
}  // namespace roadtest
