// The stand-in's social calls as clients see them on the wire: online friends, following,
// and the chats relayed with the sender taken from the connection.

#include "engine/core/GameObject.h"
#include "tools/gameserver/Social.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/NetworkService.h"
#include "engine/net/NetworkView.h"
#include "tests/engine/net/Pump.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"

namespace gameserver {
namespace {

using namespace engine;

// Turns one call argument into text for the recorded line. A type other than string or int32
// becomes "?", so an unexpected value shows up as a mismatch in the comparison instead of
// throwing.
std::string Text(const NetValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  return "?";
}

// One client with a world of its own. Its menu view writes every relayed call down as text, so a
// test can compare plain strings. The registered handlers hold `this`, so a Peer must stay where
// it was built for as long as its world lives.
struct Peer {
  Peer(std::string name, std::string userId, std::string clanId)
      : name(std::move(name)), userId(std::move(userId)), clanId(std::move(clanId)) {
    using enum NetType;
    world.CreateObject("NetworkClient")->AddComponent<NetworkView>(kNetworkClientView);
    menu = world.CreateObject("MenuServer")->AddComponent<NetworkView>(kMenuServerView);
    // Each call is registered with the argument types it is expected to carry, in wire order.
    // Message, for one, takes three strings and an Int, which is how "Message(mira,TG,old,2)" can
    // be recorded.
    const std::pair<const char*, std::vector<NetType>> calls[] = {
        {"OnlineFriends", {String}},
        {"GetRoomData", {String}},
        {"GetGlobalMessage", {String, String}},
        {"GetClanMessage", {String, String}},
        {"PrivateMessage", {String, String, String}},
        {"Message", {String, String, String, Int}},
        {"Tavok_ConnectedToRoom", {String}}};
    for (const auto& [call, types] : calls) {
      // The handler captures its own copy of the name, because n ends with each pass of the loop
      // while the handler stays in the view.
      std::string n = call;
      menu->RegisterRpc(n, types, [this, n](const NetValues& args, const MessageInfo&) {
        std::string line = n + "(";
        // The comma goes before every argument but the first, so "hello all" and "kael" give
        // GetGlobalMessage(hello all,kael).
        for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + Text(args[i]);
        got.push_back(line + ")");
      });
    }
  }
  // The login goes by position, not by key, so the order must stay. "TG" and 2 come back later as
  // the tag and colour of the older chat.
  NetValues Login() const {
    return {std::string("1"), name,   std::string("TG"), int32_t(2), std::string("Wolves"), clanId,
            int32_t(1),       userId, int32_t(0)};
  }
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the very start, so asking for "Message" does not also
    // return the GetGlobalMessage or PrivateMessage lines.
    for (const auto& l : got)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  std::string name, userId, clanId;
  World world;
  // Bound through `world`, which therefore has to be declared above it.
  NetworkService& net = world.Service<NetworkService>();
  NetworkView* menu = nullptr;
  // Calls in order of arrival. Nothing here empties it, so a test either waits for a growing count
  // or clears it itself.
  std::vector<std::string> got;
};

// One server with two open rooms and three logged-in clients. a and b share clan 7 and c does not,
// which the clan chat test depends on.
class SocialTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // Each peer waits for a nonzero player id before the next one connects, so no test begins with
    // a login half done.
    for (Peer* p : {&a, &b, &c}) {
      ASSERT_TRUE(p->net.Connect("127.0.0.1", server.port(), "", p->Login()));
      ASSERT_TRUE(Pump([&] { return p->net.playerId() != 0; }));
    }
    Frames(5);
  }
  // All three worlds are pumped whichever peer is waited for, so a line that wrongly goes to
  // another peer gets recorded too.
  bool Pump(const std::function<bool()>& done) {
    return nettest::PumpUntil(server, {&a.world, &b.world, &c.world}, done);
  }
  void Frames(int n) { nettest::PumpFrames(server, {&a.world, &b.world, &c.world}, n); }

  GameServer server{[] {
    GameServerOptions o;
    o.maxPlayers = 8;
    return o;
  }()};
  // Rooms needs the server and Social needs both, so the declaration order matters. Destruction
  // runs backwards: the clients go first and the server last. The tests join the rooms by number
  // in this order, 1 for Kael's Plains and 2 for Torv's Den.
  Rooms rooms{server,
              {{"Kael's Plains", "", 0, 8, "FFA", false, false, RoomKind::Open},
               {"Torv's Den", "torv", 0, 4, "FFA", false, false, RoomKind::Open}}};
  Social social{server, rooms};
  Peer a{"kael", "u-kael", "7"}, b{"mira", "u-mira", "7"}, c{"torv", "u-torv", ""};
};

TEST_F(SocialTest, OnlineFriendsListOnlyTheAskedIdsThatAreConnected) {
  // The ids travel as a JSON array inside one string. c is online as u-torv but is asked for as
  // U-TORV, and u-torv must not appear in the answer.
  a.menu->RPC("GetOnlineFriends", std::string(R"(["u-mira","U-TORV","u-nobody"])"));
  ASSERT_TRUE(Pump([&] { return !a.Starting("OnlineFriends").empty(); }));
  std::string line = a.Starting("OnlineFriends")[0];
  EXPECT_NE(line.find("u-mira"), std::string::npos) << line;
  EXPECT_EQ(line.find("u-torv"), std::string::npos) << line;
  // A list that is no list answers an empty one.
  a.got.clear();
  // The record had to be cleared first, or the wait below would be met at once by the earlier
  // answer.
  a.menu->RPC("GetOnlineFriends", std::string("not json"));
  ASSERT_TRUE(Pump([&] { return !a.Starting("OnlineFriends").empty(); }));
  EXPECT_EQ(a.Starting("OnlineFriends")[0], "OnlineFriends([])");
}

// Goes through the kinds of answer in turn: "#1" for an id that is not connected, "#2" for a
// friend who is online but in no room, and otherwise a record naming the friend's room. The
// answers pile up in one list, so each wait is for the next count and back() is the newest.
TEST_F(SocialTest, FollowAnswersARefusalOrTheFriendsRoom) {
  a.menu->RPC("TryToFollowPlayer", std::string("u-nobody"));
  ASSERT_TRUE(Pump([&] { return !a.Starting("GetRoomData").empty(); }));
  EXPECT_EQ(a.Starting("GetRoomData").back(), "GetRoomData(#1)");
  a.menu->RPC("TryToFollowPlayer", std::string("u-mira"));
  ASSERT_TRUE(Pump([&] { return a.Starting("GetRoomData").size() == 2; }));
  EXPECT_EQ(a.Starting("GetRoomData").back(), "GetRoomData(#2)");
  b.menu->RPC("ConnectRoom", int32_t(1));
  // b's own confirmation is awaited before a asks again. Otherwise the request could overtake the
  // join and still be answered with "#2".
  ASSERT_TRUE(Pump([&] { return !b.Starting("Tavok_ConnectedToRoom").empty(); }));
  a.menu->RPC("TryToFollowPlayer", std::string("u-mira"));
  ASSERT_TRUE(Pump([&] { return a.Starting("GetRoomData").size() == 3; }));
  EXPECT_NE(a.Starting("GetRoomData").back().find("Kael's Plains"), std::string::npos);
  // The record never carries the room's password: the follower asks the room lists for it.
  b.menu->RPC("ConnectRoom", int32_t(2));
  // b goes straight from room 1 to room 2, so this is its second confirmation, and the next answer
  // must name the new room.
  ASSERT_TRUE(Pump([&] { return b.Starting("Tavok_ConnectedToRoom").size() == 2; }));
  a.menu->RPC("TryToFollowPlayer", std::string("u-mira"));
  ASSERT_TRUE(Pump([&] { return a.Starting("GetRoomData").size() == 4; }));
  EXPECT_NE(a.Starting("GetRoomData").back().find("Torv's Den"), std::string::npos);
  EXPECT_EQ(a.Starting("GetRoomData").back().find("roomPassword"), std::string::npos);
}

// The senders pass only the text and, where needed, a clan or an addressee. The names in the
// expected lines can therefore only come from what each connection logged in with.
TEST_F(SocialTest, ChatLinesCarryTheConnectionsNameAndReachOnlyTheirAudience) {
  a.menu->RPC("GlobalChat", std::string("hello all"));
  ASSERT_TRUE(Pump([&] { return c.Starting("GetGlobalMessage").size() == 1; }));
  EXPECT_EQ(c.Starting("GetGlobalMessage")[0], "GetGlobalMessage(hello all,kael)");
  // The clan line reaches the clan's members only, and only a member may speak in it.
  a.menu->RPC("ClanChat", std::string("7"), std::string("to the clan"));
  c.menu->RPC("ClanChat", std::string("7"), std::string("intruder"));
  ASSERT_TRUE(Pump([&] { return b.Starting("GetClanMessage").size() == 1; }));
  // b already has its line. The extra frames give c's refused line time to arrive if it were
  // relayed, so the exact list and the empty check mean something.
  Frames(10);
  EXPECT_EQ(b.Starting("GetClanMessage"),
            std::vector<std::string>{"GetClanMessage(to the clan,kael)"});
  EXPECT_TRUE(c.Starting("GetClanMessage").empty());
  // A private line goes to the addressee alone, with the sender's own id.
  c.menu->RPC("PrivateChat", std::string("psst"), std::string("u-mira"));
  ASSERT_TRUE(Pump([&] { return b.Starting("PrivateMessage").size() == 1; }));
  Frames(10);
  // The order is sender id, text, sender name.
  EXPECT_EQ(b.Starting("PrivateMessage")[0], "PrivateMessage(u-torv,psst,torv)");
  EXPECT_TRUE(a.Starting("PrivateMessage").empty());
  EXPECT_TRUE(c.Starting("PrivateMessage").empty());
  // The older chat carries the sender's tag and colour from its login.
  b.menu->RPC("Message", std::string("old"));
  ASSERT_TRUE(Pump([&] { return a.Starting("Message").size() == 1; }));
  EXPECT_EQ(a.Starting("Message")[0], "Message(mira,TG,old,2)");
}

TEST_F(SocialTest, LongEmptyAndTooFastLinesAreDropped) {
  a.menu->RPC("GlobalChat", std::string(Social::kMaxChatText + 1, 'x'));
  a.menu->RPC("GlobalChat", std::string());
  for (int i = 0; i < Social::kChatBurst + 3; ++i)
    a.menu->RPC("GlobalChat", "line " + std::to_string(i));
  ASSERT_TRUE(
      Pump([&] { return b.Starting("GetGlobalMessage").size() >= size_t(Social::kChatBurst); }));
  // The wait above ends as soon as enough lines are there, so these frames let any surplus arrive
  // before the exact count is checked.
  Frames(20);
  auto lines = b.Starting("GetGlobalMessage");
  ASSERT_EQ(lines.size(), size_t(Social::kChatBurst));
  EXPECT_EQ(lines[0], "GetGlobalMessage(line 0,kael)");
}

}  // namespace
}  // namespace gameserver
