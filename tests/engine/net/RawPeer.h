#pragma once
// A peer that speaks the wire format by hand over a bare ENet host, as a hostile program
// would: it logs in, makes any call with any arguments, sends any state sample, and keeps what
// the server sends it (its id, the objects it is given, the calls it receives). Nothing it
// sends goes through the client's checks.

#include <enet/enet.h>

#include <string>
#include <vector>

#include "engine/net/Wire.h"

namespace nettest {

class RawPeer {
 public:
  explicit RawPeer(uint16_t serverPort) {
    host_ = enet_host_create(nullptr, 1, engine::wire::kChannelCount, 0, 0);
    ENetAddress server{};
    enet_address_set_host(&server, "127.0.0.1");
    server.port = serverPort;
    if (host_) peer_ = enet_host_connect(host_, &server, engine::wire::kChannelCount, 0);
  }
  ~RawPeer() {
    if (peer_) enet_peer_disconnect_now(peer_, engine::wire::kDisconnectClosed);
    if (host_) enet_host_destroy(host_);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  // Receives what has arrived; logs in once the connection stands.
  void Service() {
    ENetEvent ev;
    while (host_ && enet_host_service(host_, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) {
        connected = true;
        Send(engine::wire::Login{password, login}, engine::wire::kReliableChannel);
      } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        Receive({ev.packet->data, ev.packet->dataLength});
        enet_packet_destroy(ev.packet);
      } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
        connected = false;
      }
    }
  }

  void Call(int viewId, std::string name, engine::NetValues args = {}) {
    Send(engine::wire::CallToServer{viewId, std::move(name), std::move(args)},
         engine::wire::kReliableChannel);
  }
  void State(int viewId, engine::NetValues values) {
    Send(engine::wire::StateToServer{viewId, ++sequence_, std::move(values)},
         engine::wire::kStateChannel);
  }
  // The first view of the last object the server instantiated for this peer as its owner.
  int OwnView() const {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
      if (it->ownerId == playerId && !it->viewIds.empty()) return it->viewIds.front();
    return 0;
  }
  bool Got(const std::string& call) const {
    for (const auto& c : calls)
      if (c.name == call) return true;
    return false;
  }

  std::string password;
  engine::NetValues login;
  bool connected = false;
  int playerId = 0;
  std::vector<engine::wire::Instantiate> objects;
  std::vector<engine::wire::CallToClient> calls;

 private:
  template <class M>
  void Send(const M& message, uint8_t channel) {
    std::vector<uint8_t> bytes;
    if (!peer_ || !engine::wire::Encode(message, bytes)) return;
    const uint32_t flags =
        channel == engine::wire::kReliableChannel ? ENET_PACKET_FLAG_RELIABLE : 0;
    enet_peer_send(peer_, channel, enet_packet_create(bytes.data(), bytes.size(), flags));
    enet_host_flush(host_);
  }
  void Receive(std::span<const uint8_t> bytes) {
    std::string error;
    auto message = engine::wire::DecodeServerMessage(bytes, error);
    if (!message) return;
    if (auto* w = std::get_if<engine::wire::Welcome>(&*message)) playerId = w->playerId;
    if (auto* i = std::get_if<engine::wire::Instantiate>(&*message)) objects.push_back(*i);
    if (auto* c = std::get_if<engine::wire::CallToClient>(&*message)) calls.push_back(*c);
  }

  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  uint32_t sequence_ = 0;
};

}  // namespace nettest
