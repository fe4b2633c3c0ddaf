// Two clients in one process against the in-process game server stand-in.

#include "tools/gameserver/GameServer.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/net/NetworkService.h"
#include "engine/net/NetworkView.h"
#include "tests/engine/net/Pump.h"
#include "tools/gameserver/FighterCalls.h"
#include "tools/gameserver/FighterWatch.h"

namespace gameserver {
namespace {

using namespace engine;
using nettest::LogCapture;

// The fighter as far as the network sees it: the spawn data, the calls its copies receive.
class FighterProbe : public Component, public NetworkInstantiated {
 public:
  explicit FighterProbe(std::string kind) : kind(std::move(kind)) {}
  // Each handler turns its call into one line of text with the sender's id, so a test can compare
  // the whole list and thereby check order, number, arguments and sender at once. Sender 0 is the
  // server.
  void Awake() override {
    auto* view = GetComponent<NetworkView>();
    auto record = [this](std::string line, const MessageInfo& info) {
      calls.push_back(line + " from " + std::to_string(info.sender));
    };
    // The handlers outlive Awake, so they capture by value: each holds its own copy of the local
    // record, which in turn holds only the component's pointer.
    view->RegisterRpc<bool>("OnSpawnComplete", [=](const bool& b, const MessageInfo& i) {
      record("OnSpawnComplete(" + std::to_string(b) + ")", i);
    });
    view->RegisterRpc<std::string>("OnSyncAnimation",
                                   [=](const std::string& s, const MessageInfo& i) {
                                     record("OnSyncAnimation(" + s + ")", i);
                                   });
    view->RegisterRpc<int32_t>("ReceiveEffect", [=](const int32_t& id, const MessageInfo& i) {
      record("ReceiveEffect(" + std::to_string(id) + ")", i);
    });
    // The float is written as tenths in a whole number, which keeps the text free of decimal
    // formatting: type 1 with 1.5 becomes "UpdateAttributeCallback(1,15)".
    view->RegisterRpc<int32_t, float>(
        "UpdateAttributeCallback", [=](const int32_t& type, const float& f, const MessageInfo& i) {
          record("UpdateAttributeCallback(" + std::to_string(type) + "," +
                     std::to_string(int(f * 10)) + ")",
                 i);
        });
    // Coordinates are cut to whole numbers and z is left out, so (2, 3, 0) reads as "2,3".
    view->RegisterRpc<Vector3, std::string>(
        "TeleportCallback", [=](const Vector3& p, const std::string& name, const MessageInfo& i) {
          record("TeleportCallback(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) +
                     "," + name + ")",
                 i);
        });
  }
  // Reads the thirteen spawn values in their order.
  void OnNetworkInstantiate(NetReader& data, const MessageInfo&) override {
    // A value that cannot be read as the expected type is left out, so spawnData comes out short
    // and its comparison with the sent values fails.
    for (NetType t : {NetType::String, NetType::Int, NetType::String, NetType::String, NetType::Int,
                      NetType::String, NetType::Int, NetType::String, NetType::String, NetType::Int,
                      NetType::Int, NetType::String, NetType::Int}) {
      std::string s;
      int32_t n = 0;
      if (t == NetType::String ? data.Read(s) : data.Read(n))
        spawnData.push_back(t == NetType::String ? NetValue(s) : NetValue(n));
    }
  }
  // The template path this object was built from, which tells the owner's copy from a remote one.
  std::string kind;
  NetValues spawnData;
  std::vector<std::string> calls;
};

// The fighter's position state: written by the owner, read by the copies.
class PositionSync : public Component, public NetworkObserved {
 public:
  // One method serves both directions: the stream writes the values on the owner and overwrites
  // them on a copy, so position and then velocity must keep this order. A sample is recorded only
  // when both were read. It goes into the lists and does not move the copy's transform.
  void OnSerializeNetworkView(NetworkStream& stream, const MessageInfo& info) override {
    Vector3 pos = transform()->position(), vel{};
    stream.Serialize(pos);
    stream.Serialize(vel);
    if (stream.isReading() && !stream.failed()) {
      positions.push_back(pos);
      stamps.push_back(info.timestamp);
    }
  }
  // Both lists grow together: the stamp at an index belongs to the position at the same index.
  std::vector<Vector3> positions;
  std::vector<double> stamps;
};

// The nine login values in the order the server checks them. The refusal test changes some by
// index: 1 is the name, 2 the tag, 3 the colour id, 4 the clan name and 7 the user id.
NetValues Login(std::string name) {
  return {std::string("1.0"), std::move(name), std::string("TAG"), int32_t(2), std::string("clan"),
          std::string("c1"),  int32_t(0),      std::string("uid"), int32_t(0)};
}

// A whole client in one object: a world of its own, its network service, and fields in which the
// callbacks leave what arrived. The callbacks hold this pointer, so a Client must stay where it
// was built.
struct Client {
  Client() {
    // These views carry fixed ids and exist before any connection is made, so the server's first
    // calls find their handlers.
    auto* lobby = world.CreateObject("NetworkClient");
    auto* channel = lobby->AddComponent<NetworkView>(kNetworkClientView);
    channel->RegisterRpc<int32_t>("ConectadoComSucesso",
                                  [this](const int32_t& rate) { coinRate = rate; });
    channel->RegisterRpc<int32_t>("CoinEventFeedback",
                                  [this](const int32_t& rate) { coinEvents.push_back(rate); });
    menu = world.CreateObject("MenuServer")->AddComponent<NetworkView>(kMenuServerView);
    menu->RegisterRpc<>("Barrier", [this] { ++barriers; });
    // Both paths build the same components and differ only in the path they record, so the probe's
    // kind shows which template the client was told to use.
    for (const char* path : {"Fighter/Player", "Fighter/Proxy"})
      world.templates().Register(path, [path](World& w) {
        GameObject* o = w.CreateObject("fighter");
        o->AddComponent<NetworkView>();
        o->AddComponent<FighterProbe>(path);
        o->AddComponent<PositionSync>();
        return o;
      });
    net.SetTimeout(2000);
    // The callbacks are, in order, connected, failed with a code, and disconnected with a reason.
    net.SetCallbacks({[this] { connected = true; }, [this](int code) { failure = code; },
                      [this](int reason) { disconnect = reason; }});
  }
  std::vector<FighterProbe*> Fighters() { return world.FindObjectsOfType<FighterProbe>(); }
  // Null for no fighter and also for two or more, so a non-null result means exactly one. Tests
  // with several fighters go through Fighters().
  FighterProbe* Fighter() {
    auto all = Fighters();
    return all.size() == 1 ? all[0] : nullptr;
  }

  World world;
  // This refers to the service inside world, so world has to be declared before it.
  NetworkService& net = world.Service<NetworkService>();
  NetworkView* menu = nullptr;
  bool connected = false;
  // -1 means the server has not reported its rate yet. Connect waits for this to reach zero or
  // more.
  int coinRate = -1;
  std::vector<int> coinEvents;
  int barriers = 0;
  // Left empty until the callback runs, so a code of 0 would not look like silence.
  std::optional<int> failure, disconnect;
};

class GameServerTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // Echoes a barrier to the player named in it: once it arrives, everything the server
    // sent that player before has arrived too.
    server.OnCall(kMenuServerView, "Barrier", {NetType::Int}, [this](int, const NetValues& args) {
      // The answer goes to the player named in the argument, not to the caller, so one client can
      // wait for what reached the other.
      server.CallOnClient(std::get<int32_t>(args[0]), kMenuServerView, "Barrier", {});
    });
  }

  // Server and clients share this thread and move only while they are pumped. Only a and b are
  // driven here; a test with a further client calls nettest::PumpUntil with that client's world.
  bool Pump(const std::function<bool()>& done) {
    return nettest::PumpUntil(server, {&a->world, &b->world}, done);
  }
  void Frames(int n) { nettest::PumpFrames(server, {&a->world, &b->world}, n); }
  // The wait is for the coin rate and not for the connected flag: the rate comes by a remote call,
  // so the login is through and calls already arrive.
  void Connect(Client& c, const std::string& name) {
    ASSERT_TRUE(c.net.Connect("127.0.0.1", server.port(), "", Login(name)));
    ASSERT_TRUE(Pump([&] { return c.coinRate >= 0; }));
  }
  // Both players join group 1, where the fighters from FighterOf appear. A player moved to group 2
  // does not get them.
  void ConnectBoth() {
    Connect(*a, "ana");
    Connect(*b, "bia");
    server.SetGroup(a->net.playerId(), 1);
    server.SetGroup(b->net.playerId(), 1);
  }
  // Everything `from` sent before, and everything the server sent `to` because of it, has
  // arrived.
  void Barrier(Client& from, Client& to) {
    // The count is compared with its value from before the call, so barriers can be repeated. With
    // the same client as both arguments, it waits for what the server sent back to the sender.
    int before = to.barriers;
    from.menu->RPC("Barrier", int32_t(to.net.playerId()));
    ASSERT_TRUE(Pump([&] { return to.barriers > before; }));
  }
  // The thirteen values follow the types the probe reads, and the second is the owner's id. The
  // name is "ana" whoever owns the fighter, so it cannot tell two fighters apart.
  Spawn FighterOf(Client& owner) {
    Spawn s;
    s.owner = owner.net.playerId();
    s.ownerTemplate = "Fighter/Player";
    s.remoteTemplate = "Fighter/Proxy";
    s.position = {2, 3, 0};
    s.initialData = {std::string("ana"),  int32_t(s.owner),   std::string("NT"), std::string("{}"),
                     int32_t(0),          std::string("TAG"), int32_t(2),        std::string("[]"),
                     std::string("clan"), int32_t(1),         int32_t(0),        std::string("[]"),
                     int32_t(4)};
    return s;
  }

  // Two of these options show up in the tests: 2 is the number of players, so a third login is
  // refused as full, and 7 is the coin rate each client is told. The port is asked from the server
  // after it starts. Members are destroyed in reverse order, so both clients go before the server.
  GameServer server{GameServerOptions{0, 2, 7, ""}};
  std::unique_ptr<Client> a = std::make_unique<Client>();
  std::unique_ptr<Client> b = std::make_unique<Client>();
};

TEST_F(GameServerTest, AcceptsCheckedLoginsUntilFull) {
  struct Case {
    const char* name;
    NetValues login;
    int code;
  };
  // The last value is dropped, so the count is wrong while the values left are good.
  NetValues eight = Login("x");
  eight.pop_back();
  NetValues wrongType = Login("x");
  // The count stays at nine and the text even reads as the right number, but the type is a string
  // where an integer belongs.
  wrongType[3] = std::string("2");
  // Strings are bounded as the web backend bounds them.
  NetValues longTag = Login("x");
  longTag[2] = std::string("TAGS!");
  NetValues longClan = Login("x");
  longClan[4] = std::string(17, 'c');
  NetValues longId = Login("x");
  longId[7] = std::string(65, 'u');
  const Case refused[] = {
      {"eight values", eight, kRefusedLoginValues},
      {"a string for the colour id", wrongType, kRefusedLoginValues},
      {"a name of 17 letters", Login(std::string(17, 'k')), kRefusedLoginValues},
      {"a tag of 5", longTag, kRefusedLoginValues},
      {"a clan name of 17", longClan, kRefusedLoginValues},
      {"a user id of 65", longId, kRefusedLoginValues},
  };
  // Each login gets a fresh client, pumped on its own. The refusal has to arrive as a failure with
  // its code, and connected must never have been set.
  for (const Case& c : refused) {
    Client other;
    ASSERT_TRUE(other.net.Connect("127.0.0.1", server.port(), "", c.login));
    ASSERT_TRUE(nettest::PumpUntil(server, {&other.world}, [&] {
      return other.failure.has_value();
    })) << c.name;
    EXPECT_EQ(*other.failure, c.code) << c.name;
    EXPECT_FALSE(other.connected);
  }

  // Both players still get in after six refusals, so a refused login does not keep one of the two
  // slots.
  ConnectBoth();
  EXPECT_TRUE(a->connected);
  EXPECT_EQ(a->coinRate, 7);
  EXPECT_EQ(b->coinRate, 7);
  // Zero and a negative rate must pass through unchanged and in the order sent.
  server.SendCoinEvent(0);
  server.SendCoinEvent(-3);
  ASSERT_TRUE(Pump([&] { return a->coinEvents.size() == 2 && b->coinEvents.size() == 2; }));
  EXPECT_EQ(a->coinEvents, (std::vector<int>{0, -3}));
  EXPECT_EQ(server.FindPlayer(a->net.playerId())->userName, "ana");
  EXPECT_NE(a->net.playerId(), b->net.playerId());

  // This login has good values, so the only ground for refusing it is that both slots are taken,
  // and the code has to say so.
  Client third;
  ASSERT_TRUE(third.net.Connect("127.0.0.1", server.port(), "", Login("cris")));
  ASSERT_TRUE(
      nettest::PumpUntil(server, {&third.world}, [&] { return third.failure.has_value(); }));
  EXPECT_EQ(*third.failure, kRefusedFull);
}

TEST_F(GameServerTest, AFighterIsTheOwnersCopyOnItsClientAndARemoteCopyElsewhere) {
  ConnectBoth();
  Spawn spawn = FighterOf(*a);
  int view = server.Instantiate(spawn);
  // Views made at run time get ids from this bound upwards.
  ASSERT_GE(view, kFirstInstantiatedView);
  // The spawn travels to each client separately, so each needs its own barrier; the one to a says
  // nothing about what has reached b.
  Barrier(*a, *a);
  Barrier(*a, *b);

  FighterProbe* mine = a->Fighter();
  FighterProbe* copy = b->Fighter();
  ASSERT_TRUE(mine && copy);
  EXPECT_EQ(mine->kind, "Fighter/Player");
  EXPECT_EQ(copy->kind, "Fighter/Proxy");
  EXPECT_TRUE(mine->GetComponent<NetworkView>()->isMine());
  EXPECT_FALSE(copy->GetComponent<NetworkView>()->isMine());
  EXPECT_EQ(copy->GetComponent<NetworkView>()->ownerId(), a->net.playerId());
  // The same id on both clients is what lets a call from one copy find the other.
  EXPECT_EQ(mine->GetComponent<NetworkView>()->viewId(), view);
  EXPECT_EQ(copy->GetComponent<NetworkView>()->viewId(), view);
  EXPECT_EQ(mine->spawnData, spawn.initialData);
  EXPECT_EQ(copy->spawnData, spawn.initialData);
  EXPECT_EQ(copy->transform()->position(), spawn.position);
  // The owner's copy is told of the finished spawn too, once, with the server as the sender.
  EXPECT_EQ(mine->calls, (std::vector<std::string>{"OnSpawnComplete(1) from 0"}));
  EXPECT_EQ(copy->calls, (std::vector<std::string>{"OnSpawnComplete(1) from 0"}));
}

TEST_F(GameServerTest, FighterCallsReachTheOtherCopiesUnderTheHandlerName) {
  ConnectBoth();
  server.Instantiate(FighterOf(*a));
  Barrier(*a, *b);
  NetworkView* mine = a->Fighter()->GetComponent<NetworkView>();
  NetworkView* copy = b->Fighter()->GetComponent<NetworkView>();
  // Both lists already hold OnSpawnComplete, which would spoil the exact comparisons below.
  a->Fighter()->calls.clear();
  b->Fighter()->calls.clear();
  const std::string ana = std::to_string(a->net.playerId());

  // The capture starts before the bad calls, since their refusals are checked by the log as well
  // as by their absence from the lists.
  LogCapture log;
  mine->RPC("SyncAnimation", "run");
  mine->RPC("EffectServer", 12);
  mine->RPC("SyncAnimation", 5);             // wrong argument type
  mine->RPC("OnSyncAnimation", "run");       // a handler name, not a sent name
  copy->RPC("SyncAnimation", "not my own");  // b does not own this fighter
  mine->RPC("Teleport", "someone else");     // reaches every copy with the sender's own name
  mine->RPC("UpdateAttribute", 1, 1.5f);     // an item's factor: the own fighter's copy too
  // The first barrier covers b's refused call, the second what a's calls brought to b, and the
  // third what came back to a itself.
  Barrier(*b, *a);
  Barrier(*a, *b);
  Barrier(*a, *a);

  // The relayed calls keep a's id as sender. The teleport reads (2,3) because no state sample has
  // moved the fighter from its spawn position, and "ana" has replaced the name that was sent.
  EXPECT_EQ(
      b->Fighter()->calls,
      (std::vector<std::string>{"OnSyncAnimation(run) from " + ana, "ReceiveEffect(12) from " + ana,
                                "TeleportCallback(2,3,ana) from " + ana,
                                "UpdateAttributeCallback(1,15) from " + ana}));
  // Animation and effect are missing here: they go to the other copies only, while teleport and
  // attribute also return to the sender.
  EXPECT_EQ(a->Fighter()->calls,
            (std::vector<std::string>{"TeleportCallback(2,3,ana) from " + ana,
                                      "UpdateAttributeCallback(1,15) from " + ana}));
  EXPECT_TRUE(log.Contains("'SyncAnimation' takes (string) but came with (int); dropped"));
  EXPECT_TRUE(log.Contains("a fighter does not send 'OnSyncAnimation'"));
  EXPECT_TRUE(log.Contains("does not own; dropped"));
}

TEST_F(GameServerTest, StateSamplesReachCopiesWithRisingTimeStampsUntilTheSyncIsRemoved) {
  ConnectBoth();
  server.Instantiate(FighterOf(*a));
  Barrier(*a, *b);
  FighterProbe* mine = a->Fighter();
  auto* sync = mine->GetComponent<PositionSync>();
  // Both ends must observe their component, the owner's to be written and the copy's to be read.
  mine->GetComponent<NetworkView>()->Observe(sync);
  b->Fighter()->GetComponent<NetworkView>()->Observe(b->Fighter()->GetComponent<PositionSync>());
  auto* copy = b->Fighter()->GetComponent<PositionSync>();

  float x = 0;
  // The fighter moves 0.1 along x each time the condition is checked, until four samples have come
  // through. How many steps lie between two samples is not fixed, so only the direction of x is
  // tested afterwards, along with the constant y of 1.
  ASSERT_TRUE(Pump([&] {
    mine->transform()->SetPosition({x += 0.1f, 1, 0});
    return copy->positions.size() >= 4;
  }));
  // Stamps travel in whole milliseconds: samples relayed within one share it, none goes back.
  for (size_t i = 1; i < copy->stamps.size(); ++i) EXPECT_GE(copy->stamps[i], copy->stamps[i - 1]);
  EXPECT_GT(copy->positions.back().x, copy->positions.front().x);
  EXPECT_EQ(copy->positions.back().y, 1);
  EXPECT_TRUE(sync->positions.empty());  // the owner only writes

  // The teleport answer starts from where the last sample put the fighter.
  b->Fighter()->calls.clear();
  mine->GetComponent<NetworkView>()->RPC("Teleport", "ana");
  Barrier(*a, *b);
  ASSERT_EQ(b->Fighter()->calls.size(), 1u);
  // The spawn position would give y as 3, so the ",1," shows that the last sample was used. The x
  // depends on when that sample left and is not compared.
  EXPECT_NE(b->Fighter()->calls[0].find(",1,ana)"), std::string::npos) << b->Fighter()->calls[0];

  // Two frames let the removal take effect, and the barrier brings in samples already on their
  // way. Only then is the count taken, and sixty more frames must not raise it.
  a->world.Destroy(sync);
  Frames(2);
  Barrier(*a, *b);
  size_t after = copy->positions.size();
  Frames(60);
  Barrier(*a, *b);
  EXPECT_EQ(copy->positions.size(), after);
}

TEST_F(GameServerTest, GroupsKeepInstantiationCallsAndStateApart) {
  ConnectBoth();
  // The player changes groups before the spawn, so b must never hear of this fighter.
  server.SetGroup(b->net.playerId(), 2);
  server.Instantiate(FighterOf(*a));
  Barrier(*a, *a);
  ASSERT_TRUE(a->Fighter());
  NetworkView* mine = a->Fighter()->GetComponent<NetworkView>();
  mine->Observe(a->Fighter()->GetComponent<PositionSync>());

  LogCapture log;
  // A call and state samples go out while b has no such view. Had either leaked across groups, b
  // would have logged an unknown view, so the silence of the log is checked as well as the lack of
  // a fighter.
  mine->RPC("SyncAnimation", "run");
  Frames(30);
  Barrier(*a, *b);
  EXPECT_TRUE(b->Fighters().empty());
  EXPECT_FALSE(log.Contains("unknown view"));

  // Joining the group brings the fighter already in it; a later one follows.
  server.SetGroup(b->net.playerId(), 1);
  Barrier(*a, *b);
  ASSERT_EQ(b->Fighters().size(), 1u);
  // The newcomer gets the spawn and its completion but not the earlier "run": calls made before it
  // joined are not repeated.
  EXPECT_EQ(b->Fighter()->calls, (std::vector<std::string>{"OnSpawnComplete(1) from 0"}));
  server.Instantiate(FighterOf(*a));
  Barrier(*a, *b);
  EXPECT_EQ(b->Fighters().size(), 2u);
  // Leaving the group takes the group's objects off the leaver's client.
  server.SetGroup(b->net.playerId(), 2);
  Barrier(*a, *b);
  EXPECT_TRUE(b->Fighters().empty());
}

TEST_F(GameServerTest, TwoClientsPlayAndLeaveCleanly) {
  ConnectBoth();
  server.Instantiate(FighterOf(*a));
  server.Instantiate(FighterOf(*b));
  Barrier(*a, *b);
  Barrier(*b, *a);
  ASSERT_EQ(a->Fighters().size(), 2u);
  ASSERT_EQ(b->Fighters().size(), 2u);
  // Each client observes both fighters, so its own is written and the other's is read. Only the
  // owner sends the animation, with a letter that tells the two apart.
  for (Client* c : {a.get(), b.get()})
    for (FighterProbe* f : c->Fighters()) {
      auto* view = f->GetComponent<NetworkView>();
      view->Observe(f->GetComponent<PositionSync>());
      if (view->isMine()) view->RPC("SyncAnimation", c == a.get() ? "a" : "b");
    }
  // Only the start of the line is matched, so the sender's id after it does not matter.
  auto got = [](Client& c, const std::string& line) {
    for (FighterProbe* f : c.Fighters())
      for (auto& l : f->calls)
        if (l.rfind(line, 0) == 0) return true;
    return false;
  };
  // The copy is the one fighter this client does not own. The callers use the result without a
  // null check, relying on the two fighters asserted for each client above.
  auto copyOf = [](Client& c) {
    for (FighterProbe* f : c.Fighters())
      if (!f->GetComponent<NetworkView>()->isMine()) return f->GetComponent<PositionSync>();
    // The cast gives both return statements the same type; a bare nullptr would not let the
    // lambda's return type be deduced.
    return static_cast<PositionSync*>(nullptr);
  };
  // The four arrivals may come in any order, so they are awaited together.
  ASSERT_TRUE(Pump([&] {
    return got(*a, "OnSyncAnimation(b)") && got(*b, "OnSyncAnimation(a)") &&
           !copyOf(*a)->positions.empty() && !copyOf(*b)->positions.empty();
  }));

  a->net.Disconnect();
  // The client that leaves is still pumped, since it has to hear of its own disconnection. Its
  // fighter must vanish from b, which keeps its own.
  ASSERT_TRUE(Pump([&] { return a->disconnect.has_value() && b->Fighters().size() == 1; }));
  EXPECT_EQ(*a->disconnect, kDisconnectClosed);
  EXPECT_TRUE(b->Fighter()->GetComponent<NetworkView>()->isMine());
  b->net.Disconnect();
  ASSERT_TRUE(Pump([&] { return b->disconnect.has_value() && server.PlayerIds().empty(); }));
  EXPECT_EQ(*b->disconnect, kDisconnectClosed);
}

// Peers at addresses of their own on the loopback network (127.0.0.N) that connect to the
// server and then do nothing: half-open ones never answer its handshake; idle ones finish it
// and never log in.
class Squatters {
 public:
  // Binding the host to a chosen local address makes the server see a separate source for each
  // Squatters object. The port is left at 0, so the system picks a free one.
  Squatters(const std::string& ip, uint16_t serverPort, int count) {
    ENetAddress local{};
    enet_address_set_host(&local, ip.c_str());
    host_ = enet_host_create(&local, size_t(count), wire::kChannelCount, 0, 0);
    ENetAddress server{};
    enet_address_set_host(&server, "127.0.0.1");
    server.port = serverPort;
    for (int i = 0; i < count && host_; ++i)
      enet_host_connect(host_, &server, wire::kChannelCount, 0);
    // Flushing sends without reading. As long as Idle is not called, the server's reply is never
    // taken up and the peers remain half-open.
    if (host_) enet_host_flush(host_);  // the connects go out once, and nothing more
  }
  ~Squatters() {
    if (host_) enet_host_destroy(host_);
  }
  bool ok() const { return host_ != nullptr; }
  // What an idle peer does: finish the handshake, acknowledge, and say nothing.
  void Idle() {
    ENetEvent ev;
    // The zero timeout handles what is already there and returns at once. Each service call also
    // sends ENet's acknowledgements, which is what sets an idle peer apart from a half-open one.
    while (host_ && enet_host_service(host_, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) ++connected;
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) ++dropped;
      // A received packet belongs to the receiver, who has to destroy it.
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
  }
  // Needs a host, so ok() must hold. The pointer is into the host's own array and is good only as
  // long as this object lives; null means that no handshake is finished.
  ENetPeer* FirstConnected() {
    for (size_t i = 0; i < host_->peerCount; ++i)
      if (host_->peers[i].state == ENET_PEER_STATE_CONNECTED) return &host_->peers[i];
    return nullptr;
  }
  int connected = 0;
  int dropped = 0;

 private:
  ENetHost* host_ = nullptr;
};

class GameServerFloodTest : public ::testing::Test {
 protected:
  static GameServerOptions Options() {
    // Four slots, with limits of 0.4 s on the handshake and the login, so a test sees silent peers
    // dropped without a long wait.
    GameServerOptions o{0, 4, 1, ""};
    o.limits.handshakeSeconds = 0.4;
    o.limits.loginSeconds = 0.4;
    return o;
  }
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  GameServer server{Options()};
};

TEST_F(GameServerFloodTest, IdleAndHalfOpenPeersCannotLockAPlayerOut) {
  // Far more peers than the server has slots: a burst of half-open connects from one address,
  // a few from each of eight more, and idle connections from sixteen addresses of their own.
  std::vector<std::unique_ptr<Squatters>> halfOpen, idle;
  // One burst makes 20 + 8 * 3 = 44 connects against four slots. The objects are kept in the list,
  // so their sockets stay open. Appending a digit gives addresses ending in 20 to 27, apart from
  // the idle ones at 30 to 45.
  auto burst = [&] {
    halfOpen.push_back(std::make_unique<Squatters>("127.0.0.9", server.port(), 20));
    for (int a = 0; a < 8; ++a)
      halfOpen.push_back(
          std::make_unique<Squatters>("127.0.0.2" + std::to_string(a), server.port(), 3));
  };
  burst();
  for (int a = 0; a < 16; ++a)
    idle.push_back(
        std::make_unique<Squatters>("127.0.0." + std::to_string(30 + a), server.port(), 1));
  ASSERT_TRUE(idle.back()->ok());
  auto idleAll = [&] {
    for (auto& s : idle) s->Idle();
  };
  // The squatters get a head start, so the player finds the server already crowded.
  for (int i = 0; i < 20; ++i) {
    server.Poll(1);
    idleAll();
  }

  // A player comes while the bursts go on, one every tenth of a second.
  Client player;
  ASSERT_TRUE(player.net.Connect("127.0.0.1", server.port(), "", Login("dara")));
  int frames = 0;
  // The idle hosts are not part of the pump, so the condition services them itself. It also ends
  // on a failure, so that a refusal is reported with its code instead of as a timeout.
  ASSERT_TRUE(nettest::PumpUntil(server, {&player.world}, [&] {
    idleAll();
    if (++frames % 6 == 0) burst();
    return player.coinRate >= 0 || player.failure.has_value();
  }));
  EXPECT_FALSE(player.failure.has_value()) << "refused with " << player.failure.value_or(0);
  EXPECT_EQ(server.PlayerIds().size(), 1u);

  // Every idle peer got in, sent nothing, and was shown the door.
  ASSERT_TRUE(nettest::PumpUntil(server, {&player.world}, [&] {
    // Each idle peer must have connected at least once and been dropped as often as it connected;
    // without the first check, one that never got in would count as dropped.
    idleAll();
    for (auto& s : idle)
      if (s->connected == 0 || s->dropped < s->connected) return false;
    return true;
  }));
  // The player has logged in, so the limit that removed the idle peers does not apply to it.
  EXPECT_TRUE(player.net.isConnected());
}

TEST_F(GameServerFloodTest, FloodsOfBadDatagramsCostTheLogAFewLines) {
  Client player;
  ASSERT_TRUE(player.net.Connect("127.0.0.1", server.port(), "", Login("dara")));
  ASSERT_TRUE(nettest::PumpUntil(server, {&player.world}, [&] { return player.coinRate >= 0; }));
  Squatters sender("127.0.0.50", server.port(), 1);
  // The handshake has to be finished first, because ENet sends packets only on a connected peer.
  ASSERT_TRUE(nettest::PumpUntil(server, {&player.world}, [&] {
    sender.Idle();
    return sender.connected == 1;
  }));

  LogCapture log;
  ENetPeer* peer = sender.FirstConnected();
  ASSERT_TRUE(peer);
  const uint8_t junk[] = {0xff, 0xee, 0xdd, 0xcc};
  // Flag 0 makes the packets unreliable, so they are not sent again when lost. ENet takes over
  // each packet it accepts for sending.
  for (int i = 0; i < 3000; ++i) enet_peer_send(peer, 0, enet_packet_create(junk, sizeof junk, 0));
  sender.Idle();
  // Datagrams larger than ENet reads at once.
  int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(server.port());
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::vector<char> big(9000, 'x');
  // These leave from the loopback address the player also uses, so the last check of the test
  // shows too that the player is not cut off because of them.
  for (int i = 0; i < 500; ++i)
    ::sendto(udp, big.data(), big.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ::close(udp);

  // A little over a second: long enough for the sums of the first second to be written.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1300);
  ASSERT_TRUE(nettest::PumpUntil(server, {&player.world}, [&] {
    sender.Idle();
    return std::chrono::steady_clock::now() > until;
  }));
  EXPECT_TRUE(log.Contains("malformed message from 127.0.0.50"));
  EXPECT_TRUE(log.Contains("could not be read"));
  EXPECT_TRUE(log.Contains("more like it about address 127.0.0.50"));
  // 3500 bad messages may cost eight lines at most: some are logged as they come and the rest are
  // added up in the "more like it" lines.
  EXPECT_LE(log.Count("server:"), 8u);
  EXPECT_TRUE(player.net.isConnected());
}

// An honest client walks at its speed whatever its frame rate: its samples pass whole. A
// displacement per frame longer than the fastest motion over the longest frame is cut.
TEST(FighterWatchTest, ADisplacementPerFrameIsBoundedByTheSpeedOverTheLongestFrame) {
  struct Case {
    float framesPerSecond, speed;  // of the owner's client and its fighter
    bool cut;
  };
  // The displacement per frame is the speed divided by the frame rate: 8/60 is about 0.13, 8/30
  // about 0.27, 12/12 is 1 and 8/4 is 2. Only the last is to be cut, so the bound lies between 1
  // and 2.
  for (const Case c :
       {Case{60, 8, false}, Case{30, 8, false}, Case{12, 12, false}, Case{4, 8, true}}) {
    FighterWatch watch;
    watch.Add(1, 1, 1, {0, 0, 0}, 0);
    const float frame = 1 / c.framesPerSecond;
    bool anyCut = false;
    for (int sample = 1; sample <= 10; ++sample) {
      // Samples leave every 0.1 s; each carries the last frame's displacement.
      const double now = 0.1 * sample;
      // The position advances by the speed times the time whatever the frame rate: 0.8 for each
      // sample at speed 8. The case with 4 frames a second thus sends the same positions as those
      // with 60 and 30, and only its displacement can get it cut.
      NetValues values{Vector3{float(now) * c.speed, 0, 0}, Vector3{c.speed * frame, 0, 0}};
      std::string why;
      // The result builds up over the ten samples: an honest client needs every one accepted,
      // while one verdict other than Accepted is enough to count as cut.
      anyCut |= watch.Sample(1, values, now, why) != FighterWatch::Verdict::Accepted;
    }
    EXPECT_EQ(anyCut, c.cut) << c.framesPerSecond << " frames a second at " << c.speed;
  }
}

}  // namespace
}  // namespace gameserver
