/*
 * Runs the client's connection to the server inside the world's frame. Poll receives before the
 * frame, SendStates samples the owned views after the late update, and Flush sends what was queued
 * at the end of the frame. Connect starts the path from Connecting through LoggingIn to Connected,
 * and its outcome arrives later through the callbacks. Incoming messages are dispatched to the
 * Handle overloads, which find their views in views_. generation_ changes whenever a connection
 * starts or ends, so events of an old one can be recognised.
 */
#include "engine/net/NetworkService.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/net/EnetLibrary.h"
#include "engine/net/NetworkView.h"

namespace engine {
namespace {
// The instantiation handlers of an object, held weakly: one handler may destroy what another
// would read.
std::vector<Ref<Component>> InstantiationHandlers(GameObject& root) {
  std::vector<Ref<Component>> handlers;
  // The interface is cast across to Component because a weak Ref needs the component itself.
  for (NetworkInstantiated* h : root.GetComponentsInChildren<NetworkInstantiated>(true))
    handlers.emplace_back(dynamic_cast<Component*>(h));
  return handlers;
}

constexpr double kPingInterval = 1.0;
// A busy server is asked again this many times, each a little later (well within a second).
constexpr int kBusyRetries = 8;
// The waits grow from 0.04 s to 8 × 0.04 = 0.32 s, about 1.44 s in all.
constexpr double kBusyRetryStep = 0.04;
}  // namespace

double SteadySeconds() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is changed, which the round trips and the
  // clock offset depend on.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

NetworkService::NetworkService(World& world) : world_(world) {
  hooks_.push_back(world_.AddHook(HookPoint::PreFrame, [this] { Poll(); }));
  hooks_.push_back(world_.AddHook(HookPoint::PostLateUpdate, [this] { SendStates(); }));
  hooks_.push_back(world_.AddHook(HookPoint::EndFrame, [this] { Flush(); }));
}

NetworkService::~NetworkService() {
  // The hooks capture this, so they must be gone before the object is.
  for (int id : hooks_) world_.RemoveHook(id);
  if (peer_ && (state_ == State::Connected || state_ == State::LoggingIn)) {
    enet_peer_disconnect_now(peer_, wire::kDisconnectClosed);
  }
  CloseHost();
}

void NetworkService::CloseHost() {
  if (host_) enet_host_destroy(host_);
  host_ = nullptr;
  // The peer lives inside the host's memory and would dangle after the host is destroyed.
  peer_ = nullptr;
}

bool NetworkService::Connect(const std::string& host, uint16_t port, std::string password,
                             NetValues loginValues) {
  if (state_ != State::Disconnected) {
    log::Warning("connect: a connection is already open or being made");
    return false;
  }
  CloseHost();
  // A handler may call Connect in the middle of Poll; the new number makes Poll skip the remaining
  // events of the old connection.
  ++generation_;
  playerId_ = 0;
  clockSamples_ = 0;
  password_ = std::move(password);
  loginValues_ = std::move(loginValues);
  address_ = host;
  port_ = port;
  busyRetries_ = 0;
  retryAt_ = 0;
  state_ = State::Connecting;

  // A trial encoding finds an unsendable login before any connection is made. HandleConnect
  // encodes the same stored values again when it sends them.
  std::vector<uint8_t> probe;
  std::string error;
  if (!wire::Encode(wire::Login{password_, loginValues_}, probe, &error)) {
    log::Error(log::Cat("connect: the login cannot be sent: ", error));
    Fail(kConnectAttemptFailed);
    // Still true: the attempt counts as started and its failure is reported through
    // connectionFailed. False means only that another connection was in the way.
    return true;
  }
  if (!Open()) Fail(kConnectAttemptFailed);
  return true;
}

bool NetworkService::Open() {
  // Poll also calls Open for a retry, when the host of the previous attempt is still there.
  CloseHost();
  if (!net_detail::EnsureEnet()) return false;
  // Without an address the host accepts no incoming connections; it has a single peer slot for the
  // server.
  host_ = enet_host_create(nullptr, 1, wire::kChannelCount, 0, 0);
  ENetAddress address{};
  if (!host_ || enet_address_set_host(&address, address_.c_str()) != 0) {
    log::Error(log::Cat("connect: cannot reach the address '", address_, "'"));
    return false;
  }
  address.port = port_;
  host_->maximumPacketSize = wire::kMaxMessageBytes;
  host_->maximumWaitingData = 4 * wire::kMaxMessageBytes;
  peer_ = enet_host_connect(host_, &address, wire::kChannelCount, 0);
  if (!peer_) {
    log::Error("connect: ENet could not start the connection");
    return false;
  }
  // Equal minimum and maximum make timeoutMs_ the exact limit for unacknowledged data.
  enet_peer_timeout(peer_, 0, timeoutMs_, timeoutMs_);
  log::Info(log::Cat("connecting to ", address_, ":", port_));
  return true;
}

// A failure found before ENet could report it is delivered by the next poll, like every
// other outcome.
void NetworkService::Fail(int code) {
  CloseHost();
  state_ = State::Disconnected;
  pendingFailures_.push_back(code);
}

void NetworkService::Disconnect() {
  switch (state_) {
    case State::Connected:
      // The server still has to confirm, so host and peer stay open until HandleDisconnect reports
      // the end.
      state_ = State::Disconnecting;
      enet_peer_disconnect(peer_, wire::kDisconnectClosed);
      break;
    case State::Connecting:
    case State::LoggingIn:
      // An unfinished attempt is dropped at once, and no callback reports it.
      if (peer_) enet_peer_disconnect_now(peer_, wire::kDisconnectClosed);
      CloseHost();
      ++generation_;
      retryAt_ = 0;
      state_ = State::Disconnected;
      break;
    default:
      break;
  }
}

void NetworkService::SetSendRate(float perSecond) {
  // Written as a negation so that NaN is rejected as well.
  if (!(perSecond > 0) || perSecond > 1000) {
    log::Warning(log::Cat("send rate ", perSecond, " is out of range; kept ", sendRate_));
    return;
  }
  sendRate_ = perSecond;
}

double NetworkService::time() const {
  // Until the welcome brings the first clock sample there is no server time to give.
  if (clockSamples_ == 0) return 0;
  double t = SteadySeconds() + clockOffset_;
  // A new sample may lower the offset; the time then stands still until it catches up instead of
  // running backwards.
  lastTime_ = std::max(lastTime_, t);
  return lastTime_;
}

NetworkView* NetworkService::FindView(int viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : it->second.Get();
}

void NetworkService::Register(NetworkView* view) {
  if (!view->idAssigned()) return;
  auto& slot = views_[view->viewId()];
  // An id whose view is gone or being destroyed may be taken over by a new view.
  if (NetworkView* other = slot.Get(); other && other != view && !other->IsDestroying()) {
    log::Error(
        log::Cat("view id ", view->viewId(), " is already taken; the newer view gets no calls"));
    return;
  }
  slot = view;
  view->registered_ = true;
}

void NetworkService::Unregister(NetworkView* view) {
  auto it = views_.find(view->viewId());
  // A view that lost the contest for its id must not remove the winner's entry, so only its own or
  // a dead one is erased.
  if (it != views_.end() && (it->second.Get() == view || !it->second)) views_.erase(it);
  view->registered_ = false;
}

uint64_t NetworkService::bytesSent() const {
  return host_ ? host_->totalSentData : 0;
}

uint64_t NetworkService::packetsSent() const {
  return host_ ? host_->totalSentPackets : 0;
}

// ---- sending -------------------------------------------------------------------------------

bool NetworkService::Send(const std::vector<uint8_t>& bytes, uint8_t channel, bool reliable) {
  if (!peer_ || state_ != State::Connected) return false;
  ENetPacket* packet =
      enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  // ENet owns the packet only after a successful send.
  if (!packet || enet_peer_send(peer_, channel, packet) != 0) {
    if (packet) enet_packet_destroy(packet);
    return false;
  }
  return true;
}

bool NetworkService::SendCall(const NetworkView& view, std::string_view name, NetValues args) {
  if (!view.idAssigned()) {
    log::Warning(log::Cat("call '", name, "' on a view without an id; not sent"));
    return false;
  }
  if (state_ != State::Connected) {
    log::Warning(log::Cat("call '", name, "' while not connected; not sent"));
    return false;
  }
  std::string error;
  if (!wire::Encode(wire::CallToServer{view.viewId(), std::string(name), std::move(args)}, scratch_,
                    &error)) {
    log::Error(log::Cat("call '", name, "' cannot be sent: ", error));
    return false;
  }
  return Send(scratch_, wire::kReliableChannel, true);
}

void NetworkService::SendStates() {
  if (state_ != State::Connected) return;
  double now = world_.time().unscaledTime;
  // The small tolerance keeps a rounding error from delaying a due sample by a whole frame.
  if (now + 1e-9 < nextStateAt_) return;
  // Keep the rate steady while frames are short; after a long pause start again from now.
  const double period = 1.0 / sendRate_;
  // At 10 samples a second, one due at 5.00 but sent at 5.02 is followed by one due at 5.10, not
  // 5.12.
  nextStateAt_ += period;
  // If the same sample is sent only at 7.00, 5.10 is already past and the next is due at 7.10, so
  // no burst makes up for the gap.
  if (nextStateAt_ <= now) nextStateAt_ = now + period;
  // A copy of the list: a serialise callback may add or remove views.
  std::vector<Ref<NetworkView>> views;
  for (auto& [id, ref] : views_) views.push_back(ref);
  for (Ref<NetworkView>& ref : views) {
    NetworkView* view = ref.Get();
    // The reference is empty if an earlier callback in this loop destroyed the view.
    if (!view || !view->isMine() || !view->isActiveAndEnabled()) continue;
    const int id = view->viewId();
    NetworkObserved* observed = view->observed();
    if (!observed) continue;
    NetworkStream stream;
    MessageInfo info{time(), playerId_, view};
    observed->OnSerializeNetworkView(stream, info);
    std::string error;
    if (!wire::Encode(wire::StateToServer{id, ++view->sentSequence_, stream.written()}, scratch_,
                      &error)) {
      log::Error(log::Cat("view ", id, ": state sample cannot be sent: ", error));
      continue;
    }
    // Sent unreliably, as a lost sample is soon replaced by the next one.
    Send(scratch_, wire::kStateChannel, false);
  }
}

void NetworkService::SendPing() {
  if (wire::Encode(wire::Ping{SteadySeconds()}, scratch_))
    Send(scratch_, wire::kClockChannel, false);
}

void NetworkService::Flush() {
  if (host_) enet_host_flush(host_);
}

// ---- receiving -----------------------------------------------------------------------------

void NetworkService::Poll() {
  // The list is emptied before the callbacks run, so a Connect that fails inside one is reported
  // by the next poll and not by this loop.
  for (int code : std::exchange(pendingFailures_, {}))
    if (callbacks_.connectionFailed) callbacks_.connectionFailed(code);
  // A retryAt_ above 0 marks a pause between attempts; during an ordinary attempt it is 0.
  if (state_ == State::Connecting && retryAt_ > 0 && SteadySeconds() >= retryAt_) {
    retryAt_ = 0;
    if (!Open()) {
      Fail(kConnectAttemptFailed);
      return;
    }
  }
  if (!host_) return;

  // Take every event out of ENet first: the handlers below may disconnect or reconnect.
  std::vector<Event> events;
  ENetEvent ev;
  int got;
  while (host_ && (got = enet_host_service(host_, &ev, 0)) != 0) {
    if (got < 0) {
      log::Warning("network: ENet reported a socket error");
      break;
    }
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT:
        events.push_back({Event::Connect, ev.data});
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        events.push_back({Event::Disconnect, ev.data});
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        // The packet is kept and freed only after its event was handled or skipped.
        events.push_back({Event::Receive, 0, ev.packet});
        break;
      default:
        break;
    }
  }
  // Compared before each event: Disconnect, Connect and HandleDisconnect all change generation_.
  const int generation = generation_;
  for (Event& e : events) {
    // Once the connection changed under a handler, the rest belongs to the old one.
    if (generation_ == generation) {
      switch (e.type) {
        case Event::Connect:
          HandleConnect();
          break;
        case Event::Disconnect:
          HandleDisconnect(e.data);
          break;
        case Event::Receive:
          HandleReceive({e.packet->data, e.packet->dataLength});
          break;
      }
    }
    // Runs for skipped events too, or their packets would leak.
    if (e.packet) enet_packet_destroy(e.packet);
  }
  // Placed after the handlers, so a welcome received in this poll is followed by a first ping
  // straight away.
  if (state_ == State::Connected && world_.time().unscaledTime >= nextPingAt_) {
    nextPingAt_ = world_.time().unscaledTime + kPingInterval;
    SendPing();
  }
}

void NetworkService::HandleConnect() {
  if (state_ != State::Connecting) return;
  state_ = State::LoggingIn;
  // The time until the welcome gives the first round trip.
  loginSentAt_ = SteadySeconds();
  std::string error;
  if (!wire::Encode(wire::Login{password_, loginValues_}, scratch_, &error)) return;
  ENetPacket* packet =
      enet_packet_create(scratch_.data(), scratch_.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet && enet_peer_send(peer_, wire::kReliableChannel, packet) != 0)
    enet_packet_destroy(packet);
  // Sent now and not at the end of the frame, which would add the rest of the frame to that round
  // trip.
  enet_host_flush(host_);
}

void NetworkService::HandleDisconnect(uint32_t data) {
  State was = state_;
  // The peer is no longer connected. The host stays until the next Open or CloseHost, since Poll
  // may still be working with it.
  peer_ = nullptr;
  state_ = State::Disconnected;
  ++generation_;
  if ((was == State::Connecting || was == State::LoggingIn) && data == wire::kDisconnectBusy &&
      busyRetries_ < kBusyRetries) {
    // Still connecting, as far as the caller can tell: the next poll past retryAt_ asks again.
    ++busyRetries_;
    state_ = State::Connecting;
    retryAt_ = SteadySeconds() + kBusyRetryStep * busyRetries_;
    log::Info(log::Cat("the server is busy with connections from this address; trying again (",
                       busyRetries_, " of ", kBusyRetries, ")"));
    return;
  }
  if (was == State::Connecting || was == State::LoggingIn) {
    // A value of kRefusalBase + 3 gives the server's refusal code 3. Anything up to the base, such
    // as the 0 of a time-out, becomes the general failure.
    int code = data > wire::kRefusalBase ? int(data - wire::kRefusalBase) : kConnectAttemptFailed;
    log::Warning(log::Cat("connection failed with code ", code));
    if (callbacks_.connectionFailed) callbacks_.connectionFailed(code);
    return;
  }
  // A close requested by this side is reported as closed, whatever value came with the event.
  int reason = was == State::Disconnecting         ? kDisconnectClosed
               : data == wire::kDisconnectClosed   ? kDisconnectClosed
               : data == wire::kDisconnectRedirect ? kDisconnectRedirected
                                                   : kDisconnectLost;
  log::Info(log::Cat("disconnected, reason ", reason));
  if (callbacks_.disconnected) callbacks_.disconnected(reason);
}

void NetworkService::HandleReceive(std::span<const uint8_t> bytes) {
  std::string error;
  auto message = wire::DecodeServerMessage(bytes, error);
  if (!message) {
    log::Warning(log::Cat("network: malformed message from the server dropped: ", error));
    return;
  }
  // Only the welcome may come first, because playerId_ and the clock are not set before it.
  if (state_ == State::LoggingIn && !std::holds_alternative<wire::Welcome>(*message)) {
    log::Warning("network: a message before the login was accepted; dropped");
    return;
  }
  std::visit([this](const auto& m) { Handle(m); }, *message);
}

void NetworkService::Handle(const wire::Welcome& m) {
  if (state_ != State::LoggingIn) return;
  state_ = State::Connected;
  playerId_ = m.playerId;
  // The login's own round trip: ENet's estimate starts from a default far from loopback.
  ClockSample(m.serverTime, std::max(0.0, SteadySeconds() - loginSentAt_));
  // A time of 0 makes the first ping due in the current poll.
  nextPingAt_ = 0;
  nextStateAt_ = world_.time().unscaledTime;
  log::Info(log::Cat("connected as player ", playerId_));
  if (callbacks_.connected) callbacks_.connected();
}

void NetworkService::ClockSample(double serverTime, double roundTrip) {
  roundTrip_ = roundTrip;
  // The answer is taken to have travelled for half the round trip. With server time 100.00, a
  // round trip of 0.04 and a local clock of 500.00, the server is now at about 100.02 and the
  // offset is -399.98.
  double offset = serverTime + roundTrip / 2 - SteadySeconds();
  // The shortest round trip gives the best offset; let it age so a changed route is followed.
  if (clockSamples_ == 0 || roundTrip <= bestRoundTrip_ * 1.25 + 0.002 || clockSamples_ % 8 == 0) {
    // With a best round trip of 0.020 s, samples up to 0.027 s are accepted. Every eighth is taken
    // however slow it was.
    clockOffset_ = offset;
    // Also set when the accepted sample was slower, so the threshold follows a route that has
    // become longer.
    bestRoundTrip_ = roundTrip;
  }
  ++clockSamples_;
}

void NetworkService::Handle(const wire::Pong& m) {
  double rtt = SteadySeconds() - m.clientTime;
  // Round trips that are negative or over a minute are not plausible and would spoil the offset.
  if (rtt < 0 || rtt > 60) return;
  ClockSample(m.serverTime, rtt);
}

void NetworkService::Handle(const wire::CallToClient& m) {
  NetworkView* view = FindView(m.viewId);
  if (!view) {
    log::Warning(log::Cat("call '", m.name, "' for the unknown view ", m.viewId, "; dropped"));
    return;
  }
  view->ReceiveCall(m.name, m.args, MessageInfo{m.timestamp, m.sender, view});
}

void NetworkService::Handle(const wire::Instantiate& m) {
  // All ids are checked before anything is built, so a clash leaves the world unchanged.
  for (int32_t id : m.viewIds)
    if (FindView(id)) {
      log::Warning(
          log::Cat("instantiate '", m.templatePath, "': view id ", id, " is in use; dropped"));
      return;
    }
  if (!world_.templates().Has(m.templatePath)) {
    log::Warning(log::Cat("instantiate: no template '", m.templatePath, "'; dropped"));
    return;
  }
  GameObject* root = nullptr;
  {
    // The views get their ids and owner before any component wakes.
    World::BuildScope scope(world_);
    root = world_.templates().Instantiate(m.templatePath, m.position, Quaternion{});
    if (!root) return;
    auto views = root->GetComponentsInChildren<NetworkView>(true);
    // Ids are handed out by position, so their number and order must fit the views of the
    // template.
    if (views.size() != m.viewIds.size()) {
      log::Warning(log::Cat("instantiate '", m.templatePath, "': ", m.viewIds.size(),
                            " view ids for ", views.size(), " views; dropped"));
      world_.DestroyImmediate(root);
      return;
    }
    for (size_t i = 0; i < views.size(); ++i) {
      views[i]->viewId_ = m.viewIds[i];
      views[i]->ownerId_ = m.ownerId;
      views[i]->isMine_ = m.ownerId == playerId_;
      Register(views[i]);
      // Each view id leads to the same root, so a destroy message may name any of them.
      instantiated_[m.viewIds[i]] = root;
    }
  }
  NetworkView* first = FindView(m.viewIds.front());
  for (Ref<Component>& ref : InstantiationHandlers(*root)) {
    // An empty reference, left when another handler destroyed this one, casts to null and is
    // skipped.
    auto* handler = dynamic_cast<NetworkInstantiated*>(ref.Get());
    if (!handler) continue;
    // Each handler gets its own reader and so reads the initial data from the beginning.
    NetReader reader(m.data, "initial data of '" + m.templatePath + "'");
    handler->OnNetworkInstantiate(reader, MessageInfo{m.timestamp, m.ownerId, first});
  }
}

void NetworkService::Handle(const wire::Destroy& m) {
  auto it = instantiated_.find(m.viewId);
  if (it == instantiated_.end()) {
    log::Warning(
        log::Cat("destroy: view ", m.viewId, " was not instantiated over the network; ignored"));
    return;
  }
  // Copied, because the erase below invalidates the iterator.
  Ref<GameObject> root = it->second;
  // Removes every id of this object, not just the one named, together with entries whose object is
  // already gone.
  std::erase_if(instantiated_,
                [&](const auto& entry) { return entry.second == root || !entry.second; });
  if (!root) return;
  for (Ref<Component>& ref : InstantiationHandlers(*root))
    if (auto* handler = dynamic_cast<NetworkInstantiated*>(ref.Get())) handler->OnNetworkDestroy();
  // Checked again, since a handler may have destroyed the object itself.
  if (root) world_.Destroy(root.Get());
}

void NetworkService::Handle(const wire::StateToClient& m) {
  NetworkView* view = FindView(m.viewId);
  if (!view) return;  // samples may still be on their way after a destroy
  if (view->isMine()) {
    log::Warning(log::Cat("view ", m.viewId, ": a state sample for an owned view; dropped"));
    return;
  }
  // Samples are unreliable and can arrive late or twice. After number 7, number 9 gives 2 and
  // passes, while 7 gives 0 and 5 gives -2, and both are dropped. The first sample of a view is
  // accepted whatever its number.
  if (view->receivedAny_ && int32_t(m.sequence - view->receivedSequence_) <= 0) return;  // older
  view->receivedAny_ = true;
  view->receivedSequence_ = m.sequence;
  NetworkObserved* observed = view->observed();
  if (!observed) return;
  NetworkStream stream(m.values, log::Cat("state of view ", m.viewId));
  // The same callback that fills the stream in SendStates here gets one holding the received
  // values.
  observed->OnSerializeNetworkView(stream, MessageInfo{m.timestamp, view->ownerId(), view});
}

}  // namespace engine
