// The stand-in's rooms as a client sees them on the wire: lists, joining, spawns, deaths and
// leaving, with two raw clients that record every call they receive.

#include "tools/gameserver/Rooms.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/net/NetworkService.h"
#include "engine/net/NetworkView.h"
#include "tests/engine/net/Pump.h"
#include "tools/gameserver/Gadgets.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {
namespace {

using namespace engine;
using nettest::LogCapture;

// Gives a value as plain text so that a recorded call can be compared as one string. A bool comes
// out as 0 or 1, and a value that is no string, bool or int32 becomes "?", so such values cannot
// be told apart in the records.
std::string Describe(const NetValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>)
          return x;
        else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t>)
          return std::to_string(x);
        else
          return "?";
      },
      v);
}

// Writes a call as name(arg,arg): "Error" with "#02" gives "Error(#02)", and a call without
// arguments gives "OnCreateRoomError()". Strings are neither quoted nor escaped, so an empty one
// shows as nothing between two commas.
std::string Line(const std::string& name, const NetValues& args) {
  std::string s = name + "(";
  for (size_t i = 0; i < args.size(); ++i) s += (i ? "," : "") + Describe(args[i]);
  return s + ")";
}

// Records the calls of one view, by name and argument types.
void Record(NetworkView* view, std::vector<std::string>* out,
            std::initializer_list<std::pair<const char*, std::vector<NetType>>> calls) {
  for (const auto& [name, types] : calls) {
    // The handler outlives this loop and the caller's list, so it keeps its own copy of the name.
    // It holds `out` as a bare pointer, so the vector must stay in place as long as calls can
    // arrive.
    std::string n = name;
    view->RegisterRpc(n, types, [out, n](const NetValues& args, const MessageInfo&) {
      out->push_back(Line(n, args));
    });
  }
}

// Keeps the values a fighter was spawned with, so that tests can compare what the owner and the
// other clients were sent.
class Fighter : public Component, public NetworkInstantiated {
 public:
  // `kind` is the template path the object was made from, which is how tests tell a peer's own
  // fighter from a remote copy.
  explicit Fighter(std::string kind) : kind(std::move(kind)) {}
  void OnNetworkInstantiate(NetReader& data, const MessageInfo&) override {
    NetValues values;
    // The values are read in wire order, text at positions 0, 2, 3, 5, 7, 8 and 11 and int32 at
    // the others. A failed read adds nothing, so a short message leaves fewer than thirteen values
    // and fails the comparison with the expected list.
    for (size_t i = 0; i < 13; ++i) {
      std::string s;
      int32_t n = 0;
      bool text = i == 0 || i == 2 || i == 3 || i == 5 || i == 7 || i == 8 || i == 11;
      if (text ? data.Read(s) : data.Read(n)) values.push_back(text ? NetValue(s) : NetValue(n));
    }
    spawn = values;
  }
  std::string kind;
  NetValues spawn;
};

// A pickup as the server placed it: its gadget id.
class Pickup : public Component, public NetworkInstantiated {
 public:
  void OnNetworkInstantiate(NetReader& data, const MessageInfo&) override { data.Read(id); }
  // Starts outside the ids 0 to 2 that the pickup test expects, so an object whose data was never
  // read is not taken for gadget 0.
  int32_t id = -1;
};

// One raw client with its own world and network service. Its views use the fixed ids shared with
// the server, and the calls they receive land in `lobby` or `match`. The handlers point into the
// object itself, so a Peer must stay where it was constructed.
struct Peer {
  explicit Peer(std::string name) : name(std::move(name)) {
    using enum NetType;
    auto* client =
        world.CreateObject("NetworkClient")->AddComponent<NetworkView>(kNetworkClientView);
    Record(client, &lobby,
           {{"ConectadoComSucesso", {Int}},
            {"ServerList", {String}},
            {"AbandonarPartidaCallback", {Int}},
            {"LeaveSpectator", {Int}}});
    auto* menu = world.CreateObject("MenuServer")->AddComponent<NetworkView>(kMenuServerView);
    Record(menu, &lobby,
           {{"Tavok_ConnectedToRoom", {String}},
            {"Error", {String}},
            {"Tavok_PlayerJoinedGroup", {Int, Int}},
            {"OnCreateRoomError", {}}});
    menuView = menu;
    room = world.CreateObject("Room")->AddComponent<NetworkView>(kRoomView);
    Record(room, &match,
           {{"UpdateSpectator", {Int}},
            {"UpdateLogPVP", {String, String, Int, Int, String, String, Int, String, String}},
            {"UpdateLogSelf", {String, String, Int}},
            {"SetRespawEnabled", {Int}},
            {"UpdateLog", {String, String, String, Int}},
            {"GorvathEventOn", {}},
            {"GorvathEventOff", {}},
            {"UpdateChat", {String, String, Int, String, Int}},
            {"UpdateLogGadget", {String, String, Int, Int}}});
    client_ = client;
    // Both fighter templates build the same object; only the path handed to Fighter differs, so
    // the template the server chose for this client can be read back from `kind`.
    for (const char* path : {Rooms::kOwnerTemplate, Rooms::kRemoteTemplate})
      world.templates().Register(path, [path](World& w) {
        GameObject* o = w.CreateObject("fighter");
        // Accepts the call and drops it; it appears in neither record.
        o->AddComponent<NetworkView>()->RegisterRpc<bool>("OnSpawnComplete", [](const bool&) {});
        o->AddComponent<Fighter>(path);
        return o;
      });
    // The pickup needs a view of its own, since players claim it by a call on that view.
    world.templates().Register(Gadgets::kTemplate, [](World& w) {
      GameObject* o = w.CreateObject("pickup");
      o->AddComponent<NetworkView>();
      o->AddComponent<Pickup>();
      return o;
    });
  }
  std::vector<Pickup*> Pickups() { return world.FindObjectsOfType<Pickup>(); }
  // Counts recorded calls that begin with the prefix, over both lists. "UpdateLog" would also
  // match "UpdateLogPVP(...)"; adding the bracket, as in "UpdateLog(", limits it to the one call.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto* list : {&lobby, &match})
      for (auto& l : *list) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  std::vector<Fighter*> Fighters() { return world.FindObjectsOfType<Fighter>(); }
  int Id() { return net.playerId(); }
  // Looks through everything recorded since the last clear, not just new calls. A test that waits
  // for the same call a second time has to clear the list first, or the wait ends at once on the
  // old entry.
  bool Got(const std::string& prefix) const {
    for (auto* list : {&lobby, &match})
      for (auto& l : *list)
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }

  std::string name;
  World world;
  // Refers to the service owned by `world`, which therefore has to be declared before it.
  NetworkService& net = world.Service<NetworkService>();
  NetworkView* client_ = nullptr;
  NetworkView* menuView = nullptr;
  NetworkView* room = nullptr;
  // `lobby` takes the calls of the client and menu views, `match` those of the room view, so a
  // test can clear one and keep the other.
  std::vector<std::string> lobby, match;
};

// The "u-" value is what the server's privileges are keyed by: "mira" logs in as "u-mira" and gets
// 45, while "u-kael" has no entry in the fixture's settings.
NetValues LoginOf(const std::string& name) {
  return {std::string("1"), name,       std::string("TG"), int32_t(1), std::string("Wolves"),
          std::string("c"), int32_t(2), "u-" + name,       int32_t(55)};
}

// Runs a real server, its rooms and two clients in one process. Members are built in order and
// destroyed in reverse: the rooms need the server, and both outlast the peers.
class RoomsTest : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  // Drives the server together with `a` and `b` only. A test with a third peer must call PumpUntil
  // itself with that peer's world, or the peer never gets its answers.
  bool Pump(const std::function<bool()>& done) {
    return nettest::PumpUntil(server, {&a.world, &b.world}, done);
  }
  // A failed ASSERT leaves only this helper, as in Enter; the calling test records the failure and
  // runs on.
  void Connect(Peer& p) {
    ASSERT_TRUE(p.net.Connect("127.0.0.1", server.port(), "", LoginOf(p.name)));
    ASSERT_TRUE(Pump([&] { return p.Got("ConectadoComSucesso"); }));
  }
  // Joining takes two steps: the server first admits the player to the room, then the player joins
  // the group, which is refused without the admission. To enter a second time, clear `lobby`
  // first, because both waits accept old answers.
  void Enter(Peer& p, int group) {
    p.menuView->RPC("ConnectRoom", int32_t(group));
    ASSERT_TRUE(Pump([&] { return p.Got("Tavok_ConnectedToRoom"); }));
    p.menuView->RPC("JoinPlayerToGroup");
    ASSERT_TRUE(Pump([&] { return p.Got("Tavok_PlayerJoinedGroup"); }));
  }
  // Only sends the request, so it serves for spawns that are meant to be refused as well; the
  // caller waits for the result. The three strings come back at positions 3, 7 and 11 of the spawn
  // values.
  void Spawn(Peer& p) {
    p.room->RPC("RespawPlayer", std::string("{\"C\":1}"), std::string("[1,2]"), int32_t(2),
                int32_t(0), std::string("[]"));
  }

  // The peer's own fighter's view.
  static NetworkView* Own(Peer& p) {
    // Yields null until the peer's own fighter has arrived, so wait for the spawn before using the
    // result.
    for (Fighter* f : p.Fighters())
      if (f->kind == Rooms::kOwnerTemplate) return f->GetComponent<NetworkView>();
    return nullptr;
  }
  // For cases where nothing arrives that could be waited for, such as a refused call, or where
  // time has to pass.
  void Frames(int n) { nettest::PumpFrames(server, {&a.world, &b.world}, n); }

  GameServer server{[] {
    GameServerOptions o;
    o.maxPlayers = 8;
    o.coinRate = 3;
    o.privileges = {{"u-mira", 45}};
    // The fight clock moves in steps of the pump's frame, which lets tests wait out the respawn
    // cooldown by counting frames.
    o.fightClockStep = nettest::kFrame;
    return o;
  }()};
  // The order matters, because rooms are numbered from 1 as listed and the tests use the numbers:
  // 1 is the open room, 2 the duel for two, 3 the one with a password, 4 the beast room.
  Rooms rooms{server,
              {{"Kael's Plains", "", 0, 8, "FFA", false, false, RoomKind::Open},
               {"Duel", "", 1, 2, "TM", true, true, RoomKind::Open},
               {"Torv's Den", "pw", 0, 4, "FFA", false, false, RoomKind::Open},
               {"Fangs", "", 1, 8, "GV", false, false, RoomKind::Beast}}};
  Peer a{"kael"}, b{"mira"};
};

TEST_F(RoomsTest, ListsFilterThePresetRooms) {
  Connect(a);
  const struct {
    const char* call;
    std::vector<std::string> names;
    bool passwords;
  } cases[] = {
      {"OpenServerList", {"Kael's Plains", "Duel", "Torv's Den"}, true},
      {"PrivateServerList", {"Torv's Den"}, true},
      {"BeastServerList", {"Fangs"}, true},
      {"MiniServerList", {}, true},
      {"SpectatorList", {"Kael's Plains", "Duel", "Fangs"}, false},  // no room with a password
  };
  // Names are compared in order, so each list must also keep the order of the presets. A list
  // without rooms is still answered, with an empty array.
  for (const auto& c : cases) {
    a.lobby.clear();
    a.client_->RPC(c.call);
    ASSERT_TRUE(Pump([&] { return a.Got("ServerList"); })) << c.call;
    // Cuts the recorded call down to its single argument, the JSON text, by dropping "ServerList("
    // in front and the closing bracket.
    std::string text = a.lobby.back().substr(std::string("ServerList(").size());
    text.pop_back();
    auto list = nlohmann::json::parse(text);
    std::vector<std::string> names;
    for (auto& room : list) {
      names.push_back(room["roomName"]);
      EXPECT_EQ(room.contains("roomPassword"), c.passwords) << c.call;
    }
    EXPECT_EQ(names, c.names) << c.call;
  }
}

TEST_F(RoomsTest, JoiningChecksTheRoomAndHandsOverTheGroupsObjects) {
  Connect(a);
  Connect(b);
  a.menuView->RPC("ConnectRoom", int32_t(99));
  ASSERT_TRUE(Pump([&] { return a.Got("Error"); }));
  EXPECT_EQ(a.lobby.back(), "Error(#02)");

  // A group join without being admitted is refused.
  LogCapture log;
  // Sent before Enter pumps, so the refusal is already in the log when `a` has finished joining.
  b.menuView->RPC("JoinPlayerToGroup");
  Enter(a, 2);
  EXPECT_TRUE(log.Contains("without being admitted"));
  EXPECT_FALSE(b.Got("Tavok_PlayerJoinedGroup"));
  // The last entry is the group join, so the room's answer is the one before it.
  std::string answer = a.lobby[a.lobby.size() - 2];
  ASSERT_EQ(answer.rfind("Tavok_ConnectedToRoom(", 0), 0u);
  // "Tavok_ConnectedToRoom(" is 22 characters long; taking 23 off the length drops the closing
  // bracket too.
  auto joined = nlohmann::json::parse(answer.substr(22, answer.size() - 23));
  EXPECT_EQ(joined["groupID"], 2);
  // The answer already counts the player who asked, although its group join follows later.
  EXPECT_EQ(joined["roomCurrentPlayers"], 1);

  Spawn(a);
  // The fighter has to exist before `b` enters, or the test would show an ordinary spawn instead
  // of the handover to a newcomer.
  ASSERT_TRUE(Pump([&] { return a.Fighters().size() == 1; }));
  Enter(b, 2);
  // The fighter already in the room reaches the newcomer as a remote copy.
  ASSERT_TRUE(Pump([&] { return b.Fighters().size() == 1; }));
  EXPECT_EQ(b.Fighters()[0]->kind, Rooms::kRemoteTemplate);

  // Two players fill the duel: a third is told "#01".
  Peer c{"torv"};
  ASSERT_TRUE(c.net.Connect("127.0.0.1", server.port(), "", LoginOf("torv")));
  ASSERT_TRUE(nettest::PumpUntil(server, {&a.world, &b.world, &c.world},
                                 [&] { return c.Got("ConectadoComSucesso"); }));
  c.menuView->RPC("ConnectRoom", int32_t(2));
  ASSERT_TRUE(
      nettest::PumpUntil(server, {&a.world, &b.world, &c.world}, [&] { return c.Got("Error"); }));
  EXPECT_EQ(c.lobby.back(), "Error(#01)");
}

TEST_F(RoomsTest, ASpawnCarriesTheThirteenValuesFromTheServersOwnRecords) {
  Connect(a);
  Connect(b);
  Enter(a, 2);
  Enter(b, 2);
  Spawn(b);
  ASSERT_TRUE(Pump([&] { return a.Fighters().size() == 1 && b.Fighters().size() == 1; }));
  EXPECT_EQ(b.Fighters()[0]->kind, Rooms::kOwnerTemplate);
  // Mira joined second and so is on "T2". The 45 comes from the server's privileges for "u-mira",
  // not from anything the spawn request carries.
  const NetValues expected = {std::string("mira"),
                              int32_t(b.Id()),
                              std::string("T2"),
                              std::string("{\"C\":1}"),
                              int32_t(0),
                              std::string("TG"),
                              int32_t(2),
                              std::string("[1,2]"),
                              std::string("Wolves"),
                              int32_t(2),
                              int32_t(45),
                              std::string("[]"),
                              int32_t(2)};
  // Owner and onlooker get identical values; only the template differs.
  EXPECT_EQ(a.Fighters()[0]->spawn, expected);
  EXPECT_EQ(b.Fighters()[0]->spawn, expected);

  // A second spawn while the fighter lives is refused.
  LogCapture log;
  Spawn(b);
  nettest::PumpFrames(server, {&a.world, &b.world}, 20);
  EXPECT_TRUE(log.Contains("while its fighter lives"));
  EXPECT_EQ(a.Fighters().size(), 1u);
}

TEST_F(RoomsTest, DeathsReachTheWholeRoomAndOpenTheVictimsRespawn) {
  Connect(a);
  Connect(b);
  Enter(a, 2);
  Enter(b, 2);
  Spawn(a);
  Spawn(b);
  ASSERT_TRUE(Pump([&] { return a.Fighters().size() == 2 && b.Fighters().size() == 2; }));

  // Kael's special hits Mira, whose client reports the fall of her life, then her death.
  Own(a)->RPC("SynTechnique", int32_t(1));
  // Kael's hit and Mira's reports travel over different connections, so frames are run in between
  // to let the server see the hit first.
  Frames(5);
  Own(b)->RPC("UpdateLife", 0.5f);
  Frames(5);
  b.room->RPC("Death", int32_t(a.Id()));
  ASSERT_TRUE(Pump([&] { return b.Got("SetRespawEnabled") && a.Got("UpdateLogPVP"); }));
  // The closing "T2,T1" is the victim's team followed by the killer's: Kael entered first and is
  // on team 1, Mira on team 2.
  const std::string kill = "UpdateLogPVP(kael,TG," + std::to_string(a.Id()) + ",2,mira,TG,2,T2,T1)";
  EXPECT_TRUE(a.Got(kill));
  EXPECT_TRUE(b.Got(kill));
  EXPECT_FALSE(a.Got("SetRespawEnabled"));
  EXPECT_EQ(rooms.Scores(2), std::pair(1, 0));  // the victim was on team 2

  // A second report of the same death counts nothing; a spawn waits out the cooldown; a killer
  // outside the room is a self-defeat.
  LogCapture log;
  b.room->RPC("Death", int32_t(a.Id()));
  Spawn(b);
  Frames(10);
  EXPECT_TRUE(log.Contains("right after its death"));
  Frames(int(Rooms::kRespawnCooldown * 60));
  Spawn(b);
  // Two fighters were also there before the death, so the count alone proves nothing; the log line
  // shows that the new spawn took place.
  ASSERT_TRUE(Pump([&] { return b.Fighters().size() == 2 && log.Contains("spawned"); }));
  EXPECT_TRUE(log.Contains("has no live fighter"));
  // Removes the answer to the first death, which would otherwise end the next wait at once.
  b.match.clear();
  b.room->RPC("Death", int32_t(777));
  ASSERT_TRUE(Pump([&] { return b.Got("SetRespawEnabled"); }));
  EXPECT_TRUE(b.Got("UpdateLogSelf(mira,TG,2)"));

  rooms.SendRoomLog(2, "Sys", "", "#0", 1);
  rooms.BeastEvent(2, true);
  ASSERT_TRUE(Pump([&] { return a.Got("GorvathEventOn") && b.Got("UpdateLog(Sys,,#0,1)"); }));

  // The new member of the group sees the team scores (placarA team 2, placarB team 1).
  a.client_->RPC("AbandonarPartida");
  ASSERT_TRUE(Pump([&] { return a.Got("AbandonarPartidaCallback"); }));
  EXPECT_TRUE(a.Got("AbandonarPartidaCallback(1)"));  // one kill
  ASSERT_TRUE(Pump([&] { return b.Fighters().size() == 1; }));
  a.lobby.clear();
  Enter(a, 2);
  // Scores(2) gives team 1 first, as (1, 0), while this call puts team 2 first, hence (0,1).
  // Mira's self-defeat has added no point.
  EXPECT_TRUE(a.Got("Tavok_PlayerJoinedGroup(0,1)"));
}

TEST_F(RoomsTest, APlayerWhoDropsLeavesTheRoom) {
  Connect(a);
  Connect(b);
  Enter(a, 1);
  Enter(b, 1);
  Spawn(a);
  ASSERT_TRUE(Pump([&] { return b.Fighters().size() == 1; }));
  EXPECT_EQ(rooms.PlayersIn(1), 2);
  // The server ends the connection and Kael sends no leave call, so the clean-up must come from
  // the disconnect itself.
  server.Drop(a.Id());
  ASSERT_TRUE(Pump([&] { return b.Fighters().empty(); }));
  EXPECT_EQ(rooms.PlayersIn(1), 1);
}

TEST_F(RoomsTest, CreatedRoomsAreCheckedListedJoinedAndClosedWhenEmpty) {
  Connect(a);
  Connect(b);
  // Sends one request and returns the answer, whichever it is. It uses EXPECT because ASSERT
  // cannot be used in a function that returns a value; an empty string means that no answer came.
  auto create = [&](const std::string& name, const std::string& password, int players,
                    const std::string& type) {
    a.lobby.clear();
    a.menuView->RPC("CreateRoom", name, password, int32_t(1), int32_t(players), true, type, true);
    EXPECT_TRUE(Pump([&] { return !a.lobby.empty(); })) << name;
    return a.lobby.empty() ? std::string() : a.lobby.back();
  };
  struct Bad {
    const char* name;
    std::string password;
    int players;
    const char* type;
  };
  // Each entry breaks one rule: name of two letters, of thirteen, with a line break; password of
  // 17; no players, 17 players; empty type, type with a space.
  for (const Bad& k :
       {Bad{"ab", "", 4, "FFA"}, Bad{"Thirteen char", "", 4, "FFA"}, Bad{"Bad\nname", "", 4, "FFA"},
        Bad{"Kael", std::string(17, 'p'), 4, "FFA"}, Bad{"Kael", "", 0, "FFA"},
        Bad{"Kael", "", 17, "FFA"}, Bad{"Kael", "", 4, ""}, Bad{"Kael", "", 4, "F A"}})
    EXPECT_EQ(create(k.name, k.password, k.players, k.type), "OnCreateRoomError()") << k.name;

  // Twelve letters, accents counted once: the creator is placed in the new room.
  std::string answer = create("Miras Ruínas", "pw", 4, "TM");
  ASSERT_EQ(answer.rfind("Tavok_ConnectedToRoom(", 0), 0u) << answer;
  auto room = nlohmann::json::parse(answer.substr(22, answer.size() - 23));
  EXPECT_EQ(room["roomName"], "Miras Ruínas");
  EXPECT_EQ(room["roomMap"], 1);
  EXPECT_EQ(room["roomMaxPlayers"], 4);
  EXPECT_EQ(room["roomGameType"], "TM");
  EXPECT_EQ(room["roomTeam"], true);
  EXPECT_EQ(room["roomDirect"], true);
  const int group = room["groupID"];
  // The presets hold the numbers 1 to 4.
  EXPECT_GT(group, 4);
  // Creating a room already admits the creator, so the group join follows without a ConnectRoom.
  a.menuView->RPC("JoinPlayerToGroup");
  ASSERT_TRUE(Pump([&] { return a.Got("Tavok_PlayerJoinedGroup"); }));

  // Others find it in the lists and join it; it closes once the last player has left.
  b.client_->RPC("PrivateServerList");
  ASSERT_TRUE(Pump([&] { return b.Got("ServerList"); }));
  // The search text stops before the accented letter, so it does not depend on how the JSON writes
  // it.
  EXPECT_NE(b.lobby.back().find("Miras Ru"), std::string::npos);
  Enter(b, group);
  EXPECT_EQ(rooms.PlayersIn(group), 2);
  a.client_->RPC("AbandonarPartida");
  b.client_->RPC("AbandonarPartida");
  ASSERT_TRUE(Pump([&] { return rooms.RoomJson(group) == "null"; }));
}

TEST_F(RoomsTest, ChatLinesReachTheRoomUnderTheSendersOwnRecord) {
  Connect(a);
  Connect(b);
  a.room->RPC("UpdateChat", std::string("before any room"));
  Enter(a, 1);
  Enter(b, 1);
  Spawn(b);
  ASSERT_TRUE(Pump([&] { return b.Fighters().size() == 1; }));
  // One character too long and sent ahead of the good line: had it been passed on, `a` would have
  // counted two chat lines instead of one.
  b.room->RPC("UpdateChat", std::string(41, 'x'));
  b.room->RPC("UpdateChat", std::string("hi Kael"));
  ASSERT_TRUE(Pump([&] { return a.Got("UpdateChat") && b.Got("UpdateChat"); }));
  // Name, tag and colour of the server's records; privilege from its own settings.
  EXPECT_EQ(a.match.back(), "UpdateChat(mira,TG,45,hi Kael,2)");
  int lines = 0;
  for (auto& l : a.match) lines += l.rfind("UpdateChat", 0) == 0;
  EXPECT_EQ(lines, 1);
}

TEST_F(RoomsTest, SpectatorsWatchTheRoomWithoutPlayingInIt) {
  Connect(a);
  Connect(b);
  Enter(a, 1);
  Spawn(a);
  ASSERT_TRUE(Pump([&] { return a.Fighters().size() == 1; }));

  // Unknown and password rooms cannot be watched.
  for (auto [group, error] : {std::pair{99, "Error(#02)"}, std::pair{3, "Error(#03)"}}) {
    b.lobby.clear();
    b.menuView->RPC("ConnectAsSpectator", int32_t(group));
    ASSERT_TRUE(Pump([&] { return b.Got("Error"); }));
    EXPECT_EQ(b.lobby.back(), error);
  }

  // The spectator is no player of the room, but it sees the fighters and the room's calls.
  b.menuView->RPC("ConnectAsSpectator", int32_t(1));
  ASSERT_TRUE(Pump([&] { return b.Got("Tavok_ConnectedToRoom"); }));
  b.menuView->RPC("JoinPlayerToGroup");
  ASSERT_TRUE(Pump([&] {
    return b.Got("Tavok_PlayerJoinedGroup") && b.Fighters().size() == 1 &&
           a.Got("UpdateSpectator(1)");
  }));
  EXPECT_EQ(b.Fighters()[0]->kind, Rooms::kRemoteTemplate);
  EXPECT_EQ(rooms.PlayersIn(1), 1);
  EXPECT_EQ(rooms.SpectatorsIn(1), 1);
  LogCapture log;
  Spawn(b);
  b.room->RPC("UpdateChat", std::string("watching"));
  a.room->RPC("Death", int32_t(0));
  ASSERT_TRUE(Pump([&] { return b.Got("UpdateLogSelf(kael"); }));
  EXPECT_TRUE(log.Contains("spawn outside a room"));
  EXPECT_FALSE(a.Got("UpdateChat"));

  // A fighter does not leave by the spectator leave; the spectator does, its copies with it.
  const int fallen = rooms.FighterOf(a.Id());
  Frames(int(Rooms::kRespawnCooldown * 60));
  Spawn(a);
  ASSERT_TRUE(Pump([&] { return rooms.FighterOf(a.Id()) != fallen; }));
  a.client_->RPC("LeaveSpectatorMode");
  b.client_->RPC("LeaveSpectatorMode");
  ASSERT_TRUE(Pump([&] { return b.Got("LeaveSpectator(0)") && b.Fighters().empty(); }));
  EXPECT_FALSE(a.Got("LeaveSpectator"));
  EXPECT_EQ(rooms.RoomOf(a.Id()), 1);
  ASSERT_TRUE(Pump([&] { return a.Got("UpdateSpectator(0)"); }));

  // A member without a fighter that asks to stop watching (its client took the room for a
  // watched one) leaves as well, and stays no member of the room.
  b.lobby.clear();
  Enter(b, 1);
  EXPECT_EQ(rooms.PlayersIn(1), 2);
  b.client_->RPC("LeaveSpectatorMode");
  ASSERT_TRUE(Pump([&] { return b.Got("LeaveSpectator(0)"); }));
  // Zero stands for being in no room.
  EXPECT_EQ(rooms.RoomOf(b.Id()), 0);
  EXPECT_EQ(rooms.PlayersIn(1), 1);

  // A created room that closes ends its spectators' watching.
  a.client_->RPC("AbandonarPartida");
  a.menuView->RPC("CreateRoom", std::string("Kael"), std::string(), int32_t(0), int32_t(4), false,
                  std::string("FFA"), false);
  // Kael's `lobby` was never cleared, so the first answer is from entering room 1 and the second
  // from creating this one.
  ASSERT_TRUE(Pump([&] { return a.Count("Tavok_ConnectedToRoom") == 2; }));
  const int group = rooms.RoomOf(a.Id());
  b.lobby.clear();
  b.menuView->RPC("ConnectAsSpectator", int32_t(group));
  ASSERT_TRUE(Pump([&] { return b.Got("Tavok_ConnectedToRoom"); }));
  b.menuView->RPC("JoinPlayerToGroup");
  ASSERT_TRUE(Pump([&] { return b.Got("Tavok_PlayerJoinedGroup"); }));
  // Kael is the only player, and a spectator does not keep a created room open.
  a.client_->RPC("AbandonarPartida");
  ASSERT_TRUE(Pump([&] { return b.Got("LeaveSpectator(0)"); }));
  EXPECT_EQ(rooms.RoomJson(group), "null");
  EXPECT_EQ(rooms.RoomOf(b.Id()), 0);
}

// Adds pickups on top of the server and rooms of the base fixture, which are built first; the
// plain room tests run without them.
class GadgetsTest : public RoomsTest {
 protected:
  Gadgets gadgets{server, rooms, {0.05}};
};

TEST_F(GadgetsTest, PickupsComeToRoomsWithFightersAndGoToTheirFirstTaker) {
  Connect(a);
  Connect(b);
  Enter(a, 1);
  Enter(b, 1);
  // Three at most, in the room with fighters only, the ids in turn.
  ASSERT_TRUE(Pump([&] { return a.Pickups().size() == 3 && b.Pickups().size() == 3; }));
  // More frames after the third pickup show that the number stays at three.
  nettest::PumpFrames(server, {&a.world, &b.world}, 10);
  EXPECT_EQ(gadgets.PickupsIn(1).size(), 3u);
  EXPECT_TRUE(gadgets.PickupsIn(2).empty());
  std::set<int> ids;
  for (Pickup* p : a.Pickups()) ids.insert(p->id);
  EXPECT_EQ(ids, (std::set<int>{0, 1, 2}));

  // The first claim is announced to the room and removes the pickup everywhere; a later one
  // on the same view, and one from a player outside the room, are dropped.
  const int view = gadgets.PickupsIn(1).front();
  ASSERT_TRUE(b.net.FindView(view));
  b.net.FindView(view)->RPC("PegarGadget");
  ASSERT_TRUE(Pump([&] { return a.Got("UpdateLogGadget") && a.Pickups().size() == 2; }));
  // The prefix ends after gadget id 0, leaving the last argument unchecked.
  EXPECT_TRUE(a.Got("UpdateLogGadget(mira,TG,0,"));
  EXPECT_TRUE(b.Got("UpdateLogGadget(mira,TG,0,"));
  EXPECT_EQ(gadgets.Taken(), 1);
  Peer c{"torv"};
  ASSERT_TRUE(c.net.Connect("127.0.0.1", server.port(), "", LoginOf("torv")));
  ASSERT_TRUE(nettest::PumpUntil(server, {&a.world, &b.world, &c.world},
                                 [&] { return c.Got("ConectadoComSucesso"); }));
  LogCapture log;
  // The claimed pickup is gone from Kael's world, so a new view with the same id is made to send
  // the late claim. Torv, who is in no room, does likewise for a pickup that still lies there.
  a.world.CreateObject("late")->AddComponent<NetworkView>(view)->RPC("PegarGadget");
  const int lying = gadgets.PickupsIn(1).front();
  c.world.CreateObject("forged")->AddComponent<NetworkView>(lying)->RPC("PegarGadget");
  // Waiting for both log lines makes sure that the calls reached the server, so the unchanged
  // counts below mean they were dropped and not merely late.
  ASSERT_TRUE(nettest::PumpUntil(server, {&a.world, &b.world, &c.world}, [&] {
    return log.Contains("outside its group") && log.Contains("'PegarGadget' on view");
  }));
  EXPECT_EQ(gadgets.Taken(), 1);
  EXPECT_EQ(a.Count("UpdateLogGadget"), 1);
  // The next rounds fill the room up again.
  ASSERT_TRUE(Pump([&] { return gadgets.PickupsIn(1).size() == 3; }));

  // A room left without fighters loses its pickups.
  a.client_->RPC("AbandonarPartida");
  b.client_->RPC("AbandonarPartida");
  ASSERT_TRUE(Pump([&] { return gadgets.PickupsIn(1).empty(); }));
}

}  // namespace
}  // namespace gameserver
