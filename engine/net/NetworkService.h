#pragma once
// The client's connection to the game server, one per world: connecting with a password and
// login values, the connection outcomes, the registry of network views, network
// instantiation, state synchronisation and the network clock.
//
// Everything is delivered on the main loop: the world's PreFrame hook polls ENet and runs
// the outcomes, received calls, instantiations and state samples; state samples of owned
// views go out after LateUpdate at the send rate; outgoing packets are flushed at the end of
// every frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/net/NetValue.h"
#include "engine/net/Wire.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetPacket ENetPacket;

namespace engine {

class NetworkView;

// Failure codes of a connection attempt that the library gives itself; the server's
// refusal codes (71: the server is full) are passed on as they come.
inline constexpr int kConnectAttemptFailed = 14;

// Why an open connection ended.
enum DisconnectReason : int {
  kDisconnectLost = 0,        // no answer from the other side
  kDisconnectClosed = 1,      // closed by either side
  kDisconnectRedirected = 2,  // the server sends the client to another server
};

class NetworkService : public WorldService {
 public:
  enum class State { Disconnected, Connecting, LoggingIn, Connected, Disconnecting };

  struct Callbacks {
    std::function<void()> connected;
    std::function<void(int code)> connectionFailed;
    std::function<void(int reason)> disconnected;
  };

  explicit NetworkService(World& world);
  ~NetworkService() override;

  // Starts connecting; the outcome arrives through the callbacks on a later frame. False
  // (nothing started) when a connection is already open or being made. A server that is busy
  // with other connections from this address on their way in is asked again a few times,
  // shortly after, before the attempt fails.
  bool Connect(const std::string& host, uint16_t port, std::string password, NetValues loginValues);
  // Closes the connection (the disconnected callback follows with reason 1), or abandons an
  // attempt still being made (no callback).
  void Disconnect();
  void SetCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

  State state() const { return state_; }
  bool isConnected() const { return state_ == State::Connected; }
  // This client's network player id, given by the server at login; 0 before.
  int playerId() const { return playerId_; }

  // Milliseconds without an answer after which an attempt fails or a connection is lost.
  void SetTimeout(uint32_t milliseconds) { timeoutMs_ = milliseconds; }
  // State samples per second of every owned, observing view.
  void SetSendRate(float perSecond);
  float sendRate() const { return sendRate_; }

  // The network clock: the server's time in seconds, kept from its time stamps and round
  // trips; never runs backwards.
  double time() const;
  // The last measured round trip, seconds.
  double roundTrip() const { return roundTrip_; }

  NetworkView* FindView(int viewId) const;

  // One network poll: receive, dispatch, clock pings. The PreFrame hook calls it.
  void Poll();
  // Sends what has been queued. The EndFrame hook calls it.
  void Flush();
  // What ENet has sent (its protocol headers included, UDP and IP headers not), for
  // measurements.
  uint64_t bytesSent() const;
  uint64_t packetsSent() const;

  // Used by NetworkView.
  bool SendCall(const NetworkView& view, std::string_view name, NetValues args);
  void Register(NetworkView* view);
  void Unregister(NetworkView* view);

 private:
  struct Event {
    enum Type { Connect, Disconnect, Receive } type;
    uint32_t data = 0;
    ENetPacket* packet = nullptr;  // destroyed once handled
  };
  void HandleConnect();
  void HandleDisconnect(uint32_t data);
  void HandleReceive(std::span<const uint8_t> bytes);
  void Handle(const wire::Welcome& m);
  void Handle(const wire::CallToClient& m);
  void Handle(const wire::Instantiate& m);
  void Handle(const wire::Destroy& m);
  void Handle(const wire::StateToClient& m);
  void Handle(const wire::Pong& m);
  void SendStates();
  void SendPing();
  bool Send(const std::vector<uint8_t>& bytes, uint8_t channel, bool reliable);
  void ClockSample(double serverTime, double roundTrip);
  void CloseHost();
  void Fail(int code);
  // Makes the ENet host and starts the handshake; false (and logged) when it cannot.
  bool Open();

  World& world_;
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  State state_ = State::Disconnected;
  int generation_ = 0;
  std::vector<int> pendingFailures_;
  std::string password_;
  NetValues loginValues_;
  std::string address_;
  uint16_t port_ = 0;
  int busyRetries_ = 0;  // asked again after a busy answer, this attempt
  double retryAt_ = 0;   // steady seconds of the next try after a busy answer; 0: none
  Callbacks callbacks_;
  int playerId_ = 0;
  uint32_t timeoutMs_ = 5000;
  float sendRate_ = 15;
  double nextStateAt_ = 0;
  double nextPingAt_ = 0;
  // Clock: network time = local steady seconds + offset; the offset of the best (shortest)
  // recent round trip wins.
  double loginSentAt_ = 0;
  double clockOffset_ = 0;
  double bestRoundTrip_ = 0;
  double roundTrip_ = 0;
  int clockSamples_ = 0;
  mutable double lastTime_ = 0;
  std::map<int, Ref<NetworkView>> views_;
  std::map<int, Ref<GameObject>> instantiated_;  // every view id of an object -> its root
  std::vector<uint8_t> scratch_;
  std::vector<int> hooks_;
};

// Seconds of a steady local clock (the base of the network clock).
double SteadySeconds();

}  // namespace engine
