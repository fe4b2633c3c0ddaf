/*
 * Runs a loopback ENet host and takes each peer from connect through login to a numbered player.
 * Poll drives it: it sweeps out peers that overstay, passes events through Handle to Receive, and
 * flushes what the callbacks queued. A player exists both as an id in the peer's data pointer and
 * as an entry in players_, and Receive and Forget change the two together. Calls, instantiations
 * and destroys go straight to ENet through SendTo, while state samples wait in pendingStates_ for
 * SendPendingStates.
 */
#include "engine/net/NetServer.h"

#include <enet/enet.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/NetworkService.h"

namespace engine {
namespace {

// The player id of a peer lives in its data pointer; 0 is a connection not yet accepted, and
// kRefused one whose login was refused and which is being closed.
constexpr int kRefused = -1;
// The pointer holds the number itself and must not be dereferenced; going through intptr_t keeps
// the negative kRefused intact.
int PlayerOf(ENetPeer* peer) {
  return int(reinterpret_cast<intptr_t>(peer->data));
}
void SetPlayer(ENetPeer* peer, int id) {
  peer->data = reinterpret_cast<void*>(intptr_t(id));
}

// Errors one Poll goes on past: ENet reports an oversized datagram as an error, and a flood
// of them must not stall what else has arrived; a socket that keeps failing still ends it.
constexpr int kMaxErrorsPerPoll = 64;
constexpr double kSweepSeconds = 0.1;

std::string AddressOf(const ENetPeer* peer) {
  char ip[64] = "?";
  enet_address_get_host_ip(&peer->address, ip, sizeof ip);
  return std::string(ip);
}

// The range test relies on the numeric order of ENet's peer states. CONNECTING lies below it
// because only the side that starts a connection is in that state.
bool InHandshake(const ENetPeer* peer) {
  return peer->state >= ENET_PEER_STATE_ACKNOWLEDGING_CONNECT &&
         peer->state <= ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}
bool Leaving(const ENetPeer* peer) {
  return peer->state >= ENET_PEER_STATE_DISCONNECT_LATER &&
         peer->state <= ENET_PEER_STATE_ACKNOWLEDGING_DISCONNECT;
}

}  // namespace

NetServer::NetServer() : start_(SteadySeconds()) {}

NetServer::~NetServer() {
  Stop();
}

bool NetServer::Start(uint16_t port, size_t maxConnections) {
  // A second Start replaces the running host, and its players are disconnected first.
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
  // With port 0 the system picks the port, so the real one is read back from the socket for
  // port().
  if (enet_socket_get_address(host_->socket, &bound) == 0) port_ = bound.port;
  start_ = SteadySeconds();
  return true;
}

void NetServer::Stop() {
  // These packets have not been given to a peer yet, so ENet would not free them.
  for (PendingState& s : std::exchange(pendingStates_, {})) enet_packet_destroy(s.packet);
  if (!host_) return;
  // Destroying the host tells nobody, so each player is sent the reason first. The left callback
  // does not run for them.
  for (auto& [id, peer] : players_) enet_peer_disconnect_now(peer, wire::kDisconnectClosed);
  players_.clear();
  enet_host_destroy(host_);
  host_ = nullptr;
  waiting_.clear();
  port_ = 0;
}

double NetServer::Time() const {
  return SteadySeconds() - start_;
}

void NetServer::Poll(uint32_t waitMs) {
  if (!host_) return;
  Sweep();
  // ENet sends what is queued on every service call: one call reads what has arrived, the
  // events it read are then taken without sending, and the answers leave in one flush.
  ENetEvent ev;
  int errors = 0;
  if (!pendingStates_.empty()) {  // wake for the next tick of held-back samples
    // If the last flush was at 10.00 s, the interval is 0.05 s and it is now 10.03 s, a wait of
    // 100 ms is cut to about 20 ms. An overdue flush is clamped to 0, because a negative number
    // must not be converted to unsigned.
    const double left = lastStateFlush_ + limits_.stateFlushSeconds - Time();
    waitMs = std::min<uint32_t>(waitMs, uint32_t(std::max(0.0, left) * 1000));
  }
  int got = enet_host_service(host_, &ev, waitMs);
  // A callback may call Stop, which clears host_, so it is checked again before every use in the
  // loop.
  while (host_ && got != 0) {
    if (got < 0) {
      warnings_.Warn("the socket", "unreadable",
                     "server: a datagram could not be read (larger than a packet may be, or a "
                     "socket error); dropped",
                     Time());
      if (++errors >= kMaxErrorsPerPoll) break;
      // Asks the socket again without waiting, so that datagrams queued behind the bad one are
      // still read.
      got = enet_host_service(host_, &ev, 0);
      continue;
    }
    // A long run of events can keep this loop busy, so the time limits are also enforced from
    // inside it.
    if (Time() - lastSweep_ >= kSweepSeconds) Sweep();
    Handle(ev);
    if (host_) got = enet_host_check_events(host_, &ev);
  }
  if (host_) warnings_.Flush(Time());
  // Comes after the events are handled, so samples relayed by this poll's callbacks can leave in
  // the flush below.
  if (Time() - lastStateFlush_ >= limits_.stateFlushSeconds) SendPendingStates();
  Flush();
}

void NetServer::SendPendingStates() {
  lastStateFlush_ = Time();
  for (PendingState& s : std::exchange(pendingStates_, {})) {
    // Players are looked up by id only now, since one may have left after the sample was queued
    // and its peer slot may belong to someone else.
    for (int player : s.players)
      if (auto it = players_.find(player); it != players_.end())
        enet_peer_send(it->second, wire::kStateChannel, s.packet);
    // Each successful send raises the count. Zero means that no peer took the packet, so it is
    // still ours to free; otherwise ENet frees it.
    if (s.packet->referenceCount == 0) enet_packet_destroy(s.packet);
  }
}

void NetServer::Handle(const ENetEvent& ev) {
  switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT:
      // ENet reuses peer slots without clearing the data pointer, so an id left by an earlier
      // connection must be wiped.
      SetPlayer(ev.peer, 0);
      // Minimum and maximum are equal, so a peer is given up after 5 seconds of unacknowledged
      // reliable data.
      enet_peer_timeout(ev.peer, 0, 5000, 5000);
      waiting_[ev.peer] = Time();  // the login's time starts
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      waiting_.erase(ev.peer);
      Forget(ev.peer, true);
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      Receive(ev.peer, ev.packet->data, ev.packet->dataLength);
      // ENet hands a received packet over to the application, and Receive is done with the bytes
      // when it returns.
      enet_packet_destroy(ev.packet);
      break;
    default:
      break;
  }
}

// Walks ENet's own slots instead of waiting_, because a peer still in its handshake has raised no
// event yet and is first noticed here.
void NetServer::Sweep() {
  const double now = Time();
  lastSweep_ = now;
  std::unordered_map<uint32_t, int> perAddress;
  for (size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer* peer = &host_->peers[i];
    const bool handshake = InHandshake(peer);
    const bool noLogin = peer->state == ENET_PEER_STATE_CONNECTED && PlayerOf(peer) == 0;
    if (!handshake && !noLogin && !Leaving(peer)) {
      // The slot is empty or logged in. Dropping its entry gives the slot's next user a fresh
      // clock.
      waiting_.erase(peer);
      continue;
    }
    // Keeps the earlier time if there is one, so repeated sweeps do not extend a peer's limit.
    auto since = waiting_.try_emplace(peer, now).first->second;
    const char* why = nullptr;
    bool busy = false;
    // Leaving peers are tested first and so do not count towards their address's share.
    if (Leaving(peer)) {
      if (PlayerOf(peer) <= 0 && now - since >= limits_.handshakeSeconds)
        why = "did not finish leaving";
    } else if (++perAddress[peer->address.host] > limits_.pendingPerAddress) {
      // With a limit of 4, the fifth pending peer of an address is dropped. Counting follows slot
      // order, so that need not be the latest arrival.
      why = "is one connection too many from its address without a login; told to try again";
      busy = true;
    } else if (handshake && now - since >= limits_.handshakeSeconds) {
      why = "did not finish connecting";
    } else if (noLogin && now - since >= limits_.loginSeconds) {
      why = "sent no login in time";
    }
    if (!why) continue;
    std::string address = AddressOf(peer);
    warnings_.Warn("address " + address, why,
                   log::Cat("server: a peer at ", address, " ", why, "; dropped"), now);
    // The calls below raise no disconnect event for this side, so the entry has to be removed
    // here.
    waiting_.erase(peer);
    if (busy)  // the client hears it at once and tries again, instead of waiting for a time-out
      enet_peer_disconnect_now(peer, wire::kDisconnectBusy);
    else if (noLogin)
      enet_peer_disconnect_now(peer, wire::kDisconnectClosed);
    else
      enet_peer_reset(peer);
  }
}

void NetServer::Warn(int player, std::string_view kind, std::string_view message) {
  warnings_.Warn("player " + std::to_string(player), kind, message, Time());
}

void NetServer::WarnAbout(ENetPeer* peer, std::string_view kind, std::string_view message) {
  int player = PlayerOf(peer);
  // Anyone without a valid id, refused peers included, is summed up under the address instead.
  if (player > 0) return Warn(player, kind, message);
  warnings_.Warn("address " + AddressOf(peer), kind, message, Time());
}

void NetServer::Flush() {
  if (host_) enet_host_flush(host_);
}

void NetServer::Forget(ENetPeer* peer, bool notify) {
  int id = PlayerOf(peer);
  // Clearing the id first makes a second call harmless: after Disconnect, ENet's later disconnect
  // event finds 0 here and left is not run again.
  SetPlayer(peer, 0);
  if (id <= 0 || players_.erase(id) == 0) return;
  if (notify && callbacks_.left) callbacks_.left(id);
}

void NetServer::Receive(ENetPeer* peer, const uint8_t* data, size_t size) {
  std::string error;
  auto message = wire::DecodeClientMessage({data, size}, error);
  int player = PlayerOf(peer);
  // A refused peer may still have messages under way until the disconnect completes; they are
  // dropped without a warning.
  if (player == kRefused) return;
  if (!message) {
    WarnAbout(peer, "malformed",
              log::Cat("server: a malformed message from ",
                       player > 0 ? "player " + std::to_string(player) : AddressOf(peer),
                       " was dropped: ", error));
    return;
  }
  if (auto* login = std::get_if<wire::Login>(&*message)) {
    if (player != 0) {
      Warn(player, "login", log::Cat("server: player ", player, " logged in twice; ignored"));
      return;
    }
    // The login has been answered either way. If it is refused, the next sweep starts a new clock
    // for leaving.
    waiting_.erase(peer);
    // Without a login callback every login is accepted.
    int refusal = callbacks_.login ? callbacks_.login(login->password, login->values) : 0;
    if (refusal != 0) {
      log::Info(log::Cat("server: login refused with code ", refusal));
      // Must be set before the peer lingers in its disconnect, or its next login would be treated
      // as a first one.
      SetPlayer(peer, kRefused);
      // A refusal code of 3 travels as kRefusalBase + 3, which keeps it apart from the plain
      // disconnect reasons.
      enet_peer_disconnect(peer, wire::kRefusalBase + uint32_t(refusal));
      return;
    }
    // Ids only count up and Stop does not reset them, so a stale id cannot reach a newer player.
    int id = nextPlayer_++;
    SetPlayer(peer, id);
    // SendTo finds the peer through this map, so the entry must exist before the welcome is sent.
    // The welcome in turn is queued before joined runs, so that calls made by that callback arrive
    // after it on the same channel.
    players_[id] = peer;
    wire::Encode(wire::Welcome{id, Time()}, scratch_);
    SendTo(id, scratch_, wire::kReliableChannel, true);
    if (callbacks_.joined) callbacks_.joined(id, login->values);
    return;
  }
  if (player == 0) {
    WarnAbout(peer, "early",
              "server: a message before the login from " + AddressOf(peer) + "; dropped");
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
          // The client's own time is echoed, which lets it work out the round trip without
          // remembering its pings.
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
  // Once a send succeeds the packet belongs to ENet; after a failure it must be freed here.
  if (enet_peer_send(it->second, channel, packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

bool NetServer::SendCall(int player, int viewId, std::string name, NetValues args, int sender) {
  std::string error;
  // The name is moved into the message, so the error below has to read m.name.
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
  return SendState(std::vector<int>{player}, message) == 1;
}

int NetServer::SendState(const std::vector<int>& players, const wire::StateToClient& message) {
  std::string error;
  if (!wire::Encode(message, scratch_, &error)) {
    log::Error(log::Cat("server: state sample cannot be sent: ", error));
    return 0;
  }
  // One packet for all: ENet counts the peers that hold it and frees it after the last.
  ENetPacket* packet = enet_packet_create(scratch_.data(), scratch_.size(), 0);
  if (!packet) return 0;
  int known = 0;
  // Counted when queued: a player who leaves before the flush is still included in the result.
  for (int player : players) known += players_.count(player) != 0;
  pendingStates_.push_back({packet, players});
  if (limits_.stateFlushSeconds <= 0) SendPendingStates();
  return known;
}

void NetServer::Disconnect(int player, uint32_t reason) {
  auto it = players_.find(player);
  if (it == players_.end()) return;
  ENetPeer* peer = it->second;
  // Lets what is already queued for the peer go out first. Forget then ends the player at once, so
  // left runs inside this call.
  enet_peer_disconnect_later(peer, reason);
  Forget(peer, true);
}

void NetServer::Drop(int player) {
  auto it = players_.find(player);
  if (it == players_.end()) return;
  ENetPeer* peer = it->second;
  // The reset raises no event, so left has to be reported from here.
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
