#include "engine/net/NetServer.h"

#include <enet/enet.h>

#include "engine/core/Log.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/NetworkService.h"

namespace engine {
namespace {

// The player id of a peer lives in its data pointer; 0 is a connection not yet accepted, and
// kRefused one whose login was refused and which is being closed.
constexpr int kRefused = -1;
int PlayerOf(ENetPeer* peer) {
  return int(reinterpret_cast<intptr_t>(peer->data));
}
void SetPlayer(ENetPeer* peer, int id) {
  peer->data = reinterpret_cast<void*>(intptr_t(id));
}

}  // namespace

NetServer::NetServer() : start_(SteadySeconds()) {}

NetServer::~NetServer() {
  Stop();
}

bool NetServer::Start(uint16_t port, size_t maxConnections) {
  Stop();
  if (!net_detail::EnsureEnet()) return false;
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = port;
  host_ = enet_host_create(&address, maxConnections, wire::kChannelCount, 0, 0);
  if (!host_) {
    log::Error(log::Cat("server: cannot listen on port ", port));
    return false;
  }
  // ENet refuses anything longer than a message may be before it reassembles it.
  host_->maximumPacketSize = wire::kMaxMessageBytes;
  host_->maximumWaitingData = 4 * wire::kMaxMessageBytes;
  ENetAddress bound{};
  if (enet_socket_get_address(host_->socket, &bound) == 0) port_ = bound.port;
  start_ = SteadySeconds();
  return true;
}

void NetServer::Stop() {
  if (!host_) return;
  for (auto& [id, peer] : players_) enet_peer_disconnect_now(peer, wire::kDisconnectClosed);
  players_.clear();
  enet_host_destroy(host_);
  host_ = nullptr;
  port_ = 0;
}

double NetServer::Time() const {
  return SteadySeconds() - start_;
}

void NetServer::Poll(uint32_t waitMs) {
  if (!host_) return;
  ENetEvent ev;
  int got;
  uint32_t wait = waitMs;
  while (host_ && (got = enet_host_service(host_, &ev, wait)) != 0) {
    wait = 0;
    if (got < 0) {
      log::Warning("server: ENet reported a socket error");
      break;
    }
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT:
        SetPlayer(ev.peer, 0);
        enet_peer_timeout(ev.peer, 0, 5000, 5000);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        Forget(ev.peer, true);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        Receive(ev.peer, ev.packet->data, ev.packet->dataLength);
        enet_packet_destroy(ev.packet);
        break;
      default:
        break;
    }
  }
  Flush();
}

void NetServer::Flush() {
  if (host_) enet_host_flush(host_);
}

void NetServer::Forget(ENetPeer* peer, bool notify) {
  int id = PlayerOf(peer);
  SetPlayer(peer, 0);
  if (id <= 0 || players_.erase(id) == 0) return;
  if (notify && callbacks_.left) callbacks_.left(id);
}

void NetServer::Receive(ENetPeer* peer, const uint8_t* data, size_t size) {
  std::string error;
  auto message = wire::DecodeClientMessage({data, size}, error);
  int player = PlayerOf(peer);
  if (player == kRefused) return;
  if (!message) {
    log::Warning(log::Cat("server: malformed message from player ", player, " dropped: ", error));
    return;
  }
  if (auto* login = std::get_if<wire::Login>(&*message)) {
    if (player != 0) {
      log::Warning(log::Cat("server: player ", player, " logged in twice; ignored"));
      return;
    }
    int refusal = callbacks_.login ? callbacks_.login(login->password, login->values) : 0;
    if (refusal != 0) {
      log::Info(log::Cat("server: login refused with code ", refusal));
      SetPlayer(peer, kRefused);
      enet_peer_disconnect(peer, wire::kRefusalBase + uint32_t(refusal));
      return;
    }
    int id = nextPlayer_++;
    SetPlayer(peer, id);
    players_[id] = peer;
    wire::Encode(wire::Welcome{id, Time()}, scratch_);
    SendTo(id, scratch_, wire::kReliableChannel, true);
    if (callbacks_.joined) callbacks_.joined(id, login->values);
    return;
  }
  if (player == 0) {
    log::Warning("server: a message before the login; dropped");
    return;
  }
  std::visit(
      [&](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, wire::CallToServer>) {
          if (callbacks_.call) callbacks_.call(player, m);
        } else if constexpr (std::is_same_v<T, wire::StateToServer>) {
          if (callbacks_.state) callbacks_.state(player, m);
        } else if constexpr (std::is_same_v<T, wire::Ping>) {
          if (wire::Encode(wire::Pong{m.clientTime, Time()}, scratch_))
            SendTo(player, scratch_, wire::kClockChannel, false);
        }
      },
      *message);
}

bool NetServer::SendTo(int player, const std::vector<uint8_t>& bytes, uint8_t channel,
                       bool reliable) {
  auto it = players_.find(player);
  if (it == players_.end()) return false;
  ENetPacket* packet =
      enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return false;
  if (enet_peer_send(it->second, channel, packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

bool NetServer::SendCall(int player, int viewId, std::string name, NetValues args, int sender) {
  std::string error;
  wire::CallToClient m{viewId, std::move(name), Time(), sender, std::move(args)};
  if (!wire::Encode(m, scratch_, &error)) {
    log::Error(log::Cat("server: call '", m.name, "' cannot be sent: ", error));
    return false;
  }
  return SendTo(player, scratch_, wire::kReliableChannel, true);
}

bool NetServer::SendInstantiate(int player, const wire::Instantiate& message) {
  std::string error;
  if (!wire::Encode(message, scratch_, &error)) {
    log::Error(log::Cat("server: instantiation cannot be sent: ", error));
    return false;
  }
  return SendTo(player, scratch_, wire::kReliableChannel, true);
}

bool NetServer::SendDestroy(int player, int viewId) {
  if (!wire::Encode(wire::Destroy{viewId}, scratch_)) return false;
  return SendTo(player, scratch_, wire::kReliableChannel, true);
}

bool NetServer::SendState(int player, const wire::StateToClient& message) {
  std::string error;
  if (!wire::Encode(message, scratch_, &error)) {
    log::Error(log::Cat("server: state sample cannot be sent: ", error));
    return false;
  }
  return SendTo(player, scratch_, wire::kStateChannel, false);
}

void NetServer::Disconnect(int player, uint32_t reason) {
  auto it = players_.find(player);
  if (it == players_.end()) return;
  ENetPeer* peer = it->second;
  enet_peer_disconnect_later(peer, reason);
  Forget(peer, true);
}

void NetServer::Drop(int player) {
  auto it = players_.find(player);
  if (it == players_.end()) return;
  ENetPeer* peer = it->second;
  Forget(peer, true);
  enet_peer_reset(peer);
}

std::vector<int> NetServer::Players() const {
  std::vector<int> out;
  for (auto& [id, peer] : players_) out.push_back(id);
  return out;
}

uint64_t NetServer::bytesSent() const {
  return host_ ? host_->totalSentData : 0;
}

uint64_t NetServer::packetsSent() const {
  return host_ ? host_->totalSentPackets : 0;
}

}  // namespace engine
