#pragma once
// The single match's matchmaking in the main menu: the waiting message, the request, the
// server's answers and the match card before the arena loads.
//
// The request goes out `delay` after the waiting message has opened; the message's back
// button cancels it from `delayCancelFindMatch` after the request on. After a match was found
// or a cancel was sent, the server's next step is awaited for kAnswerTimeout: without it the
// cancel is sent (again), the message closes, and a match that starts later is left. The card
// is shown only for a request that still waits. A connection lost while waiting or on the card
// ends there with the message that the match cannot start; the arena never loads.

#include <string>
#include <vector>

#include "data/Feedback.h"
#include "data/RoomSingleUserInfo.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/MenuAnimation.h"

class MessageMenu;
class SingleGameTypeUI;

class SingleGameTypeMenu : public MenuCharacterUpgrade {
 public:
  static constexpr const char* kCancelCreate = "CancelCreateMatchDelay";
  static constexpr const char* kCancelSearch = "CancelSearchMatch";
  static constexpr float kAnswerTimeout = 10;
  // Catalogue pairs: waiting, a match that cannot start; failures are (5, errorId).
  static constexpr int kWaitingId = 4, kWaitingCode = 3, kFailureId = 5, kCannotStartCode = 3;

  engine::Ref<SingleGameTypeUI> _ui;
  engine::Ref<MessageMenu> _messageMenu;
  FeedbackListObject feedbackObject;
  float delay = 1;
  float matchInfoDelay = 1.5f;
  float delayCancelFindMatch = 1;
  int mapId = 0;
  bool directTransformation = false;
  int rounds = 0;  // the index of the chosen entry of the rounds list
  std::string password;
  bool searchRoomDirectly = false;

  void ConfigureCreateMatch(bool direct, int nMapId, int nRounds, const std::string& nPassword);
  void ConfigureSearchMatch(bool direct, int nRounds);
  void ConfigureSearchMatch(const std::string& nPassword);
  void SearchRoomDirectly(bool on) { searchRoomDirectly = on; }
  void Open(int screenIndex);

  // Shows the waiting message and sends the creation or the search once it is open.
  void CreateOrFindMatch(bool isCreate);
  void CreateMatch();
  void SearchMatch();

  // The server's answers.
  void OnFindMatch();
  void OnMatchFail(int errorId);
  void OnCancelFindMatch();
  // The connection to the game server was lost while the menu is shown.
  void OnConnectionLost();
  // "StartGame": the card, then the arena; false (nothing shown) when no request waits.
  bool ShowMatchInfo(const std::vector<RoomSingleUserInfo>& userData, int nRounds, int nMapId);

  // Whether a request waits for its match (sent or about to be).
  bool IsWaiting() const { return state_ == State::Waiting || state_ == State::Found; }

 private:
  enum class State { Idle, Waiting, Found, Cancelling, Card };
  FeedbackParam Message(int id, int code) const;
  void ClearButtons();
  void Cancel(bool isCreate);
  void AwaitAnswer();
  engine::Routine SendAfterDelay(bool isCreate, int attempt);
  engine::Routine GiveCancel(bool isCreate, int attempt);
  engine::Routine AnswerTimeout(int attempt);
  engine::Routine LeaveCard();
  // The card (or the waiting message) gives way to the message that the match cannot start.
  void CannotStart();

  State state_ = State::Idle;
  bool isCreate_ = false;
  int attempt_ = 0;
};
