// Who is asking at the game server, with both stand-ins keyed as scripts/run starts them. Kael's
// and Mira's real clients connect with the tickets the backend gives them; a raw peer tries what
// the client never does: no ticket, a forged, an expired or a spent one, another player's id
// and clan in its login values. The clan chat follows the backend's clan without a reconnect,
// following and the online check answer for friends only, and a private line reaches its
// addressee alone.

#include <gtest/gtest.h>

#include <optional>

#include "engine/net/NetworkView.h"
#include "engine/ui/InputField.h"
#include "multiplayer/connection/ConnectManager.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/lobby/RoomMenuInput.h"
#include "social/chat/GlobalChat.h"
#include "tests/social/SignedInPlayers.h"
#include "tools/signin/GameTicket.h"

namespace roadtest {
namespace {

using engine::NetType;
using engine::NetValues;
using signin::GameTicket;

// A bare connection that records the menu calls it gets, as "Name(first argument,...)".
struct RawPeer {
  RawPeer() {
    auto record = [this](engine::NetworkView* view, const char* call, std::vector<NetType> types) {
      std::string name = call;
      view->RegisterRpc(name, std::move(types),
                        [this, name](const NetValues& args, const engine::MessageInfo&) {
                          std::string line = name + "(";
                          for (size_t i = 0; i < args.size(); ++i)
                            if (auto* s = std::get_if<std::string>(&args[i]))
                              line += (i ? "," : "") + *s;
                          got.push_back(line + ")");
                        });
    };
    auto* client = world.CreateObject("NetworkClient")
                       ->AddComponent<engine::NetworkView>(gameserver::kNetworkClientView);
    record(client, "ConectadoComSucesso", {NetType::Int});
    menu = world.CreateObject("MenuServer")
               ->AddComponent<engine::NetworkView>(gameserver::kMenuServerView);
    record(menu, "GetClanMessage", {NetType::String, NetType::String});
    record(menu, "PrivateMessage", {NetType::String, NetType::String, NetType::String});
    record(menu, "GetRoomData", {NetType::String});
    record(menu, "OnlineFriends", {NetType::String});
    net.SetCallbacks(
        {nullptr, [this](int code) { refused = code; }, [this](int) { closed = true; }});
  }
  // Claims to be Mira of the clan, whatever the ticket says.
  bool Connect(const std::string& password, const std::string& clanId = "") {
    return net.Connect(
        "127.0.0.1", port, password,
        {std::string("1"), std::string("Mira"), std::string("TG"), int32_t(0),
         std::string("Emberfall"), clanId, int32_t(0), std::string("p-Mira"), int32_t(99)});
  }
  bool Accepted() const { return Count("ConectadoComSucesso") == 1; }
  size_t Count(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& line : got) n += line.rfind(prefix, 0) == 0;
    return n;
  }
  std::string Last(const std::string& prefix) const {
    for (auto it = got.rbegin(); it != got.rend(); ++it)
      if (it->rfind(prefix, 0) == 0) return *it;
    return {};
  }

  uint16_t port = 0;
  engine::World world;
  engine::NetworkService& net = world.Service<engine::NetworkService>();
  engine::NetworkView* menu = nullptr;
  std::vector<std::string> got;
  std::optional<int> refused;
  bool closed = false;
};

class Identity : public SignedInPlayers {
 protected:
  void Adjust(gameserver::GameServerOptions& o) override { o.privileges = {{"p-Mira", 45}}; }
  void SetUp() override {
    SignedInPlayers::SetUp();
    if (HasFatalFailure()) return;
    // Kael leads the clan Emberfall with Mira in it; Kael and Mira are friends, Torv is neither.
    backend.server().WithSocial([&](backend::SocialStore& s) {
      clanId = std::to_string(s.CreateClan("p-Kael", "Emberfall", 1, 2, 3, 0).value_or(0));
      s.AddMember(std::stoll(clanId), "p-Mira", 0);
      s.AddFriendInvite("p-Kael", "p-Mira", 0);
      s.AcceptFriendInvite("p-Kael", "p-Mira", 0);
    });
    for (RoadClient* c : {a.get(), b.get()})
      c->Do([&] { StaticComponents::instance->socialManager->userClan.clanId = clanId; });
    ASSERT_TRUE(Pump([&] { return ClanOf("p-Mira") == clanId && ClanOf("p-Kael") == clanId; }));
  }
  void TearDown() override {
    peers.clear();
    SignedInPlayers::TearDown();
  }
  // The server's own record of that player's clan ("?" when it has none for the player).
  std::string ClanOf(const std::string& userId) {
    const gameserver::PlayerRecord* r = server->Record(server->PlayerOfUser(userId));
    return r ? r->clanId : "?";
  }
  RawPeer& Peer() {
    peers.push_back(std::make_unique<RawPeer>());
    peers.back()->port = server->port();
    return *peers.back();
  }
  bool PumpPeers(const std::function<bool()>& done) {
    std::vector<engine::World*> worlds;
    for (auto& p : peers) worlds.push_back(&p->world);
    return Pump(done, worlds);
  }
  void Settle() {
    int frames = 0;
    PumpPeers([&] { return ++frames > 30; });
  }
  // A ticket the backend gives that player, through its own path.
  std::string TicketOf(size_t tokenIndex) {
    engine::World world;
    engine::HttpRequest r;
    r.method = engine::HttpMethod::Post;
    r.url = backend.Url("gameserver/ticket");
    r.headers = {{"Authorization", "Bearer " + tokens[tokenIndex]}};
    r.form.emplace();
    std::string ticket;
    bool done = false;
    world.Service<engine::HttpService>().Send(std::move(r), [&](const engine::HttpResult& got) {
      ticket = nlohmann::json::parse(got.body, nullptr, false).value("ticket", "");
      done = true;
    });
    Pump([&] { return done; }, {&world});
    return ticket;
  }
  // Types a line in the channel select chooses and sends it.
  void Say(RoadClient& c, const std::function<void(GlobalChat&)>& select, const std::string& text) {
    c.Do([&] {
      GlobalChat& chat = *GameComponents::instance->_chat.Get();
      select(chat);
      chat.input->SetText(text);
      chat.SetMessage();
    });
  }
  static void ToClan(GlobalChat& chat) { chat.SelectClanChat(); }
  static std::vector<std::string> Lines(RoadClient& c, const std::string& chatId) {
    return c.Do([&] {
      for (const auto& e : GameComponents::instance->_chat->chatList)
        if (e.chatId == chatId) return e.messageList;
      return std::vector<std::string>{};
    });
  }

  std::string clanId;
  std::vector<std::unique_ptr<RawPeer>> peers;
};

TEST_F(Identity, OnlyAPlayersOwnFreshTicketLetsItIn) {
  const int64_t now = GameTicket::Now();
  const struct {
    const char* what;
    std::string password;
  } refused[] = {
      {"no ticket", ""},
      {"a ticket of another key", GameTicket::Mint("a-key-of-somebody-else", "p-Torv", now)},
      {"an expired ticket", GameTicket::Mint(kSharedKey, "p-Torv", now - 120, 60)},
      {"Mira's bare user id", "p-Mira"},
  };
  for (const auto& c : refused) {
    RawPeer& p = Peer();
    ASSERT_TRUE(p.Connect(c.password, clanId));
    ASSERT_TRUE(PumpPeers([&] { return p.refused.has_value(); })) << c.what;
    EXPECT_EQ(*p.refused, gameserver::kRefusedPassword) << c.what;
  }
  // A client without a signed-in player has no ticket: the player reads why it failed.
  RoadClient torv("Torv");
  ASSERT_TRUE(torv.Press("Connect"));
  auto failure = torv.Do([] {
    return GameComponents::instance->_connectManager->Text(
        ConnectManager::FailureText(gameserver::kRefusedPassword));
  });
  ASSERT_TRUE(Pump([&] {
    torv.Step(nettest::kFrame);
    return Open(torv, Message(torv)) && Message(torv)._ui->messageText->text() == failure;
  }));
  EXPECT_FALSE(torv.Client().isConnected);

  // Torv's own ticket lets him in as Torv, whatever his login claims (Mira, her clan, a
  // privilege), and a private line to Mira does not reach him.
  RawPeer& impostor = Peer();
  ASSERT_TRUE(impostor.Connect(TicketOf(2), clanId));
  ASSERT_TRUE(PumpPeers([&] { return impostor.Accepted(); }));
  const int torvPlayer = server->PlayerOfUser("p-Torv");
  ASSERT_NE(torvPlayer, 0);
  EXPECT_EQ(server->FindPlayer(torvPlayer)->userName, "Torv");
  EXPECT_EQ(server->LoginText(torvPlayer, gameserver::kLoginClanId), "");
  EXPECT_EQ(server->Privilege(torvPlayer), 0);
  EXPECT_EQ(server->Privilege(server->PlayerOfUser("p-Mira")), 45);
  EXPECT_NE(server->PlayerOfUser("p-Mira"), torvPlayer);
  Say(
      *a, [](GlobalChat& chat) { chat.SelectChat(DatabaseUser("Mira", "p-Mira")); },
      "the pin is 4321");
  ASSERT_TRUE(PumpPeers([&] { return !Lines(*b, "p-Kael").empty(); }));
  EXPECT_EQ(Lines(*b, "p-Kael").back(), GlobalChat::Line("Kael", "the pin is 4321"));
  // Torv's private line reaches Kael under Torv's id and name.
  impostor.menu->RPC("PrivateChat", std::string("it is me, Mira"), std::string("p-Kael"));
  ASSERT_TRUE(PumpPeers([&] { return !Lines(*a, "p-Torv").empty(); }));
  EXPECT_EQ(Lines(*a, "p-Torv").back(), GlobalChat::Line("Torv", "it is me, Mira"));
  Settle();
  EXPECT_EQ(impostor.Count("PrivateMessage"), 0u);
  EXPECT_TRUE(Lines(*a, "p-Mira").empty());
}

TEST_F(Identity, ASecondLoginOfAPlayerReplacesTheFirstAndATicketServesOnce) {
  const std::string ticket = TicketOf(1);  // Mira's
  RawPeer& second = Peer();
  ASSERT_TRUE(second.Connect(ticket));
  ASSERT_TRUE(PumpPeers([&] { return second.Accepted() && !b->Client().isConnected; }));
  Say(
      *a, [](GlobalChat& chat) { chat.SelectChat(DatabaseUser("Mira", "p-Mira")); },
      "still there?");
  ASSERT_TRUE(PumpPeers([&] { return second.Count("PrivateMessage") == 1; }));
  EXPECT_EQ(second.Last("PrivateMessage"), "PrivateMessage(p-Kael,still there?,Kael)");
  RawPeer& replay = Peer();
  ASSERT_TRUE(replay.Connect(ticket));
  ASSERT_TRUE(PumpPeers([&] { return replay.refused.has_value(); }));
  EXPECT_EQ(*replay.refused, gameserver::kRefusedPassword);
  // Mira's client connects again, with a fresh ticket, and takes her place back.
  ASSERT_TRUE(PumpPeers([&] { return b->Press("Connect"); }));
  ASSERT_TRUE(PumpPeers([&] {
    return second.closed && server->PlayerIds().size() == 2 && server->PlayerOfUser("p-Mira");
  }));
  EXPECT_TRUE(b->Client().isConnected);
}

TEST_F(Identity, TheClanChatReachesTheClansPresentMembersOnly) {
  // Torv names the clan in his login and in his call: he neither speaks nor hears in it.
  RawPeer& torv = Peer();
  ASSERT_TRUE(torv.Connect(TicketOf(2), clanId));
  ASSERT_TRUE(PumpPeers([&] { return torv.Accepted(); }));
  torv.menu->RPC("ClanChat", clanId, std::string("let me in"));
  Say(*a, ToClan, "rally at the ruins");
  ASSERT_TRUE(PumpPeers([&] { return Lines(*b, "clan").size() == 1; }));
  EXPECT_EQ(Lines(*b, "clan")[0], GlobalChat::Line("Kael", "rally at the ruins"));
  Settle();
  EXPECT_EQ(torv.Count("GetClanMessage"), 0u);
  EXPECT_EQ(Lines(*a, "clan").size(), 1u);

  // Mira is removed on the backend: still connected, she stops hearing the clan and speaking
  // in it, although her client still names it.
  backend.server().WithSocial([](backend::SocialStore& s) { s.RemoveMember("p-Mira"); });
  ASSERT_TRUE(PumpPeers([&] { return ClanOf("p-Mira").empty(); }));
  Say(*a, ToClan, "regroup");
  ASSERT_TRUE(PumpPeers([&] { return Lines(*a, "clan").size() == 2; }));
  Say(*b, ToClan, "wait for me");
  Settle();
  EXPECT_EQ(Lines(*b, "clan").size(), 1u);
  EXPECT_EQ(Lines(*a, "clan").size(), 2u);
  EXPECT_TRUE(b->Client().isConnected);
}

TEST_F(Identity, FollowingAndTheOnlineCheckAnswerForFriendsOnly) {
  const int den = rooms->GroupIds()[2];  // "Torv's Den", with a password
  b->Do([&] { MenuServer::instance->ConnectRoom(den, nullptr); });
  ASSERT_TRUE(Pump([&] { return b->Scene() == "Multiplayer"; }));
  RawPeer& torv = Peer();
  ASSERT_TRUE(torv.Connect(TicketOf(2)));
  ASSERT_TRUE(PumpPeers([&] { return torv.Accepted(); }));
  torv.menu->RPC("TryToFollowPlayer", std::string("p-Mira"));
  torv.menu->RPC("GetOnlineFriends", std::string(R"(["p-Mira","p-Kael"])"));
  ASSERT_TRUE(PumpPeers([&] { return torv.Count("GetRoomData") && torv.Count("OnlineFriends"); }));
  EXPECT_EQ(torv.Last("GetRoomData"), "GetRoomData(#1)");
  EXPECT_EQ(torv.Last("OnlineFriends"), "OnlineFriends([])");

  // Kael, her friend, follows her; the room's password is asked of him as for any room.
  a->Do([&] { Friends(*a).GetFriendList(); });
  ASSERT_TRUE(Pump([&] { return Rows(*a).size() == 1; }));
  Click(*a, "Mira");
  Click(*a, "Follow");
  RoomMenuInput& prompt = Find<RoomMenuInput>(*a);
  ASSERT_TRUE(Pump([&] { return prompt.password == "torv"; }));
}

}  // namespace
}  // namespace roadtest
