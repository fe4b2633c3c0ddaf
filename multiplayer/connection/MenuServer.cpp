/*
 * Keeps one lobby channel alive across scenes and connects its network view to the menu, the chats
 * and the room logic. The senders are mostly thin RPC calls, while RegisterHandlers routes what
 * comes back. A player's room request goes through AwaitRoom, which stores a failure callback and
 * starts a timeout; OnConnectedToRoom or FailJoin then settles it. A spectator's request is
 * tracked apart in spectatorJoin_, so that an answer to an abandoned one can be undone by leaving
 * the room.
 */
#include "multiplayer/connection/MenuServer.h"

#include <cstdint>
#include <utility>

#include "core/StaticComponents.h"
#include "core/startup/SceneFlow.h"
#include "economy/adverts/Propaganda.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/NetworkView.h"
#include "engine/net/SceneViews.h"
#include "engine/render/RichText.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/PlayerInspector.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/CreateRoomManager.h"
#include "multiplayer/lobby/SpectatorMenu.h"
#include "multiplayer/single/SingleGameTypeMenu.h"

namespace lg = engine::log;

engine::Ref<MenuServer> MenuServer::instance;

namespace {

NetworkClient* Client() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->networkClient.Get() : nullptr;
}

SingleGameTypeMenu* SingleMenu() {
  GameComponents* menu = GameComponents::instance.Get();
  return menu ? menu->_singleGameTypeMenu.Get() : nullptr;
}

}  // namespace

void MenuServer::Awake() {
  // A duplicate returns before it takes ownership or registers handlers, so the first channel
  // keeps working undisturbed.
  if (!instance.IsGoneOrDestroying() && instance.Get() != this) {
    lg::Info("the lobby channel already exists; the new one is removed");
    gameObject()->world().Destroy(gameObject());
    return;
  }
  instance = this;
  owner_ = true;
  gameObject()->world().DontDestroyOnLoad(gameObject());
  view_ = GetComponent<engine::NetworkView>();
  // RegisterHandlers uses the view without a null check, so one must be found or added before that
  // call.
  if (!view_)
    view_ = gameObject()->AddComponent<engine::NetworkView>(engine::sceneviews::kMenuServer);
  RegisterHandlers();
}

void MenuServer::OnDestroy() {
  // Without this test, the removal of a duplicate would clear the pointer to the channel that
  // stays.
  if (owner_ && instance.Get() == this) instance.Reset();
}

bool MenuServer::InMenuScene() const {
  return gameObject()->world().scenes().activeSceneName() == "Game";
}

void MenuServer::RegisterHandlers() {
  engine::NetworkView* v = view_.Get();
  v->RegisterRpc<std::string>("Tavok_ConnectedToRoom",
                              [this](const std::string& room) { OnConnectedToRoom(room); });
  v->RegisterRpc<int32_t, int32_t>(
      "Tavok_PlayerJoinedGroup",
      [this](const int32_t& a, const int32_t& b) { OnPlayerJoinedGroup(a, b); });
  v->RegisterRpc<std::string>("Error", [this](const std::string& e) { OnError(e); });
  v->RegisterRpc<std::string>("GetRoomData", [this](const std::string& result) {
    // The callback is taken out before it runs, so it fires once, and a new follow request made
    // inside it keeps its own callback.
    if (auto follow = std::exchange(callback, nullptr)) follow(result);
  });
  v->RegisterRpc<>("OnCreateRoomError", [this] {
    // The stored callback doubles as the sign that somebody is waiting for a room.
    if (!onConnectRoomFail) return lg::Info("a room creation was refused; nobody waits for it");
    FailJoin(FeedbackData{});
  });
  // The single-mode answers go to the matchmaking screen of the menu, when it is loaded.
  v->RegisterRpc<>("OnFindMatch", [] {
    // The screen is looked up for each message and not captured, because this object outlives the
    // menu scene that holds it.
    if (SingleGameTypeMenu* menu = SingleMenu()) return menu->OnFindMatch();
    lg::Info("a single match was found; no matchmaking screen");
  });
  v->RegisterRpc<int32_t>("OnMatchFail", [](const int32_t& id) {
    if (SingleGameTypeMenu* menu = SingleMenu()) return menu->OnMatchFail(id);
    lg::Info(lg::Cat("single-mode matchmaking failed with ", id, "; no matchmaking screen"));
  });
  v->RegisterRpc<>("OnLeaveSingleMode", [] {
    if (SingleGameTypeMenu* menu = SingleMenu()) return menu->OnCancelFindMatch();
    lg::Info("single-mode search cancelled");
  });
  v->RegisterRpc<std::string>("OnlineFriends", [this](const std::string& list) {
    if (InMenuScene() && social.onlineFriends) return social.onlineFriends(list);
    lg::Info("online friends dropped: no friend list in this scene");
  });
  using Line = std::function<void(const std::string&, const std::string&)> LobbySocialHandlers::*;
  // Line is a pointer to a member of LobbySocialHandlers, so one loop registers both chats. The
  // handler is read from social when a message arrives, which lets a chat screen set or clear it
  // after registration.
  for (auto [chat, handler] :
       {std::pair<const char*, Line>{"GetGlobalMessage", &LobbySocialHandlers::globalMessage},
        {"GetClanMessage", &LobbySocialHandlers::clanMessage}})
    v->RegisterRpc<std::string, std::string>(chat, [this, chat, handler](const std::string& message,
                                                                         const std::string& name) {
      if (InMenuScene() && social.*handler) return (social.*handler)(message, name);
      lg::Info(lg::Cat(chat, " dropped: ", InMenuScene() ? "no chat screen" : "not in the menu"));
    });
  v->RegisterRpc<std::string, std::string, std::string>(
      "PrivateMessage",
      [this](const std::string& from, const std::string& message, const std::string& name) {
        if (InMenuScene() && social.privateMessage)
          return social.privateMessage(from, message, name);
        lg::Info(lg::Cat("PrivateMessage dropped: ",
                         InMenuScene() ? "no chat screen" : "not in the menu"));
      });
  v->RegisterRpc<std::string, std::string, std::string, int32_t>(
      "Message", [this](const std::string& sender, const std::string& tag,
                        const std::string& message, const int32_t& colour) {
        StaticComponents* s = StaticComponents::instance.Get();
        // The name in the line is built from the others settings, so the line is also dropped when
        // those are absent.
        if (!social.olderChat || !s || !s->others)
          return lg::Info("an older-chat line is dropped: no chat in this scene");
        social.olderChat(OlderChatLine(*s->others, sender, tag, message, colour));
      });
}

// ---- senders -------------------------------------------------------------------------------

void MenuServer::CreateSingleMatch(const std::string& characterId, int mapId,
                                   bool directTransformation, int rounds,
                                   const std::string& password) {
  view_->RPC("CreateSingleMode", characterId, int32_t(mapId), directTransformation, int32_t(rounds),
             password);
}

void MenuServer::CreateRoom(const CreateRoomProperty& room, std::function<void()> onError) {
  AsPlayer();
  const bool sent = view_->RPC("CreateRoom", room.roomName, room.roomPassowrd,
                               int32_t(room.roomMap), int32_t(room.roomPlayerCount),
                               room.roomDirect, room.roomGameType.GetProperly(), room.roomTeam);
  // The caller's callback takes no argument, so the wrapper discards the feedback pair. An empty
  // onError is allowed.
  AwaitRoom(sent, [onError = std::move(onError)](const FeedbackData&) {
    if (onError) onError();
  });
}

void MenuServer::AsPlayer() {
  // OnConnectedToRoom and OnError read this flag to tell whose answer has come, so it is cleared
  // before a player's request goes out.
  if (NetworkClient* client = Client()) client->asSpectator = false;
  // A spectator join still under way is given up: its answer, if it comes, is left.
  AbandonSpectatorJoin();
}

void MenuServer::FindSingleMatch(const std::string& characterId, const std::string& password) {
  view_->RPC("SearchPrivateMatch", characterId, password);
}

void MenuServer::FindSingleMatch(const std::string& characterId, bool directTransformation,
                                 int rounds) {
  view_->RPC("SearchMatch", characterId, directTransformation, int32_t(rounds));
}

void MenuServer::StopSearchMatch() {
  view_->RPC("StopSearchMatch");
}

void MenuServer::StopCreateMatch() {
  view_->RPC("LeaveSingleMode");
}

void MenuServer::CreateDirectRoom(std::function<void(const FeedbackData&)> onFail) {
  AsPlayer();
  AwaitRoom(view_->RPC("CreateDirectRoom"), std::move(onFail));
}

bool MenuServer::ConnectRoomAsSpectator(int groupID) {
  // The state becomes Waiting only when the request was sent. On false nothing has changed, and
  // the caller has to report the failure.
  if (!view_->RPC("ConnectAsSpectator", int32_t(groupID))) return false;
  spectatorJoin_ = SpectatorJoin::Waiting;
  return true;
}

void MenuServer::AbandonSpectatorJoin() {
  // Only a join under way can be abandoned. Marking an idle state would make OnConnectedToRoom
  // leave the next room that is joined.
  if (spectatorJoin_ == SpectatorJoin::Waiting) spectatorJoin_ = SpectatorJoin::Abandoned;
}

void MenuServer::ConnectRoom(int groupID, std::function<void(const FeedbackData&)> onFail) {
  AsPlayer();
  AwaitRoom(view_->RPC("ConnectRoom", int32_t(groupID)), std::move(onFail));
}

void MenuServer::AwaitRoom(bool sent, std::function<void(const FeedbackData&)> onFail) {
  // Stored before the send result is looked at, so a request that could not be sent fails through
  // FailJoin like any other. In that case the callback runs before this method returns.
  onConnectRoomFail = std::move(onFail);
  if (!sent) {
    FailJoin(FeedbackData{});
    return;
  }
  roomAwaited_ = true;
  StopRoutine("JoinTimeout");
  // Each wait has its own number. If join_ was 4, this routine carries 5; settling the join raises
  // join_ to 6, so a timer that still wakes with 5 sees the mismatch and ends quietly.
  StartRoutine(JoinTimeout(++join_), "JoinTimeout");
}

engine::Routine MenuServer::JoinTimeout(int join) {
  co_await engine::WaitForSecondsRealtime{kJoinTimeout};
  // Both tests are needed for the timer to act: the wait must be the one it was started for, and
  // it must still be open.
  if (join != join_ || !roomAwaited_) co_return;
  lg::Warning("the game server did not answer the room join in time");
  FailJoin(FeedbackData{});
}

void MenuServer::JoinPlayerGroup() {
  view_->RPC("JoinPlayerToGroup");
}

void MenuServer::GetOnlineFriends(const std::string& friendList) {
  view_->RPC("GetOnlineFriends", friendList);
}

void MenuServer::TryToFollowPlayer(std::function<void(const std::string&)> onAnswer,
                                   const std::string& userId) {
  AsPlayer();
  view_->RPC("TryToFollowPlayer", userId);
  // There is one slot, so a newer follow request replaces the callback of an earlier one.
  callback = std::move(onAnswer);
}

void MenuServer::SentGlobalmessage(const std::string& message) {
  view_->RPC("GlobalChat", message);
}

void MenuServer::SentClanmessage(const std::string& clanId, const std::string& message) {
  view_->RPC("ClanChat", clanId, message);
}

void MenuServer::SentPrivateMessage(const std::string& toUserId, const std::string& message) {
  // The message travels before the recipient, the reverse of this method's parameters.
  view_->RPC("PrivateChat", message, toUserId);
}

void MenuServer::ChatMessage(const std::string& message, int /*messageColor*/) {
  view_->RPC("Message", message);
}

// ---- answers -------------------------------------------------------------------------------

std::string MenuServer::OlderChatLine(const Others& others, const std::string& senderName,
                                      const std::string& playerTag, const std::string& message,
                                      int messageColor) {
  // The message is escaped so that markup typed into it shows as plain text, while the name part
  // keeps the formatting GetPlayerName gives it.
  return SocialManager::GetPlayerName(others, senderName, playerTag, 0, messageColor, "", 0) +
         ": " + engine::EscapeRichText(message);
}

FeedbackData MenuServer::JoinErrorPair(const std::string& error) {
  if (error == "#01") return {3, 2};
  if (error == "#02") return {3, 3};
  // Any other error gives the default pair.
  return {};
}

void MenuServer::FailJoin(const FeedbackData& pair) {
  // The wait is fully settled before the callback runs. The callback may therefore start a new
  // join at once, and nothing after it overwrites the new state.
  ++join_;
  roomAwaited_ = false;
  StopRoutine("JoinTimeout");
  if (auto fail = std::exchange(onConnectRoomFail, nullptr)) fail(pair);
}

void MenuServer::OnConnectionLost() {
  // No answer is expected over a lost connection, so the spectator state is simply dropped. A
  // player's wait is failed right away instead of running on to the timeout.
  spectatorJoin_ = SpectatorJoin::None;
  if (roomAwaited_) FailJoin(FeedbackData{});
}

void MenuServer::OnConnectedToRoom(const std::string& roomInfo) {
  NetworkClient* client = Client();
  // Read and reset in one step, so every way out of this method leaves no spectator join pending.
  const SpectatorJoin spectating = std::exchange(spectatorJoin_, SpectatorJoin::None);
  if (client && spectating == SpectatorJoin::Abandoned) {
    lg::Info("a spectator room answer came after the wait ended; the room is left");
    // The return leaves roomAwaited_ alone, so a player's join under way goes on waiting for its
    // own answer.
    client->LeaveSpectatorMode();
    return;
  }
  // Reached when a player's wait has already failed, for example by timeout. The screen has been
  // told so, and entering the arena now would contradict it.
  if (client && !client->asSpectator && !roomAwaited_) {
    lg::Info("a room answer came after the wait ended; the room is left");
    client->LeaveUnseen(RoomType::Open);
    return;
  }
  // Room data that the client cannot take in counts as a failed join, and no scene is loaded.
  if (!client || !client->ConfigureRoomInfo(roomInfo)) {
    FailJoin(FeedbackData{});
    return;
  }
  // Settles the wait as FailJoin does, but drops the failure callback without calling it. This
  // happens before the scene load, so the timer cannot report a failure for a room already
  // entered.
  ++join_;
  roomAwaited_ = false;
  StopRoutine("JoinTimeout");
  onConnectRoomFail = nullptr;
  gameObject()->world().scenes().LoadScene("Multiplayer");
  client->roomType = RoomType::Open;
}

void MenuServer::OnPlayerJoinedGroup(int placarA, int placarB) {
  NetworkClient* client = Client();
  if (!client) return;
  // A spectator gets the banner and a camera on a fighter, and returns before isPlaying is set or
  // the arena is told that a player is ready.
  if (client->asSpectator) {
    StaticComponents* s = StaticComponents::instance.Get();
    if (Propaganda* adverts = s ? s->propaganda.Get() : nullptr) adverts->IsShowBanner(true);
    ArenaComponents* arena = ArenaComponents::Get();
    if (InspectorManager* view = arena ? arena->_inspectorManager.Get() : nullptr)
      view->ChangeView();
    return;
  }
  client->isPlaying = true;
  ArenaComponents* arena = ArenaComponents::Get();
  ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr;
  // The answer can arrive when no arena is loaded. isPlaying is already true by then, but there is
  // no score to update.
  if (!config) {
    lg::Warning("joined the room's group outside the arena");
    return;
  }
  // The first value is team 2's score, the second team 1's.
  config->UpdateTeamScore(placarB, placarA);
  config->PlayerReadyToPlay();
}

void MenuServer::OnError(const std::string& error) {
  NetworkClient* client = Client();
  // The flag decides whose request was refused: a spectator's error goes to the spectator screen,
  // and everything else settles the player's wait through FailJoin.
  if (client && client->asSpectator) {
    const SpectatorJoin spectating = std::exchange(spectatorJoin_, SpectatorJoin::None);
    lg::Info(lg::Cat("spectator join refused: ", error));
    // Nobody waits for an abandoned join any more, so its refusal is logged and not shown.
    if (spectating == SpectatorJoin::Abandoned) return;
    GameComponents* menu = GameComponents::instance.Get();
    if (SpectatorMenu* screen = menu ? menu->_spectatorMenu.Get() : nullptr) screen->OnJoinError();
    return;
  }
  FailJoin(JoinErrorPair(error));
}
