// The client side of the networking library against a bare in-process server.

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/net/NetServer.h"
#include "engine/net/NetworkService.h"
#include "engine/net/NetworkView.h"
#include "tests/engine/net/Pump.h"

namespace engine {
namespace {

using nettest::LogCapture;

// Reads the initial data and keeps what it read.
class SpawnReader : public Component, public NetworkInstantiated {
 public:
  void OnNetworkInstantiate(NetReader& data, const MessageInfo& info) override {
    // Values must be read in the order they were sent. The chain stops at the first one that is
    // missing or of another type, leaving ok false and the later fields at their defaults.
    ok = data.Read(count) && data.Read(name) && data.Read(where);
    sender = info.sender;
    awakeBeforeSpawn = awake;
  }
  void Awake() override { awake = true; }
  bool ok = false, awake = false, awakeBeforeSpawn = false;
  int32_t count = 0;
  std::string name;
  Vector3 where;
  int sender = -1;
};

// Writes a position and a counter; on copies records what it read and when.
class Sampler : public Component, public NetworkObserved {
 public:
  // One method serves both directions: Serialize writes the variables on the owner and fills them
  // on a copy, so the two sides cannot disagree about the order.
  void OnSerializeNetworkView(NetworkStream& stream, const MessageInfo& info) override {
    Vector3 p = transform()->position();
    stream.Serialize(p);
    stream.Serialize(counter);
    // Keeps a sample that could not be read in full out of the records.
    if (stream.isReading() && !stream.failed()) {
      read.push_back(p);
      stamps.push_back(info.timestamp);
    }
    // Successive samples differ by this even when the object stands still.
    ++counter;
  }
  int32_t counter = 0;
  std::vector<Vector3> read;
  std::vector<double> stamps;
};

// Connects one client World to a NetServer over loopback. The callbacks set up here store what
// each side hears in the fields below, so a test acts, pumps until a field changes and then
// compares. Nothing moves between pumps.
class NetClient : public ::testing::Test {
 public:
  void SetUp() override {
    // Port 0 leaves the choice to the system, so tests ask server.port() for the real one.
    ASSERT_TRUE(server.Start(0, 8));
    NetServer::Callbacks cb;
    cb.login = [this](const std::string& password, const NetValues& values) {
      lastPassword = password;
      lastLogin = values;
      // Zero lets the player in; another value turns the login down and reaches the client as its
      // failure code.
      return refusal;
    };
    cb.joined = [this](int player, const NetValues&) { joined = player; };
    cb.call = [this](int player, const wire::CallToServer& c) { calls.push_back({player, c}); };
    cb.state = [this](int, const wire::StateToServer& s) { states.push_back(s); };
    server.SetCallbacks(cb);
    net.SetTimeout(1000);
    net.SetCallbacks({[this] { ++connected; }, [this](int code) { failure = code; },
                      [this](int reason) { disconnect = reason; }});
    world.templates().Register("Test/Object", [](World& w) {
      GameObject* o = w.CreateObject("object");
      // The template carries exactly one view, so an instantiation has to bring exactly one id.
      o->AddComponent<NetworkView>();
      o->AddComponent<SpawnReader>();
      o->AddComponent<Sampler>();
      return o;
    });
  }

  bool Pump(const std::function<bool()>& done) {
    return nettest::PumpUntil(server, {&world}, done);
  }
  // Waits for the count to be above zero, so a test that connects again has to reset connected
  // first.
  void Connect() {
    ASSERT_TRUE(net.Connect("127.0.0.1", server.port(), "secret", {std::string("v1"), int32_t(3)}));
    ASSERT_TRUE(Pump([&] { return connected > 0; }));
  }
  // The server makes a test object's view 1000 owned by owner; its sampler is observed.
  void Spawn(int owner, NetworkView*& view, Sampler*& sampler) {
    server.SendInstantiate(joined, {"Test/Object", owner, {1000}, {}, 0, {}});
    ASSERT_TRUE(Pump([&] { return net.FindView(1000) != nullptr; }));
    view = net.FindView(1000);
    sampler = view->GetComponent<Sampler>();
    view->Observe(sampler);
  }
  // Every message the client sent before this one has reached the server.
  void Barrier(NetworkView* view) {
    // Waiting for the list to grow, and not just for the name, keeps an earlier barrier from
    // ending this wait at once.
    size_t before = calls.size();
    view->RPC("Barrier");
    ASSERT_TRUE(
        Pump([&] { return calls.size() > before && calls.back().second.name == "Barrier"; }));
  }

  NetServer server;
  World world;
  // Refers to a service held by world, so it must stay declared after it.
  NetworkService& net = world.Service<NetworkService>();
  int refusal = 0;
  std::string lastPassword;
  NetValues lastLogin;
  int joined = 0;
  int connected = 0;
  // Empty means that nothing was reported, which a plain number could not tell from a code of 0.
  std::optional<int> failure, disconnect;
  std::vector<std::pair<int, wire::CallToServer>> calls;
  std::vector<wire::StateToServer> states;
};

TEST_F(NetClient, ConnectsWithPasswordAndLoginValues) {
  Connect();
  EXPECT_EQ(connected, 1);
  EXPECT_TRUE(net.isConnected());
  EXPECT_EQ(lastPassword, "secret");
  EXPECT_EQ(lastLogin, (NetValues{std::string("v1"), int32_t(3)}));
  EXPECT_EQ(net.playerId(), joined);
  EXPECT_FALSE(failure.has_value());
  // A second attempt on an open connection starts nothing.
  EXPECT_FALSE(net.Connect("127.0.0.1", server.port(), "", {}));
}

TEST_F(NetClient, RefusalCodesArePassedOn) {
  for (int code : {71, 5}) {
    refusal = code;
    // Without this the second turn would end its wait on the first code. The same service is used
    // again, so a refusal must leave it ready for a new attempt.
    failure.reset();
    ASSERT_TRUE(net.Connect("127.0.0.1", server.port(), "", {}));
    ASSERT_TRUE(Pump([&] { return failure.has_value(); })) << code;
    EXPECT_EQ(*failure, code);
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(net.state(), NetworkService::State::Disconnected);
  }
}

TEST_F(NetClient, AnAttemptWithoutAServerFailsWithCode14) {
  // Read while the server runs, then used as a port where nobody answers any more.
  uint16_t port = server.port();
  server.Stop();
  net.SetTimeout(300);
  // True only means that the attempt has begun; the failure comes later through the callback.
  ASSERT_TRUE(net.Connect("127.0.0.1", port, "", {}));
  ASSERT_TRUE(Pump([&] { return failure.has_value(); }));
  EXPECT_EQ(*failure, kConnectAttemptFailed);

  failure.reset();
  // Names ending in .invalid are reserved and never resolve. This failure takes the same path and
  // code as a silent host, not a false from Connect.
  ASSERT_TRUE(net.Connect("no such host.invalid", port, "", {}));
  ASSERT_TRUE(Pump([&] { return failure.has_value(); }));
  EXPECT_EQ(*failure, kConnectAttemptFailed);
}

TEST_F(NetClient, DisconnectionReasons) {
  struct Case {
    const char* name;
    std::function<void(NetClient&)> end;
    int reason;
  };
  const Case cases[] = {
      {"client closes", [](NetClient& t) { t.net.Disconnect(); }, kDisconnectClosed},
      {"server closes", [](NetClient& t) { t.server.Disconnect(t.joined, 1); }, kDisconnectClosed},
      {"redirected", [](NetClient& t) { t.server.Disconnect(t.joined, 2); }, kDisconnectRedirected},
      {"lost", [](NetClient& t) { t.server.Drop(t.joined); }, kDisconnectLost},
  };
  net.SetTimeout(400);
  for (const Case& c : cases) {
    // With the old count left in place, Connect would return before the new login was through.
    connected = 0;
    disconnect.reset();
    Connect();
    c.end(*this);
    ASSERT_TRUE(Pump([&] { return disconnect.has_value(); })) << c.name;
    EXPECT_EQ(*disconnect, c.reason) << c.name;
    EXPECT_FALSE(net.isConnected());
  }
}

TEST_F(NetClient, ServerCallsAreDispatchedByNameWithTypesChecked) {
  GameObject* a = world.CreateObject("a");
  auto* lobby = a->AddComponent<NetworkView>(1);
  auto* other = world.CreateObject("b")->AddComponent<NetworkView>(2);
  std::vector<std::string> got;
  MessageInfo info;
  // Both views register "Same" with different types, so a call finds its handler by view id and
  // name together.
  lobby->RegisterRpc<int32_t, std::string>(
      "Same", [&](const int32_t& n, const std::string& s, const MessageInfo& i) {
        got.push_back("lobby " + std::to_string(n) + s);
        info = i;
      });
  other->RegisterRpc<Vector2>(
      "Same", [&](const Vector2& v) { got.push_back("other " + std::to_string(v.x)); });
  lobby->RegisterRpc<>("Done", [&] { got.push_back("done"); });
  // An id given after the view woke, then changed: only the last id reaches it.
  auto* late = world.CreateObject("c")->AddComponent<NetworkView>();
  late->SetViewId(3);
  late->SetViewId(4);
  late->RegisterRpc<>("Late", [&] { got.push_back("late"); });
  Connect();

  LogCapture log;
  server.SendCall(joined, 1, "Same", {int32_t(4), std::string("x")}, 9);
  server.SendCall(joined, 2, "Same", {Vector2{2, 0}}, 0);
  server.SendCall(joined, 1, "Same", {std::string("x"), int32_t(4)}, 0);  // wrong order
  server.SendCall(joined, 1, "Same", {int32_t(4)}, 0);                    // too few
  server.SendCall(joined, 1, "Unknown", {}, 0);
  server.SendCall(joined, 77, "Same", {}, 0);
  server.SendCall(joined, 3, "Late", {}, 0);
  server.SendCall(joined, 4, "Late", {}, 0);
  // Sent last as an end mark: once it has run, the calls before it have been delivered or dropped,
  // and the list can be compared as a whole.
  server.SendCall(joined, 1, "Done", {}, 0);
  ASSERT_TRUE(Pump([&] { return !got.empty() && got.back() == "done"; }));

  EXPECT_EQ(got, (std::vector<std::string>{"lobby 4x", "other 2.000000", "late", "done"}));
  // The 9 given as the last argument of the first call.
  EXPECT_EQ(info.sender, 9);
  EXPECT_EQ(info.view, lobby);
  EXPECT_GT(info.timestamp, 0);
  EXPECT_TRUE(log.Contains("'Same' takes (int, string) but came with (string, int); dropped"));
  EXPECT_TRUE(log.Contains("'Same' takes (int, string) but came with (int); dropped"));
  EXPECT_TRUE(log.Contains("no handler for the call 'Unknown'"));
  EXPECT_TRUE(log.Contains("unknown view 77"));
  EXPECT_TRUE(log.Contains("unknown view 3"));
}

TEST_F(NetClient, CallsFromTheClientReachTheServer) {
  auto* lobby = world.CreateObject("a")->AddComponent<NetworkView>(1);
  auto* unassigned = world.CreateObject("b")->AddComponent<NetworkView>();
  LogCapture log;
  EXPECT_FALSE(lobby->RPC("Early"));  // not connected yet
  Connect();
  EXPECT_FALSE(unassigned->RPC("NoId"));
  // Each argument becomes a typed value: the literal arrives as a std::string, 4 as an int32_t,
  // and true stays a bool.
  EXPECT_TRUE(lobby->RPC("CreateRoom", "room", 4, true, 0.5f, Vector2{1, 2}, Vector3{1, 2, 3}));
  ASSERT_TRUE(Pump([&] { return !calls.empty(); }));
  // Exactly one, so neither of the refused calls was queued and sent later.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, joined);
  EXPECT_EQ(calls[0].second.viewId, 1);
  EXPECT_EQ(calls[0].second.name, "CreateRoom");
  EXPECT_EQ(calls[0].second.args, (NetValues{std::string("room"), int32_t(4), true, 0.5f,
                                             Vector2{1, 2}, Vector3{1, 2, 3}}));
  EXPECT_TRUE(log.Contains("'Early' while not connected"));
  EXPECT_TRUE(log.Contains("'NoId' on a view without an id"));
}

TEST_F(NetClient, InstantiationBuildsTheTemplateAndHandsItTheInitialData) {
  Connect();
  const NetValues data = {int32_t(13), std::string("Kael"), Vector3{1, 2, 0}};
  server.SendInstantiate(joined, {"Test/Object", joined, {1000}, {5, 6, 0}, server.Time(), data});
  // Same template and data, but owned by another player, which makes this object a copy. It is
  // sent second, so once it exists the first one does too.
  server.SendInstantiate(joined, {"Test/Object", joined + 1, {1001}, {}, server.Time(), data});
  ASSERT_TRUE(Pump([&] { return net.FindView(1001) != nullptr; }));

  NetworkView* mine = net.FindView(1000);
  NetworkView* copy = net.FindView(1001);
  ASSERT_TRUE(mine && copy);
  EXPECT_TRUE(mine->isMine());
  EXPECT_EQ(mine->ownerId(), joined);
  EXPECT_FALSE(copy->isMine());
  EXPECT_EQ(copy->ownerId(), joined + 1);
  EXPECT_EQ(mine->transform()->position(), (Vector3{5, 6, 0}));
  for (NetworkView* v : {mine, copy}) {
    auto* reader = v->GetComponent<SpawnReader>();
    EXPECT_TRUE(reader->ok);
    // Awake has already run when the initial data is handed over, so a handler may use what Awake
    // set up.
    EXPECT_TRUE(reader->awakeBeforeSpawn);
    EXPECT_EQ(reader->count, 13);
    EXPECT_EQ(reader->name, "Kael");
    EXPECT_EQ(reader->where, (Vector3{1, 2, 0}));
  }

  LogCapture log;
  server.SendInstantiate(joined, {"Test/Object", joined, {1000}, {}, 0, data});  // id in use
  server.SendInstantiate(joined, {"No/Template", joined, {1002}, {}, 0, data});
  server.SendInstantiate(joined,
                         {"Test/Object", joined, {1003, 1004}, {}, 0, data});  // 2 ids, 1 view
  // Only the first of three values. The object is still built and keeps its view; the reader alone
  // reports the failure.
  server.SendInstantiate(joined, {"Test/Object", joined, {1005}, {}, 0, {int32_t(1)}});
  server.SendDestroy(joined, 1001);
  ASSERT_TRUE(Pump([&] { return net.FindView(1001) == nullptr && net.FindView(1005); }));
  // An id count that does not fit leaves no view behind, not even for the first id.
  EXPECT_FALSE(net.FindView(1003));
  EXPECT_FALSE(net.FindView(1005)->GetComponent<SpawnReader>()->ok);
  EXPECT_TRUE(log.Contains("view id 1000 is in use"));
  EXPECT_TRUE(log.Contains("no template 'No/Template'"));
  EXPECT_TRUE(log.Contains("2 view ids for 1 views"));
  // Values count from 0, so 1 is the missing name.
  EXPECT_TRUE(log.Contains("value 1 should be string but is"));
}

TEST_F(NetClient, OwnedViewsSendStateAtTheSendRateUntilTheObservedComponentGoes) {
  Connect();
  NetworkView* view = nullptr;
  Sampler* sampler = nullptr;
  // A fatal assertion inside Spawn leaves only Spawn; without this wrapper the test would go on
  // with null pointers.
  ASSERT_NO_FATAL_FAILURE(Spawn(joined, view, sampler));
  view->transform()->SetPosition({3, 4, 0});

  net.SetSendRate(10);
  // Drops the samples sent while the object was being spawned, before the new rate.
  states.clear();
  nettest::PumpFrames(server, {&world}, 60);  // one second of frames
  Barrier(view);
  // Ten a second over one second gives about ten samples; one more or less depends on where the
  // first send falls.
  ASSERT_GE(states.size(), 9u);
  EXPECT_LE(states.size(), 11u);
  for (size_t i = 1; i < states.size(); ++i) EXPECT_GT(states[i].sequence, states[i - 1].sequence);
  EXPECT_EQ(states.back().viewId, 1000);
  EXPECT_EQ(states.back().values.front(), NetValue(Vector3{3, 4, 0}));

  // Only the observed component goes. The view stays, so the barriers below still work.
  world.Destroy(sampler);
  // These frames carry out the destruction, and the barrier collects what was already under way
  // before the count is taken.
  nettest::PumpFrames(server, {&world}, 2);
  Barrier(view);
  size_t after = states.size();
  nettest::PumpFrames(server, {&world}, 60);
  Barrier(view);
  EXPECT_EQ(states.size(), after);
}

TEST_F(NetClient, CopiesReadStateSamplesInOrder) {
  Connect();
  NetworkView* view = nullptr;
  Sampler* sampler = nullptr;
  // Owned by another player, so this client reads samples instead of sending them.
  ASSERT_NO_FATAL_FAILURE(Spawn(joined + 1, view, sampler));

  auto sample = [&](uint32_t seq, double at, float x) {
    server.SendState(joined, wire::StateToClient{1000, seq, at, {Vector3{x, 0, 0}, int32_t(0)}});
    // Sends the sample now instead of letting it wait for others.
    server.Flush();
  };
  sample(1, 1.0, 1);
  ASSERT_TRUE(Pump([&] { return sampler->read.size() == 1; }));
  sample(3, 3.0, 3);
  // Sample 3 must have been read before 2 is sent, or 2 would not be out of date.
  ASSERT_TRUE(Pump([&] { return sampler->read.size() == 2; }));
  sample(2, 2.0, 2);  // older than the last one read: dropped
  sample(4, 4.0, 4);
  ASSERT_TRUE(Pump([&] { return sampler->read.size() >= 3; }));
  // Four were sent. The stamps are the server's times passed through, and show that 2 is the one
  // left out.
  EXPECT_EQ(sampler->read.size(), 3u);
  EXPECT_EQ(sampler->stamps, (std::vector<double>{1.0, 3.0, 4.0}));
  EXPECT_EQ(sampler->read.back(), (Vector3{4, 0, 0}));
}

// Samples held back by the server leave together, in one datagram, at the next tick; a call
// queued meanwhile does not wait for them.
TEST_F(NetClient, HeldBackSamplesLeaveTogetherAndCallsAtOnce) {
  Connect();
  NetworkView* view = nullptr;
  Sampler* sampler = nullptr;
  ASSERT_NO_FATAL_FAILURE(Spawn(joined + 1, view, sampler));
  int calls = 0;
  view->RegisterRpc("Ping", [&] { ++calls; });
  NetServer::Limits limits;
  // Long enough for the call to arrive clearly ahead of the samples.
  limits.stateFlushSeconds = 0.3;
  server.SetLimits(limits);
  server.Poll(0);  // the tick starts
  for (uint32_t seq = 1; seq <= 4; ++seq)
    server.SendState(joined, wire::StateToClient{1000, seq, 1.0, {Vector3{}, int32_t(0)}});
  server.SendCall(joined, 1000, "Ping", {}, 0);
  ASSERT_TRUE(Pump([&] { return calls == 1; }));
  // The call was queued after all four samples and still came first.
  EXPECT_TRUE(sampler->read.empty());
  ASSERT_TRUE(Pump([&] { return !sampler->read.empty(); }));
  EXPECT_EQ(sampler->read.size(), 4u);  // all in the same frame: they came together
}

// Players behind one address who connect at once all get in: those past the server's limit of
// connections on their way in are told that it is busy and try again, instead of waiting for
// their attempt to time out.
TEST_F(NetClient, ABurstOfConnectionsFromOneAddressAllGetIn) {
  NetServer::Limits limits;
  limits.pendingPerAddress = 2;
  server.SetLimits(limits);
  constexpr int kPlayers = 6;
  std::vector<std::unique_ptr<World>> worlds;
  int connections = 0, failures = 0;
  for (int i = 0; i < kPlayers; ++i) {
    // Each player needs a World of its own, as the network service belongs to its world.
    worlds.push_back(std::make_unique<World>());
    auto& n = worlds.back()->Service<NetworkService>();
    n.SetTimeout(1000);
    n.SetCallbacks({[&] { ++connections; }, [&](int) { ++failures; }, [](int) {}});
    // All attempts start before the server is polled for the first time, so six meet a limit of
    // two.
    ASSERT_TRUE(n.Connect("127.0.0.1", server.port(), "", {std::string("v1")}));
  }
  // Real time bounds the loop, so a player who never gets an answer makes the test fail rather
  // than hang.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (connections + failures < kPlayers && std::chrono::steady_clock::now() < limit) {
    server.Poll(0);
    for (auto& w : worlds) w->Step(nettest::kFrame);
  }
  EXPECT_EQ(connections, kPlayers);
  // Being told to try again is handled inside the service and must not show up as a failure.
  EXPECT_EQ(failures, 0);
}

// Raw ENet on the other end, sending bytes that are not messages.
TEST_F(NetClient, MalformedPacketsAreLoggedAndDropped) {
  LogCapture log;
  auto garbage = [](ENetPeer* peer) {
    const uint8_t junk[] = {'G', 'N', wire::kVersion, 4, 0xFF, 0xFF};
    // ENet copies the bytes into the packet, so the local array may go out of scope at once.
    enet_peer_send(peer, 0, enet_packet_create(junk, sizeof junk, ENET_PACKET_FLAG_RELIABLE));
  };

  // A client that sends junk before any login does not disturb the server.
  ENetHost* raw = enet_host_create(nullptr, 1, wire::kChannelCount, 0, 0);
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = server.port();
  ENetPeer* rawPeer = enet_host_connect(raw, &address, wire::kChannelCount, 0);
  ENetEvent ev;
  bool up = false;
  ASSERT_TRUE(Pump([&] {
    // The pump drives only the server and the world, so this host is serviced here; without it the
    // handshake would never finish.
    if (enet_host_service(raw, &ev, 0) > 0 && ev.type == ENET_EVENT_TYPE_CONNECT) {
      garbage(rawPeer);
      // Sends the queued packet without waiting for another service call.
      enet_host_flush(raw);
      up = true;
    }
    return up && log.Contains("server: a malformed message from 127.0.0.1");
  }));
  enet_peer_disconnect_now(rawPeer, 0);
  enet_host_destroy(raw);
  // A normal login still works after the junk.
  Connect();

  // A server that answers the login with junk first, then the real answer.
  ENetAddress any{};
  enet_address_set_host(&any, "127.0.0.1");
  ENetHost* fake = enet_host_create(&any, 2, wire::kChannelCount, 0, 0);
  ENetAddress bound{};
  // The address was bound with port 0, so the chosen port has to be read back from the socket.
  enet_socket_get_address(fake->socket, &bound);
  World other;
  NetworkService& client = other.Service<NetworkService>();
  bool connectedToFake = false;
  client.SetCallbacks({[&] { connectedToFake = true; }, {}, {}});
  ASSERT_TRUE(client.Connect("127.0.0.1", bound.port, "", {}));
  ASSERT_TRUE(nettest::PumpUntil(server, {&other}, [&] {
    while (enet_host_service(fake, &ev, 0) > 0)
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        // A received packet belongs to the receiver, who has to free it.
        enet_packet_destroy(ev.packet);
        garbage(ev.peer);
        std::vector<uint8_t> welcome;
        // Follows the junk on the same reliable channel, so it arrives second. The client must
        // drop the first message and still accept this one, taking 5 as its player id.
        wire::Encode(wire::Welcome{5, 1.0}, welcome);
        enet_peer_send(
            ev.peer, 0,
            enet_packet_create(welcome.data(), welcome.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(fake);
      }
    return connectedToFake;
  }));
  EXPECT_EQ(client.playerId(), 5);
  EXPECT_TRUE(log.Contains("malformed message from the server dropped"));
  client.Disconnect();
  // Gives the client a step to carry out the disconnect while the other end still exists.
  other.Step(nettest::kFrame);
  enet_host_destroy(fake);
}

TEST_F(NetClient, NetworkClockFollowsTheServer) {
  // The clock reads zero until there is a server to follow.
  EXPECT_EQ(net.time(), 0);
  Connect();
  // Right after the login, before any clock ping.
  EXPECT_NEAR(net.time(), server.Time(), 0.1);
  double last = 0;
  // A few seconds of frames: pings go out every second of world time.
  for (int i = 0; i < 5; ++i) {
    nettest::PumpFrames(server, {&world}, 60);
    double t = net.time();
    // Corrections from the pings must not turn the clock back.
    EXPECT_GE(t, last);
    last = t;
    // Generous: the clock and the server agree far better than this on loopback.
    EXPECT_NEAR(t, server.Time(), 0.25);
  }
  // Stays above zero only if a ping was answered and measured.
  EXPECT_GT(net.roundTrip(), 0);
}

}  // namespace
}  // namespace engine
