/*
 * Keeps the player's connection to the game server and turns what the server sends, or fails to
 * send in time, into stored actions and scene changes. A connect stores its two actions, asks for
 * a ticket, opens the transport and then waits for the server's acceptance; room lists and match
 * leaves are likewise requests whose answers arrive later as calls registered on the network view.
 * Each of these waits pairs a counter with a timer, so a timer left from an older request does
 * nothing. Room joins go through the lobby channel, whereas a confirmed match leave ends here with
 * a load of the "Game" scene. Awake has to run first, since it fetches the view, registers the
 * calls and hooks the transport and scene events.
 */
#include "multiplayer/connection/NetworkClient.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "core/startup/SceneFlow.h"
#include "data/Match.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/NetworkService.h"
#include "engine/net/NetworkView.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/SpectatorIngameMenu.h"
#include "multiplayer/connection/ConnectLoginData.h"
#include "multiplayer/connection/ConnectManager.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/ServerTicket.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/single/RoomSingle.h"
#include "multiplayer/single/SingleGameTypeMenu.h"
#include "social/RankingCharacter.h"

namespace lg = engine::log;

namespace {

// Can be null, so callers test the result, and then the member they want, before using either.
StaticComponents* Locator() {
  return StaticComponents::instance.Get();
}

// The coin rate the server gives in call, within its bounds.
void TakeCoinRate(int rate, const char* call) {
  StaticComponents* s = Locator();
  if (!s || !s->configuracaoBase) return;
  // Both bounds are allowed: 0 and 10 are stored, while -1 or 11 leaves the current rate untouched
  // instead of being clamped to the nearest bound.
  if (rate < 0 || rate > NetworkClient::kMaxCoinRate) {
    lg::Error(lg::Cat("\"", call, "\" gave a coin rate of ", rate, ", outside 0 to ",
                      NetworkClient::kMaxCoinRate, "; it stays at ",
                      s->configuracaoBase->CoinRate()));
    return;
  }
  s->configuracaoBase->SetCoinRate(rate);
}

engine::NetworkService& Net(engine::World& world) {
  return world.Service<engine::NetworkService>();
}

}  // namespace

int NetworkClient::PlayerId() const {
  // Looks the service up without requiring it, so asking for the id in a world that has no network
  // service gives 0.
  const auto* net = gameObject()->world().FindService<engine::NetworkService>();
  return net ? net->playerId() : 0;
}

void NetworkClient::Awake() {
  // Must come before RegisterHandlers, which registers nothing when the view is missing.
  view_ = GetComponent<engine::NetworkView>();
  if (!view_) lg::Error("the network client has no network view; the server cannot reach it");
  RegisterHandlers();
  engine::World& world = gameObject()->world();
  // The transport and the scene list hold these callbacks outside this component, so they capture
  // a reference that tests false once the component is gone, not a bare pointer.
  engine::Ref<NetworkClient> self(this);
  Net(world).SetCallbacks({
      [self] {
        if (self) self->OnTransportConnected();
      },
      [self](int code) {
        if (self) self->OnTransportFailed(code);
      },
      [self](int reason) {
        if (self) self->OnDisconnected(reason);
      },
  });
  sceneListener_ = world.scenes().AddLoadedListener([self](const std::string&, int index) {
    if (self) self->OnSceneLoaded(index);
  });
}

void NetworkClient::OnDestroy() {
  // Uses the id that AddLoadedListener returned in Awake; without the removal the scene list would
  // keep a dead entry for each destroyed client.
  gameObject()->world().scenes().RemoveLoadedListener(sceneListener_);
}

void NetworkClient::RegisterHandlers() {
  engine::NetworkView* v = view_.Get();
  if (!v) return;
  v->RegisterRpc<int32_t>("ConectadoComSucesso", [this](const int32_t& rate) { OnAccepted(rate); });
  v->RegisterRpc<std::string>("ServerList",
                              [this](const std::string& json) { OnServerList(json); });
  v->RegisterRpc<int32_t>("CoinEventFeedback",
                          [](const int32_t& rate) { TakeCoinRate(rate, "CoinEventFeedback"); });
  v->RegisterRpc<int32_t>("AbandonarPartidaCallback", [this](const int32_t& score) {
    // The filter runs before the handler because the handler pays money and loads a scene; an
    // answer that no leave waits for must reach neither.
    if (TakeLeaveAnswer(PendingLeave::Match, "AbandonarPartidaCallback"))
      OnAbandonarPartidaCallback(score);
  });
  v->RegisterRpc<int32_t>("LeaveSingleModeCallback", [this](const int32_t&) {
    if (TakeLeaveAnswer(PendingLeave::SingleMode, "LeaveSingleModeCallback"))
      OnLeaveSingleModeCallback();
  });
  // Unlike the two leave answers above, this one is not checked against pendingLeave_: the
  // watching ends whenever the server says so, whether or not LeaveSpectatorMode was called here.
  v->RegisterRpc<int32_t>("LeaveSpectator", [this](const int32_t&) {
    isPlaying = false;
    asSpectator = false;
    StopMatchRoutines();
    SetMenuMusic();
    ArenaComponents* arena = ArenaComponents::Get();
    if (SpectatorIngameMenu* menu = arena ? arena->_spectatorMenu.Get() : nullptr)
      menu->Finish();
    else
      lg::Info("spectating ended outside the arena");
  });
  // The room answer of this channel carries no room record: the arena is loaded only from
  // the lobby channel's answer, which has one.
  v->RegisterRpc<int32_t, int32_t>("Tavok_ConnectedToRoom", [](const int32_t&, const int32_t&) {
    lg::Info("Connected to Room");
  });
  v->RegisterRpc<int32_t, int32_t>("Tavok_PlayerJoinedGroup",
                                   [](const int32_t&, const int32_t&) {});
  v->RegisterRpc<int32_t, int32_t>("GetServerInfos",
                                   [](const int32_t& players, const int32_t& rooms) {
                                     lg::Info(lg::Cat("Room Count: ", rooms));
                                     lg::Info(lg::Cat("Player Count: ", players));
                                   });
  v->RegisterRpc<int32_t>("ObjectCount",
                          [](const int32_t& n) { lg::Info(lg::Cat("Object Count: ", n)); });
  v->RegisterRpc<std::string>("DebugList", [](const std::string& text) { lg::Info(text); });
  // These three names travel both ways: when the server calls them, the same method runs as for a
  // local request, including the call it sends back under that name.
  v->RegisterRpc<>("LeaveSpectatorMode", [this] { LeaveSpectatorMode(); });
  v->RegisterRpc<>("AbandonarPartida", [this] { AbandonarPartida(); });
  v->RegisterRpc<std::string>("UpdateTagOnServer",
                              [this](const std::string& tag) { UpdateTagOnServer(tag); });
}

// ---- connecting ----------------------------------------------------------------------------

void NetworkClient::ConnectServer(const Host& host, std::function<void()> onSucess,
                                  ConnectFailAction onFail) {
  // Stored before the port check, so that a bad port reaches the new failure action through the
  // same path as any other failure. That action then runs before ConnectServer returns.
  onSucessEvent_ = std::move(onSucess);
  onFailEvent_ = std::move(onFail);
  if (host.port <= 0 || host.port > 65535) {
    lg::Warning(lg::Cat("the host '", host.Name, "' has no usable port"));
    FailPendingConnect(engine::kConnectAttemptFailed);
    return;
  }
  StaticComponents* s = Locator();
  ConnectLoginData login = ConnectLoginData::Read(
      s ? s->configuracaoBase.Get() : nullptr, s ? s->socialManager.Get() : nullptr,
      s && s->playerAttributes ? &s->playerAttributes->PlayerProperties : nullptr);
  // Set before the ticket is requested, because the ticket callback and the time limit both treat
  // a false flag as an attempt that was given up.
  awaitingAcceptance_ = true;
  // Numbers the attempts. If attempt 1 still waits for its ticket when attempt 2 starts, the
  // ticket of 1 finds connectAttempt_ at 2 and sends nothing, and its timer ends the same way.
  const int attempt = ++connectAttempt_;
  StartRoutine(AcceptanceTimeout(attempt), "AcceptanceTimeout");
  // The password is the player's ticket, asked for first; the time limit counts from now.
  engine::Ref<NetworkClient> self(this);
  // Address, port and login values are captured by value, since host is the caller's reference and
  // the ticket may come after it is gone. The port fits 16 bits only because of the range check
  // above: 65536 would wrap to 0.
  serverticket::Request([self, attempt, address = host.ipToConnect, port = uint16_t(host.port),
                         values = login.ToValues()](const std::string& ticket) mutable {
    // Given up meanwhile (the time limit, a disconnect, a newer attempt): nothing is sent.
    if (!self || attempt != self->connectAttempt_ || !self->awaitingAcceptance_) return;
    engine::NetworkService& net = Net(self->gameObject()->world());
    if (!net.Connect(address, port, ticket, std::move(values)))
      self->FailPendingConnect(engine::kConnectAttemptFailed);
  });
}

engine::Routine NetworkClient::AcceptanceTimeout(int attempt) {
  co_await engine::WaitForSecondsRealtime{kAcceptanceTimeout};
  // Acceptance and failure both clear the flag, so the timer acts only on an attempt that is still
  // open and still the latest.
  if (attempt != connectAttempt_ || !awaitingAcceptance_) co_return;
  lg::Warning("the game server did not accept the connection in time");
  // The transport is closed before the failure is reported, so the failure action does not start
  // from a connection that is still half open.
  Net(gameObject()->world()).Disconnect();
  FailPendingConnect(engine::kConnectAttemptFailed);
}

// Clears all the waiting state before it runs the action, which may therefore call ConnectServer
// again without having its new actions wiped afterwards. A second call finds no action and does
// nothing, so several failure paths can meet here.
void NetworkClient::FailPendingConnect(int code) {
  awaitingAcceptance_ = false;
  onSucessEvent_ = nullptr;
  if (auto fail = std::exchange(onFailEvent_, nullptr)) fail(code);
}

void NetworkClient::DisconnectFromServer() {
  Net(gameObject()->world()).Disconnect();
  // Tested after the disconnect: if that already reported the loss through OnDisconnected, the
  // flag is false by now and the failure is not reported twice.
  if (awaitingAcceptance_) FailPendingConnect(engine::kConnectAttemptFailed);
}

void NetworkClient::OnTransportConnected() {
  // Only the transport is up at this point. The success action keeps waiting for OnAccepted, and
  // the acceptance time limit keeps running.
  isConnected = true;
}

void NetworkClient::OnTransportFailed(int code) {
  lg::Warning(lg::Cat("connection failed with code ", code));
  FailPendingConnect(code);
}

void NetworkClient::OnAccepted(int coinRate) {
  // The rate is stored before the success action runs, so whatever that action opens already sees
  // the server's rate.
  TakeCoinRate(coinRate, "ConectadoComSucesso");
  isConnected = true;
  awaitingAcceptance_ = false;
  // Dropped before the success action runs: one attempt ends in one of the two actions, never
  // both.
  onFailEvent_ = nullptr;
  if (auto success = std::exchange(onSucessEvent_, nullptr)) success();
}

void NetworkClient::OnDisconnected(int reason) {
  // A redirect is not a loss: flags, waits and the scene all stay as they are while the connection
  // moves.
  if (reason == engine::kDisconnectRedirected) return;
  isConnected = false;
  asSpectator = false;
  // With no leave pending, a confirmation that still arrives is ignored and a running LeaveTimeout
  // ends without loading the menu; the scene choice below decides where the player goes.
  pendingLeave_ = PendingLeave::None;
  if (awaitingAcceptance_) FailPendingConnect(engine::kConnectAttemptFailed);
  if (onGetRoomListCallback_) AnswerRoomList({});
  if (MenuServer* menu = MenuServer::instance.Get()) menu->OnConnectionLost();
  engine::World& world = gameObject()->world();
  // The scene decides what a loss means: a match or the store is left for the lost-connection
  // scene, with lostInMatch_ set for the menu to report, while in "Game" the open menus are told
  // and stay loaded. Elsewhere a plain close is only logged.
  const std::string& scene = world.scenes().activeSceneName();
  // A match (as a fighter, a spectator or in a single match) cannot go on without the server.
  if (isPlaying || world.scenes().activeSceneBuildIndex() == kArenaScene) {
    isPlaying = false;
    lostInMatch_ = true;
    HideMatchBanner();
    world.scenes().LoadScene(kLostConnectionScene);
  } else if (scene == "Game") {
    if (GameComponents* menu = GameComponents::instance.Get()) {
      if (ConnectManager* connect = menu->_connectManager.Get()) connect->OnDisconnect();
      if (SingleGameTypeMenu* single = menu->_singleGameTypeMenu.Get()) single->OnConnectionLost();
    }
  } else if (scene == "Loja") {
    lostInMatch_ = true;
    world.scenes().LoadScene(kLostConnectionScene);
  } else if (reason == engine::kDisconnectClosed) {
    lg::Info("Disconnected");
  }
}

// ---- room lists ----------------------------------------------------------------------------

std::string NetworkClient::ListCall(const std::string& filter) {
  if (filter == "Open") return "OpenServerList";
  if (filter == "Private") return "PrivateServerList";
  if (filter == "Spectator") return "SpectatorList";
  if (filter == "Aposta") return "BetServerList";
  if (filter == "Beast") return "BeastServerList";
  if (filter == "Kid") return "MiniServerList";
  return {};
}

void NetworkClient::GetRoomList(const std::string& filter, RoomListAction callback) {
  onGetRoomListCallback_ = std::move(callback);
  // Numbers the requests so that a timer of an earlier list cannot answer a later one with an
  // empty list.
  const int request = ++listRequest_;
  StopRoutine("RoomListTimeout");
  std::string call = ListCall(filter);
  if (call.empty()) lg::Warning(lg::Cat("no room list has the filter '", filter, "'"));
  // The order matters: offline or with an unknown filter, nothing is sent at all. A failed send
  // joins the same path, so the caller gets its answer after this method has returned in each
  // case.
  if (!isConnected || call.empty() || !Send(call.c_str())) {
    // Answered on the next frame, as a server answer would be, with nothing in it.
    StartRoutine(RoomListTimeout(request, 0), "RoomListTimeout");
    return;
  }
  StartRoutine(RoomListTimeout(request, kRoomListTimeout), "RoomListTimeout");
}

engine::Routine NetworkClient::RoomListTimeout(int request, float seconds) {
  // Zero seconds means the request never went out: it waits one frame and skips the warning, since
  // the server is not the one that was late.
  if (seconds > 0)
    co_await engine::WaitForSecondsRealtime{seconds};
  else
    co_await engine::NextFrame{};
  if (request != listRequest_ || !onGetRoomListCallback_) co_return;
  if (seconds > 0) lg::Warning("the game server did not send the room list in time");
  AnswerRoomList({});
}

void NetworkClient::OnServerList(const std::string& json) {
  // The list is kept in roomList even when no screen waits for it any more, for instance after the
  // time limit already gave an empty answer.
  roomList = ReadRoomList(json);
  if (onGetRoomListCallback_) AnswerRoomList(roomList);
}

// Ends the wait for a list, whichever way it ended. The rooms come by value, so a callback that
// leads to a new roomList does not change the list it is reading, and the action is taken out
// before it runs so that it may request another list.
void NetworkClient::AnswerRoomList(std::vector<RoomProps> rooms) {
  // Makes the number held by a running timer stale: a timer for request 5 finds 6 and returns.
  ++listRequest_;
  StopRoutine("RoomListTimeout");
  if (auto callback = std::exchange(onGetRoomListCallback_, nullptr)) callback(rooms);
}

bool NetworkClient::ConfigureRoomInfo(const std::string& json) {
  // Parsed into a separate value first, so text that is not a room record leaves the previous
  // roomInfo whole.
  std::optional<RoomProps> room = ReadRoom(json);
  if (!room) return false;
  roomInfo = std::move(*room);
  return true;
}

// ---- the lobby channel's requests ------------------------------------------------------------

void NetworkClient::JoinPlayerGroup() {
  if (MenuServer* menu = MenuServer::instance.Get())
    menu->JoinPlayerGroup();
  else
    lg::Error("no lobby channel: the room's group cannot be joined");
}

void NetworkClient::ConnectRoom(int groupID, JoinFailAction onConnectRoomFail) {
  // Cleared before the request goes out, because OnSceneLoaded reads the flag to choose between
  // the fighter's and the spectator's screen.
  asSpectator = false;
  if (MenuServer* menu = MenuServer::instance.Get()) {
    menu->ConnectRoom(groupID, std::move(onConnectRoomFail));
    return;
  }
  lg::Error("no lobby channel: the room cannot be joined");
  // With no lobby channel nobody would ever answer, so the failure runs at once, with an empty
  // pair in place of a server error.
  if (onConnectRoomFail) onConnectRoomFail(FeedbackData{});
}

bool NetworkClient::ConnectAsSpectator(int groupID) {
  MenuServer* menu = MenuServer::instance.Get();
  // Leaves asSpectator alone; the result only says whether the join was sent, not whether the
  // server accepts it.
  return menu && menu->ConnectRoomAsSpectator(groupID);
}

// ---- leaving -------------------------------------------------------------------------------

void NetworkClient::StopMatchRoutines() {
  // Goes through the world's scheduler and not this component's own routines, so tagged match
  // routines started by other objects stop too.
  gameObject()->world().routines().KillByTag(kMatchRoutineTag);
}

void NetworkClient::SetMenuMusic() {
  if (StaticComponents* s = Locator())
    if (s->soundManager) s->soundManager->SetMenuSound();
}

bool NetworkClient::Send(const char* name) {
  // False when there is no view or the call could not go out. Leaves depend on this result to
  // avoid waiting for an answer to a request that was never sent.
  return view_ && view_->RPC(name);
}

void NetworkClient::LeaveSpectatorMode() {
  StopMatchRoutines();
  asSpectator = false;
  SetMenuMusic();
  // No pending leave is recorded and no timer started: the result is not used, and the arena's
  // spectator menu is finished by the "LeaveSpectator" handler.
  Send("LeaveSpectatorMode");
}

void NetworkClient::AbandonarPartida() {
  StopMatchRoutines();
  if (StaticComponents* s = Locator())
    if (RankingCharacter* ranking = s->ranking.Get()) ranking->SetRankPrefs(Rank::All);
  SetMenuMusic();
  if (!Send("AbandonarPartida")) {
    // Nobody would answer: the match is left at once.
    OnAbandonarPartidaCallback(0);
    return;
  }
  AwaitLeave(PendingLeave::Match);
}

void NetworkClient::LeaveSingleMode() {
  StopMatchRoutines();
  SetMenuMusic();
  if (!Send("LeaveSingleMode")) {
    OnLeaveSingleModeCallback();
    return;
  }
  AwaitLeave(PendingLeave::SingleMode);
}

void NetworkClient::LeaveUnseen(RoomType kind) {
  // Everything that is not a single match is left with the open-room call, and its answer is
  // matched by the same split.
  const bool single = kind == RoomType::Single;
  // Recorded only if the call went out. No timer is started, since no screen waits: the mark stays
  // until the answer, a lost connection, a return to the menu or another leave replaces it.
  if (Send(single ? "LeaveSingleMode" : "AbandonarPartida"))
    pendingLeave_ = single ? PendingLeave::UnseenSingleMode : PendingLeave::UnseenMatch;
}

// Decides whether a leave answer may act. With UnseenMatch pending, a Match answer clears the mark
// and gives false, and a second one is ignored with a warning; with SingleMode pending, a Match
// answer is ignored and the single-mode wait goes on. On true the mark stays set until
// ReturnToMenu clears it.
bool NetworkClient::TakeLeaveAnswer(PendingLeave kind, const char* call) {
  const PendingLeave unseen =
      kind == PendingLeave::Match ? PendingLeave::UnseenMatch : PendingLeave::UnseenSingleMode;
  if (pendingLeave_ == unseen) {
    pendingLeave_ = PendingLeave::None;
    lg::Info(lg::Cat("\"", call, "\": the room was left on the server"));
    return false;
  }
  if (pendingLeave_ == kind) return true;
  lg::Warning(lg::Cat("\"", call, "\" came while no such leave waits; ignored"));
  return false;
}

void NetworkClient::AwaitLeave(PendingLeave kind) {
  pendingLeave_ = kind;
  StopRoutine("LeaveTimeout");
  // The timer gets the new number. If it holds 4 and the leave is confirmed, ReturnToMenu raises
  // leave_ to 5 and the timer no longer matches.
  StartRoutine(LeaveTimeout(++leave_), "LeaveTimeout");
}

engine::Routine NetworkClient::LeaveTimeout(int leave) {
  co_await engine::WaitForSecondsRealtime{kLeaveTimeout};
  // The kind is checked as well as the number, because a lost connection or an unseen leave
  // changes pendingLeave_ without raising leave_.
  if (leave != leave_ ||
      (pendingLeave_ != PendingLeave::Match && pendingLeave_ != PendingLeave::SingleMode))
    co_return;
  lg::Warning("the game server did not confirm the leave in time; back to the menu");
  // Without a confirmation there is no score to trust, so this path goes to the menu without
  // adding any or calling PayMoney. ReturnToMenu clears the pending leave, so a late answer cannot
  // pay either.
  isPlaying = false;
  ReturnToMenu();
}

void NetworkClient::OnAbandonarPartidaCallback(int score) {
  engine::PreferenceStore& prefs = gameObject()->world().prefs();
  // The match's score and its money land together.
  auto group = prefs.Begin();
  // A score of 1000 is accepted and 1001 refused as a whole, not cut down to the limit. A refused,
  // zero or negative score still lets the money be paid and the menu load.
  if (score > kMaxMatchScore) {
    lg::Error(lg::Cat("the game server gave a match score of ", score, ", past the ",
                      kMaxMatchScore, " one match can make; it is refused"));
  } else if (score > 0) {
    const std::string key = "battlePassScore" + std::to_string(kBattlePassId);
    // Summed in 64 bits and then clamped, so a full counter stays at its top: 2147483600 + 100
    // would pass the 32-bit maximum and is stored as 2147483647 instead of wrapping to a negative
    // score.
    int64_t total = int64_t(prefs.GetInt(key, 0)) + score;
    prefs.SetInt(key, int(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max())));
  }
  isPlaying = false;
  if (StaticComponents* s = Locator())
    if (s->dinheiroManager) s->dinheiroManager->PayMoney();
  // Committed before the scene change, and a failed save does not hold the player in the match: it
  // is logged and the menu loads anyway.
  if (!group.Commit()) lg::Error("the match's score and money could not be saved; none were kept");
  ReturnToMenu();
}

void NetworkClient::OnLeaveSingleModeCallback() {
  isPlaying = false;
  gameStarted = false;
  // The single match may already be gone when the answer comes, so its camera is stopped only if
  // the instance still exists.
  if (RoomSingle* single = RoomSingle::instance.Get()) single->StopCamera();
  ReturnToMenu();
}

void NetworkClient::HideMatchBanner() {
  if (StaticComponents* s = Locator())
    if (Propaganda* adverts = s->propaganda.Get()) adverts->IsShowBanner(false);
}

// The common end of the leaves, whether confirmed, timed out or never sent. It settles the pending
// leave and its timer before loading the scene, so neither a late answer nor the timer can load
// the menu a second time.
void NetworkClient::ReturnToMenu() {
  pendingLeave_ = PendingLeave::None;
  HideMatchBanner();
  ++leave_;
  StopRoutine("LeaveTimeout");
  // Cleared before the unload, so that anything this releases can already count as unused.
  VResources::Clear();
  engine::World& world = gameObject()->world();
  world.resources().UnloadUnusedAssets();
  world.scenes().LoadScene("Game");
}

// ---- other calls ---------------------------------------------------------------------------

void NetworkClient::UpdateClanInfo(const std::string& clanName, int clanColor) {
  // Dropped without notice while offline; nothing is queued for the next connection, which reads
  // its login values afresh.
  if (isConnected && view_) view_->RPC("UpdateClanInfo", clanName, int32_t(clanColor));
}

void NetworkClient::ChangeNicknameOnServer(const std::string& nickname) {
  if (isConnected && view_) view_->RPC("ChangeNickname", nickname);
}

void NetworkClient::UpdateTagOnServer(const std::string& tag) {
  if (view_) view_->RPC("UpdateTagOnServer", tag);
}

void NetworkClient::SetCoinEvent(int coinRate) {
  if (view_) view_->RPC("SetEvent", int32_t(coinRate));
}

void NetworkClient::ConnectRandomRoom() {
  asSpectator = false;
  // Sent on this channel, but the room answer that loads the arena comes on the lobby channel.
  // MenuServer is therefore told to wait for it, and told too when the send failed, so that it can
  // end the wait; the null action means no screen gets the failure.
  const bool sent = Send("ConnectRandomRoom");
  if (MenuServer* menu = MenuServer::instance.Get()) menu->AwaitRoom(sent, nullptr);
}

void NetworkClient::Register() {
  Send("RegisterOnEvent");
}

void NetworkClient::DeRegister() {
  Send("DeregisterOnEvent");
}

void NetworkClient::DoJokenPo(int choice) {
  if (view_) view_->RPC("DoJokenPo", int32_t(choice));
}

// ---- the arena scene -----------------------------------------------------------------------

void NetworkClient::OnSceneLoaded(int buildIndex) {
  // The listener hears of every scene load, so all others are turned away here.
  if (buildIndex != kArenaScene) return;
  ArenaComponents* arena = ArenaComponents::Get();
  // A single match gets no room settings and no arena screen from here, as roomInfo describes an
  // open room; the battle music below starts for both kinds.
  if (roomType != RoomType::Single && arena) {
    if (ArenaConfig* config = arena->arenaConfig.Get()) config->Configure(roomInfo, asSpectator);
    if (ArenaMainUI* ui = arena->_mainUI.Get()) {
      ui->ActiveMenu(true);
      // Index 2 is the screen for someone watching and 0 the one for a fighter, so asSpectator
      // must be settled before the arena finishes loading.
      ui->ActiveScreen(asSpectator ? 2 : 0, true);
    }
  }
  if (StaticComponents* s = Locator())
    if (s->soundManager) s->soundManager->SetBattleSound();
}
