#pragma once
// The server side of the game networking library: a loopback ENet host that accepts logins,
// decodes what clients send, answers clock pings, and sends calls, instantiations, destroys
// and state samples to single connections. The game logic (groups, relaying, checks) sits
// on top of it in the server program.
//
// No peer can hold a slot without logging in: a connect that never completes its handshake is
// forgotten after handshakeSeconds, a connection that sends no accepted login is dropped after
// loginSeconds, and one address may hold at most pendingPerAddress of both at once (those past
// it are told the server is busy, and the client tries again). Warnings about what peers send
// are summed up per peer and second.
//
// A poll takes everything that has arrived and sends what its handlers queued in one flush, so
// a peer gets a poll's messages (the state samples relayed to it, above all) in one datagram.
//
// Single-threaded: Poll runs the callbacks on the caller's thread.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/net/NetValue.h"
#include "engine/net/RepeatedWarnings.h"
#include "engine/net/Wire.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;
typedef struct _ENetPacket ENetPacket;

namespace engine {

class NetServer {
 public:
  struct Callbacks {
    // A connection's login; returns 0 to accept it, or the refusal code the client gets.
    std::function<int(const std::string& password, const NetValues& values)> login;
    // A connection was accepted and told its player id.
    std::function<void(int player, const NetValues& values)> joined;
    // An accepted connection ended (its player id is no longer valid afterwards).
    std::function<void(int player)> left;
    std::function<void(int player, const wire::CallToServer& call)> call;
    std::function<void(int player, const wire::StateToServer& state)> state;
  };

  struct Limits {
    double handshakeSeconds = 2;
    double loginSeconds = 3;
    int pendingPerAddress = 4;
    // State samples are held back up to this long, so that those of several senders reach a
    // peer in one datagram (0: they leave at the end of their poll). Calls never wait.
    double stateFlushSeconds = 0;
  };

  NetServer();
  ~NetServer();
  NetServer(const NetServer&) = delete;
  NetServer& operator=(const NetServer&) = delete;

  // Listens on 127.0.0.1:port (0: a free port) for up to maxConnections at once.
  bool Start(uint16_t port, size_t maxConnections);
  void Stop();
  uint16_t port() const { return port_; }
  void SetCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
  void SetLimits(const Limits& limits) { limits_ = limits; }

  // Handles what has arrived, waiting up to waitMs for the first event.
  void Poll(uint32_t waitMs = 0);
  void Flush();

  // Seconds since the server started: the time stamp of every message it sends.
  double Time() const;

  // Sending to one accepted connection; false when the player is unknown or a field is over
  // its limit.
  bool SendCall(int player, int viewId, std::string name, NetValues args, int sender);
  bool SendInstantiate(int player, const wire::Instantiate& message);
  bool SendDestroy(int player, int viewId);
  bool SendState(int player, const wire::StateToClient& message);
  // The same sample to several players, encoded once; how many it was queued for.
  int SendState(const std::vector<int>& players, const wire::StateToClient& message);

  // Ends a connection with reason 1 (closed) or 2 (redirected).
  void Disconnect(int player, uint32_t reason);
  // Forgets a connection without telling it, so that its side sees the connection lost.
  void Drop(int player);

  // A warning about what a player sent, summed up with the others of its kind from that
  // player in a second.
  void Warn(int player, std::string_view kind, std::string_view message);

  bool IsConnected(int player) const { return players_.count(player) != 0; }
  std::vector<int> Players() const;
  uint64_t bytesSent() const;
  uint64_t packetsSent() const;

 private:
  void Handle(const ENetEvent& ev);
  void Receive(ENetPeer* peer, const uint8_t* data, size_t size);
  // Hands the samples held back since the last tick to ENet.
  void SendPendingStates();
  bool SendTo(int player, const std::vector<uint8_t>& bytes, uint8_t channel, bool reliable);
  void Forget(ENetPeer* peer, bool notify);
  // Drops connections that overstay the limits without a login.
  void Sweep();
  void WarnAbout(ENetPeer* peer, std::string_view kind, std::string_view message);

  ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  double start_ = 0;
  int nextPlayer_ = 1;
  std::map<int, ENetPeer*> players_;  // accepted connections only
  Callbacks callbacks_;
  Limits limits_;
  // Since when each peer without a login has held its slot.
  std::unordered_map<ENetPeer*, double> waiting_;
  double lastSweep_ = 0;
  RepeatedWarnings warnings_;
  std::vector<uint8_t> scratch_;
  struct PendingState {
    ENetPacket* packet;  // not yet held by any peer
    std::vector<int> players;
  };
  std::vector<PendingState> pendingStates_;
  double lastStateFlush_ = 0;
};

}  // namespace engine
