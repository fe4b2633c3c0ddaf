#pragma once
// The client's one connection to the game server, on the service locator's object, and the
// match-wide flags the lobby, the arena and the menus read. It owns the channel "NetworkClient"
// (a scene view with a fixed id) and the transport's callbacks.
//
// Every wait on the server ends: the acceptance after a connect, a room list and a leave each
// have a time limit, and a lost connection ends them at once, so a screen that waits always
// gets its answer (a failure, an empty list, the menu). Each stored action runs at most once.
//
// A leave confirmation ("AbandonarPartidaCallback", "LeaveSingleModeCallback") is taken only
// while a leave of its own kind waits for it: one that comes after the leave's time limit, or
// unasked, is logged and ignored, so it neither pays a second time nor reloads the menu.
//
// `asSpectator` ends with the watching: the server's "LeaveSpectator", a lost connection and
// every room request sent as a player clear it, so the next room is never opened as a
// spectator's.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "multiplayer/lobby/RoomProps.h"

namespace engine {
class NetworkView;
}
struct Host;
struct FeedbackData;

using RoomListAction = std::function<void(const std::vector<RoomProps>&)>;
using ConnectFailAction = std::function<void(int code)>;
using JoinFailAction = std::function<void(const FeedbackData&)>;

class NetworkClient : public engine::Component {
 public:
  // Routines of a match carry this tag: leaving the match stops them, and only them.
  static constexpr const char* kMatchRoutineTag = "match";
  // Seconds to wait for the acceptance, a room list and a leave confirmation.
  static constexpr float kAcceptanceTimeout = 10;
  static constexpr float kRoomListTimeout = 10;
  static constexpr float kLeaveTimeout = 10;
  // The battle pass whose score a left open-room match adds to.
  static constexpr int kBattlePassId = 3;
  // The most one open-room match can add to it: its kills, one point each, as many as a match
  // of the longest play could make. A score past it is logged and refused.
  static constexpr int kMaxMatchScore = 1000;
  // The highest coin rate the server may set: the coin events multiply an advert's pay a few
  // times over, and ten leaves them room. A rate past it (or below 0) is logged and refused.
  static constexpr int kMaxCoinRate = 10;
  // Build index of the scene a connection lost in a match or in the store returns to.
  static constexpr int kLostConnectionScene = 1;
  static constexpr int kArenaScene = 3;

  bool isConnected = false;
  bool isPlaying = false;
  bool asSpectator = false;
  RoomType roomType = RoomType::Open;
  RoomProps roomInfo;
  std::vector<RoomProps> roomList;
  bool gameStarted = false;
  bool cantStartMatch = false;

  bool GameStarted() const { return gameStarted; }
  void SetGameStarted(bool v) { gameStarted = v; }
  bool CantStartMatch() const { return cantStartMatch; }
  void SetCantStartMatch(bool v) { cantStartMatch = v; }
  // This connection's network player id; 0 while not connected.
  int PlayerId() const;
  // Whether the last lost connection took the player out of a match or the store (true once:
  // the menu that comes back says so).
  bool TakeLostInMatch() { return std::exchange(lostInMatch_, false); }

  // Connects with the nine login values as they are now and the player's ticket (asked of the
  // web backend first) as the password; the success action runs on the server's acceptance,
  // the failure action with the transport's code (14 also when the acceptance does not come in
  // time, counted from the call, or the connection drops before it).
  void ConnectServer(const Host& host, std::function<void()> onSucess, ConnectFailAction onFail);
  void DisconnectFromServer();
  // The list call of one of the six filters; offline, for another filter or without an answer
  // in time the action gets an empty list.
  void GetRoomList(const std::string& filter, RoomListAction callback);
  // The room record of the server's room answer becomes roomInfo; false (logged, roomInfo
  // kept) when the text is not a room record.
  bool ConfigureRoomInfo(const std::string& json);
  void JoinPlayerGroup();
  void ConnectRoom(int groupID, JoinFailAction onConnectRoomFail);
  // False when the join cannot be sent.
  bool ConnectAsSpectator(int groupID);
  void LeaveSpectatorMode();
  void AbandonarPartida();
  void LeaveSingleMode();
  // Leaves a room or a single match on the server without leaving the screen the player is on
  // (a room answer that came too late, a single match whose server went silent): the answer is
  // taken when it comes and changes nothing else.
  void LeaveUnseen(RoomType kind);
  void UpdateClanInfo(const std::string& clanName, int clanColor);
  void ChangeNicknameOnServer(const std::string& nickname);
  void UpdateTagOnServer(const std::string& tag);
  void SetCoinEvent(int coinRate);
  void ConnectRandomRoom();
  void Register();
  void DeRegister();
  void DoJokenPo(int choice);

  // The list call name of a filter; empty for a filter the server does not list.
  static std::string ListCall(const std::string& filter);

  void Awake() override;
  void OnDestroy() override;

 private:
  void RegisterHandlers();
  void OnTransportConnected();
  void OnTransportFailed(int code);
  void OnDisconnected(int reason);
  void OnSceneLoaded(int buildIndex);
  void OnAccepted(int coinRate);
  void OnServerList(const std::string& json);
  void OnAbandonarPartidaCallback(int score);
  void OnLeaveSingleModeCallback();
  void FailPendingConnect(int code);
  void AnswerRoomList(std::vector<RoomProps> rooms);
  void ReturnToMenu();
  // The banner advert a match shows (watching, the respawn dialog, a victory) goes with it.
  void HideMatchBanner();
  void StopMatchRoutines();
  void SetMenuMusic();
  bool Send(const char* name);
  engine::Routine AcceptanceTimeout(int attempt);
  engine::Routine RoomListTimeout(int request, float seconds);
  engine::Routine LeaveTimeout(int leave);

  engine::Ref<engine::NetworkView> view_;
  std::function<void()> onSucessEvent_;
  ConnectFailAction onFailEvent_;
  RoomListAction onGetRoomListCallback_;
  int connectAttempt_ = 0;
  bool awaitingAcceptance_ = false;
  int listRequest_ = 0;
  // The leave that waits for its confirmation.
  enum class PendingLeave { None, Match, SingleMode, UnseenMatch, UnseenSingleMode };
  // Whether the answer of that kind is taken; an unseen leave's answer is taken and ends there.
  bool TakeLeaveAnswer(PendingLeave kind, const char* call);
  void AwaitLeave(PendingLeave kind);
  int leave_ = 0;
  PendingLeave pendingLeave_ = PendingLeave::None;
  int sceneListener_ = 0;
  bool lostInMatch_ = false;
};
