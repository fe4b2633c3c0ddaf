// Costs of the game networking layer over loopback:
// - a call's round trip through the server stand-in against a bare ENet echo of a packet of
//   the same size (the difference is what our layer adds);
// - the bytes one fighter's state synchronisation puts on the wire per second;
// - the traffic of a room of N clients, each with a fighter, against the bare payload of the
//   state samples, and the server's time per client;
// - encoding plus decoding one fighter call.

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/net/NetworkService.h"
#include "engine/net/NetworkView.h"
#include "engine/net/Wire.h"
#include "tools/gameserver/GameServer.h"

namespace {

using namespace engine;
using gameserver::GameServer;

NetValues Login(int player) {
  const std::string n = std::to_string(player);
  return {std::string("1.0"), std::string("ana") + n, std::string("TAG"),
          int32_t(2),         std::string("clan"),    std::string("c1"),
          int32_t(0),         std::string("uid") + n, int32_t(0)};
}

// A connected client world with the lobby channel that receives the echo.
struct EchoClient {
  explicit EchoClient(GameServer& server, int player = 0) {
    view = world.CreateObject("MenuServer")->AddComponent<NetworkView>(gameserver::kMenuServerView);
    view->RegisterRpc<std::string>("Echo", [this](const std::string&) { ++echoes; });
    net.Connect("127.0.0.1", server.port(), "", Login(player));
    while (!net.isConnected() && net.state() != NetworkService::State::Disconnected) {
      server.Poll(1);
      net.Poll();
    }
  }
  World world;
  NetworkService& net = world.Service<NetworkService>();
  NetworkView* view = nullptr;
  int echoes = 0;
};

// A call's round trip: the client sends "Echo"(payload) on its lobby channel, the server's
// handler sends it back, the client dispatches it to its handler.
void BM_CallRoundTripThroughServer(benchmark::State& state) {
  log::SetQuiet(true);
  GameServer server;
  server.Start();
  server.OnCall(gameserver::kMenuServerView, "Echo", {NetType::String},
                [&](int sender, const NetValues& args) {
                  server.CallOnClient(sender, gameserver::kMenuServerView, "Echo", args);
                  server.net().Flush();
                });
  EchoClient client(server);
  if (!client.net.isConnected()) return state.SkipWithError("no connection");
  std::string payload(size_t(state.range(0)), 'x');
  std::vector<uint8_t> encoded;
  wire::Encode(wire::CallToServer{gameserver::kMenuServerView, "Echo", {payload}}, encoded);
  for (auto _ : state) {
    int before = client.echoes;
    client.view->RPC("Echo", payload);
    client.net.Flush();
    while (client.echoes == before) {
      server.Poll(0);
      client.net.Poll();
    }
  }
  state.counters["message_bytes"] = double(encoded.size());
}
BENCHMARK(BM_CallRoundTripThroughServer)->Arg(16)->Arg(256)->Arg(1024)->UseRealTime();

// The same round trip in bare ENet: a packet of the size of the encoded call goes to a host
// that sends it straight back.
void BM_BareEnetRoundTrip(benchmark::State& state) {
  enet_initialize();
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = 0;
  ENetHost* server = enet_host_create(&address, 4, 3, 0, 0);
  ENetAddress bound{};
  enet_socket_get_address(server->socket, &bound);
  ENetHost* client = enet_host_create(nullptr, 1, 3, 0, 0);
  ENetPeer* peer = enet_host_connect(client, &bound, 3, 0);
  ENetEvent ev;
  bool up = false;
  while (!up) {
    enet_host_service(server, &ev, 1);
    if (enet_host_service(client, &ev, 1) > 0 && ev.type == ENET_EVENT_TYPE_CONNECT) up = true;
  }
  std::string payload(size_t(state.range(0)), 'x');
  std::vector<uint8_t> encoded;
  wire::Encode(wire::CallToServer{gameserver::kMenuServerView, "Echo", {payload}}, encoded);
  for (auto _ : state) {
    enet_peer_send(peer, 0,
                   enet_packet_create(encoded.data(), encoded.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(client);
    bool back = false;
    while (!back) {
      while (enet_host_service(server, &ev, 0) > 0)
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
          enet_peer_send(ev.peer, 0,
                         enet_packet_create(ev.packet->data, ev.packet->dataLength,
                                            ENET_PACKET_FLAG_RELIABLE));
          enet_packet_destroy(ev.packet);
          enet_host_flush(server);
        }
      while (enet_host_service(client, &ev, 0) > 0)
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
          enet_packet_destroy(ev.packet);
          back = true;
        }
    }
  }
  enet_peer_disconnect_now(peer, 0);
  enet_host_destroy(client);
  enet_host_destroy(server);
  state.counters["message_bytes"] = double(encoded.size());
}
BENCHMARK(BM_BareEnetRoundTrip)->Arg(16)->Arg(256)->Arg(1024)->UseRealTime();

// The fighter's synchronised state: its position and last displacement.
class FighterSync : public Component, public NetworkObserved {
 public:
  void OnSerializeNetworkView(NetworkStream& stream, const MessageInfo&) override {
    Vector3 pos = transform()->position(), vel{0.1f, 0, 0};
    stream.Serialize(pos);
    stream.Serialize(vel);
  }
};

// Ten seconds of frames at 60 per second with one fighter owned by client A and copied on
// client B: what A sends and what the server sends B, per second.
void BM_StateSyncWireBytesPerFighterSecond(benchmark::State& state) {
  log::SetQuiet(true);
  GameServer server;
  server.Start();
  auto a = std::make_unique<EchoClient>(server, 1);
  auto b = std::make_unique<EchoClient>(server, 2);
  for (EchoClient* c : {a.get(), b.get()}) {
    c->net.SetSendRate(float(state.range(0)));
    c->world.templates().Register("Fighter", [](World& w) {
      GameObject* o = w.CreateObject("fighter");
      o->AddComponent<NetworkView>();
      o->AddComponent<FighterSync>();
      return o;
    });
  }
  gameserver::Spawn spawn;
  spawn.owner = a->net.playerId();
  spawn.ownerTemplate = spawn.remoteTemplate = "Fighter";
  server.Instantiate(spawn);
  while (!a->net.FindView(gameserver::kFirstInstantiatedView) ||
         !b->net.FindView(gameserver::kFirstInstantiatedView)) {
    server.Poll(1);
    a->world.Step(1.f / 60);
    b->world.Step(1.f / 60);
  }
  NetworkView* view = a->net.FindView(gameserver::kFirstInstantiatedView);
  view->Observe(view->GetComponent<FighterSync>());
  const double seconds = 10;
  double upBytes = 0, upPackets = 0, downBytes = 0, downPackets = 0;
  for (auto _ : state) {
    uint64_t ab = a->net.bytesSent(), ap = a->net.packetsSent();
    uint64_t sb = server.net().bytesSent(), sp = server.net().packetsSent();
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      view->transform()->SetPosition({frame * 0.01f, 0, 0});
      a->world.Step(1.f / 60);
      server.Poll(0);
      b->world.Step(1.f / 60);
    }
    server.Poll(0);
    upBytes = double(a->net.bytesSent() - ab) / seconds;
    upPackets = double(a->net.packetsSent() - ap) / seconds;
    downBytes = double(server.net().bytesSent() - sb) / seconds;
    downPackets = double(server.net().packetsSent() - sp) / seconds;
  }
  state.counters["up_enet_bytes_per_s"] = upBytes;
  state.counters["up_udp_ip_bytes_per_s"] = upBytes + 28 * upPackets;
  state.counters["up_packets_per_s"] = upPackets;
  state.counters["down_enet_bytes_per_s"] = downBytes;
  state.counters["down_udp_ip_bytes_per_s"] = downBytes + 28 * downPackets;
}
BENCHMARK(BM_StateSyncWireBytesPerFighterSecond)
    ->Arg(15)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A room of N clients, each owning a fighter that every other one copies, run for three seconds
// of real time at 60 frames a second. Each client sends its samples at its own moments, as
// separate players do, and the server is polled after each client's frame (one arrival at a
// time), paced as the stand-in program paces it. Reported per client and second: bytes
// (ENet's, and with UDP and IP headers) and datagrams, up and down; what the down stream
// carries per remote fighter's sample against the sample's payload (two vectors, 24 bytes),
// the bare cost of the state; and the server's polling time per client.
void BM_RoomTraffic(benchmark::State& state) {
  log::SetQuiet(true);
  const int n = int(state.range(0));
  constexpr double kPayload = 24;
  gameserver::GameServerOptions options;
  options.limits.stateFlushSeconds = gameserver::kStateFlushSeconds;
  GameServer server(options);
  server.Start();
  std::vector<std::unique_ptr<EchoClient>> clients;
  for (int i = 0; i < n; ++i) {
    clients.push_back(std::make_unique<EchoClient>(server, i + 1));
    if (!clients.back()->net.isConnected()) return state.SkipWithError("no connection");
    clients.back()->world.templates().Register("Fighter", [](World& w) {
      GameObject* o = w.CreateObject("fighter");
      o->AddComponent<NetworkView>();
      o->AddComponent<FighterSync>();
      return o;
    });
  }
  std::vector<int> firstViews;
  for (auto& c : clients) {
    gameserver::Spawn spawn;
    spawn.owner = c->net.playerId();
    spawn.ownerTemplate = spawn.remoteTemplate = "Fighter";
    firstViews.push_back(server.Instantiate(spawn));
  }
  auto everyoneHasEveryone = [&] {
    for (auto& c : clients)
      for (int id : firstViews)
        if (!c->net.FindView(id)) return false;
    return true;
  };
  for (int frame = 0; frame < 600 && !everyoneHasEveryone(); ++frame) {
    server.Poll(1);
    for (auto& c : clients) c->world.Step(1.f / 60);
  }
  if (!everyoneHasEveryone()) return state.SkipWithError("the fighters did not spawn everywhere");
  std::vector<NetworkView*> own;
  for (size_t i = 0; i < clients.size(); ++i) {
    NetworkView* view = clients[i]->net.FindView(firstViews[i]);
    view->Observe(view->GetComponent<FighterSync>());
    own.push_back(view);
    // Its send period starts at its own moment.
    clients[i]->world.Step(float(i) / float(n) / clients[i]->net.sendRate());
  }
  using Clock = std::chrono::steady_clock;
  const double seconds = 3;
  double up = 0, upPackets = 0, down = 0, downPackets = 0, serverSeconds = 0;
  for (auto _ : state) {
    uint64_t clientBytes = 0, clientPackets = 0;
    for (auto& c : clients)
      clientBytes += c->net.bytesSent(), clientPackets += c->net.packetsSent();
    const uint64_t serverBytes = server.net().bytesSent();
    const uint64_t serverPackets = server.net().packetsSent();
    Clock::duration polling{};
    auto next = Clock::now();
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      for (size_t i = 0; i < clients.size(); ++i) {
        own[i]->transform()->SetPosition({float(frame) * 0.01f, float(i), 0});
        clients[i]->world.Step(1.f / 60);
        const auto start = Clock::now();
        server.Poll(0);
        polling += Clock::now() - start;
      }
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    uint64_t clientBytesAfter = 0, clientPacketsAfter = 0;
    for (auto& c : clients)
      clientBytesAfter += c->net.bytesSent(), clientPacketsAfter += c->net.packetsSent();
    up = double(clientBytesAfter - clientBytes) / n / seconds;
    upPackets = double(clientPacketsAfter - clientPackets) / n / seconds;
    down = double(server.net().bytesSent() - serverBytes) / n / seconds;
    downPackets = double(server.net().packetsSent() - serverPackets) / n / seconds;
    serverSeconds = std::chrono::duration<double>(polling).count();
  }
  const double samples = clients[0]->net.sendRate() * (n - 1);  // remote samples a client gets
  state.counters["up_B/s"] = up;
  state.counters["up_udp_B/s"] = up + 28 * upPackets;
  state.counters["up_datagrams/s"] = upPackets;
  state.counters["down_B/s"] = down;
  state.counters["down_udp_B/s"] = down + 28 * downPackets;
  state.counters["down_datagrams/s"] = downPackets;
  state.counters["down_per_payload"] = n > 1 ? down / (samples * kPayload) : 0;
  state.counters["down_udp_per_payload"] =
      n > 1 ? (down + 28 * downPackets) / (samples * kPayload) : 0;
  state.counters["server_us_per_client_s"] = serverSeconds * 1e6 / n / seconds;
}
BENCHMARK(BM_RoomTraffic)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Encoding a fighter call on the client and decoding it on the server.
void BM_FighterCallEncodeDecode(benchmark::State& state) {
  wire::CallToServer call{1000, "EnableMelee", {true, std::string("combo_attack_3")}};
  std::vector<uint8_t> bytes;
  std::string error;
  for (auto _ : state) {
    wire::Encode(call, bytes);
    auto decoded = wire::DecodeClientMessage(bytes, error);
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["message_bytes"] = double(bytes.size());
}
BENCHMARK(BM_FighterCallEncodeDecode);

}  // namespace

BENCHMARK_MAIN();
