/*
 * Runs one matchmaking request as a small state machine: Waiting from the opened message on, Found
 * or Cancelling while the server's next step is awaited, Card until the arena loads, and Idle
 * otherwise. Timed routines and server calls arrive in no fixed order, so they test state_ before
 * acting. attempt_ numbers the requests, and a routine started for an older number ends without
 * effect.
 */
#include "multiplayer/single/SingleGameTypeMenu.h"

#include <utility>

#include "core/StaticComponents.h"
#include "data/Configuration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/single/SingleGameTypeUI.h"
#include "ui/MessageMenu.h"

namespace lg = engine::log;

namespace {

constexpr const char* kArenaScene = "Multiplayer";

// An empty code results when the player data or the character is missing; the request is still
// sent with it.
std::string CharacterCode() {
  StaticComponents* s = StaticComponents::instance.Get();
  PlayerInfo* info = s ? s->playerAttributes.Get() : nullptr;
  const Character* character = info ? info->GetCharacter() : nullptr;
  return character ? character->uniqueId : std::string();
}

}  // namespace

FeedbackParam SingleGameTypeMenu::Message(int id, int code) const {
  const FeedbackProperty* group = feedbackObject.GetData(id);
  return group ? group->GetParam(code) : FeedbackParam{};
}

void SingleGameTypeMenu::ConfigureCreateMatch(bool direct, int nMapId, int nRounds,
                                              const std::string& nPassword) {
  directTransformation = direct;
  mapId = nMapId;
  rounds = nRounds;
  password = nPassword;
}

void SingleGameTypeMenu::ConfigureSearchMatch(bool direct, int nRounds) {
  directTransformation = direct;
  rounds = nRounds;
}

void SingleGameTypeMenu::ConfigureSearchMatch(const std::string& nPassword) {
  password = nPassword;
}

void SingleGameTypeMenu::Open(int screenIndex) {
  OpenScreen(screenIndex, nullptr);
}

void SingleGameTypeMenu::ClearButtons() {
  if (MessageMenu* message = _messageMenu.Get()) message->Configure(MessageConfiguration());
}

void SingleGameTypeMenu::CreateOrFindMatch(bool isCreate) {
  MessageMenu* message = _messageMenu.Get();
  if (!message) return;
  state_ = State::Waiting;
  isCreate_ = isCreate;
  // Makes the routines of earlier requests stale: one started with attempt 4 wakes, finds 5 and
  // returns, even though the state is Waiting again.
  const int attempt = ++attempt_;
  message->Configure(Message(kWaitingId, kWaitingCode), MessageConfiguration());
  message->ConfigureButtonTittle("leave");
  engine::Ref<SingleGameTypeMenu> self(this);
  message->Open([self, isCreate, attempt] {
    if (self && self->attempt_ == attempt)
      self->StartRoutine(self->SendAfterDelay(isCreate, attempt), "SendRequest");
  });
}

engine::Routine SingleGameTypeMenu::SendAfterDelay(bool isCreate, int attempt) {
  co_await engine::WaitForSeconds{delay};
  // The request may have ended during the delay, for example through a lost connection; nothing
  // must be sent then.
  if (attempt != attempt_ || state_ != State::Waiting) co_return;
  if (isCreate)
    CreateMatch();
  else
    SearchMatch();
}

void SingleGameTypeMenu::CreateMatch() {
  MenuServer* server = MenuServer::instance.Get();
  if (!server) return lg::Warning("single match: no lobby channel for the creation");
  server->CreateSingleMatch(CharacterCode(), mapId, directTransformation, rounds, password);
  // Started after the send, so the cancel delay counts from the request and there is no cancel for
  // a request the server has not been sent.
  StartRoutine(GiveCancel(true, attempt_), kCancelCreate);
}

void SingleGameTypeMenu::SearchMatch() {
  MenuServer* server = MenuServer::instance.Get();
  if (!server) return lg::Warning("single match: no lobby channel for the search");
  if (searchRoomDirectly)
    server->FindSingleMatch(CharacterCode(), password);
  else
    server->FindSingleMatch(CharacterCode(), directTransformation, rounds);
  StartRoutine(GiveCancel(false, attempt_), kCancelSearch);
}

engine::Routine SingleGameTypeMenu::GiveCancel(bool isCreate, int attempt) {
  co_await engine::WaitForSeconds{delayCancelFindMatch};
  // A match found meanwhile must not get a back button again, since OnFindMatch has just removed
  // it.
  if (attempt != attempt_ || state_ != State::Waiting) co_return;
  MessageMenu* message = _messageMenu.Get();
  if (!message) co_return;
  engine::Ref<SingleGameTypeMenu> self(this);
  message->Configure(MessageConfiguration(nullptr, [self, isCreate] {
    if (self) self->Cancel(isCreate);
  }));
}

void SingleGameTypeMenu::Cancel(bool isCreate) {
  if (MenuServer* server = MenuServer::instance.Get()) {
    if (isCreate)
      server->StopCreateMatch();
    else
      server->StopSearchMatch();
  }
  // Removes the back button so that a second press cannot send another cancel.
  ClearButtons();
  // From here IsWaiting is false, so a "StartGame" that crosses the cancel on its way is refused
  // by ShowMatchInfo.
  state_ = State::Cancelling;
  AwaitAnswer();
}

void SingleGameTypeMenu::AwaitAnswer() {
  StartRoutine(AnswerTimeout(attempt_), "AnswerTimeout");
}

engine::Routine SingleGameTypeMenu::AnswerTimeout(int attempt) {
  co_await engine::WaitForSecondsRealtime{kAnswerTimeout};
  // Only Found and Cancelling are limited in time. A request still in Waiting has no timeout here
  // and lasts until an answer, a cancel or a lost connection.
  if (attempt != attempt_ || (state_ != State::Found && state_ != State::Cancelling)) co_return;
  lg::Warning("single match: the game server did not answer in time; the request is left");
  if (MenuServer* server = MenuServer::instance.Get()) {
    if (isCreate_)
      server->StopCreateMatch();
    else
      server->StopSearchMatch();
  }
  // Idle makes ShowMatchInfo refuse a match that starts after the timeout.
  state_ = State::Idle;
  if (MessageMenu* message = _messageMenu.Get()) message->Close(nullptr);
}

void SingleGameTypeMenu::OnFindMatch() {
  StopRoutine(kCancelCreate);
  StopRoutine(kCancelSearch);
  // A match found after a cancel leaves the state at Cancelling, and the timeout begun by Cancel
  // keeps running.
  if (state_ != State::Waiting) return;
  ClearButtons();
  state_ = State::Found;
  AwaitAnswer();
}

void SingleGameTypeMenu::OnMatchFail(int errorId) {
  StopRoutine(kCancelCreate);
  StopRoutine(kCancelSearch);
  state_ = State::Idle;
  // Outdates the delayed send and the answer timeout, which would otherwise act on a request that
  // has already failed.
  ++attempt_;
  MessageMenu* message = _messageMenu.Get();
  if (!message) return;
  engine::Ref<MessageMenu> m(message);
  auto close = [m] {
    if (m) m->Close(nullptr);
  };
  const FeedbackParam text = Message(kFailureId, errorId);
  // The message is closed before it is configured anew, so the failure text and its close handler
  // appear with a fresh opening instead of replacing the waiting text in view.
  message->Close([m, text, close] {
    if (!m) return;
    m->Configure(text, MessageConfiguration(nullptr, close));
    m->Open(nullptr);
  });
}

void SingleGameTypeMenu::OnCancelFindMatch() {
  // Once the card is up the match has started, so a late cancel answer must not reset the state
  // under LeaveCard.
  if (state_ == State::Card) return;
  state_ = State::Idle;
  ++attempt_;
  if (MessageMenu* message = _messageMenu.Get()) message->Close(nullptr);
}

bool SingleGameTypeMenu::ShowMatchInfo(const std::vector<RoomSingleUserInfo>& userData, int nRounds,
                                       int nMapId) {
  // Tested before anything changes: a refused start leaves the state, the routines and the message
  // as they were.
  if (!IsWaiting()) return false;
  StopRoutine(kCancelCreate);
  StopRoutine(kCancelSearch);
  state_ = State::Card;
  ++attempt_;
  StaticComponents* s = StaticComponents::instance.Get();
  const Map* map =
      s && s->configuracaoPelquin ? s->configuracaoPelquin->mapSingleMode.GetMap(nMapId) : nullptr;
  // A missing map is no reason to stop: the card shows an empty map name and the arena still
  // loads.
  if (!map) lg::Warning(lg::Cat("single match: no single-mode map ", nMapId));
  if (SingleGameTypeUI* ui = _ui.Get()) ui->Configure(userData, nRounds, map);
  engine::Ref<SingleGameTypeMenu> self(this);
  auto showCard = [self] {
    if (!self) return;
    self->OpenScreen(0, nullptr);
    self->StartRoutine(self->LeaveCard(), "MatchInfo");
  };
  // The card follows the closing of the waiting message, or opens at once when there is no message
  // to close.
  if (MessageMenu* message = _messageMenu.Get())
    message->Close(showCard);
  else
    showCard();
  return true;
}

engine::Routine SingleGameTypeMenu::LeaveCard() {
  co_await engine::WaitForSeconds{matchInfoDelay};
  StaticComponents* s = StaticComponents::instance.Get();
  NetworkClient* client = s ? s->networkClient.Get() : nullptr;
  // The flag may be set at any moment while the card is shown, so it is read after the delay, just
  // before loading. It is cleared here so that it cannot stop the next match too.
  if (client && client->cantStartMatch) {
    client->cantStartMatch = false;
    CannotStart();
    co_return;
  }
  // Idle before the load makes OnConnectionLost do nothing in this menu from here on.
  state_ = State::Idle;
  gameObject()->world().scenes().LoadScene(kArenaScene);
}

void SingleGameTypeMenu::CannotStart() {
  // Read before the reset below, because it decides which window has to close first: the card's
  // screen or the waiting message.
  const bool onCard = state_ == State::Card;
  state_ = State::Idle;
  ++attempt_;
  engine::Ref<MessageMenu> m = _messageMenu;
  const FeedbackParam text = Message(kFailureId, kCannotStartCode);
  auto show = [m, text] {
    if (!m) return;
    engine::Ref<MessageMenu> again = m;
    auto close = [again] {
      if (again) again->Close(nullptr);
    };
    // Both handlers close the message, so the player can leave it either way.
    m->Configure(text, MessageConfiguration(close, close));
    m->ConfigureButtonTittle("OK");
    m->Open(nullptr);
  };
  if (onCard)
    CloseScreen(show);
  else if (m)
    m->Close(show);
}

void SingleGameTypeMenu::OnConnectionLost() {
  if (state_ == State::Idle) return;
  lg::Info("single match: the connection was lost before the arena");
  // Without this stop LeaveCard would wake after the loss and load the arena.
  StopRoutine("MatchInfo");
  StopRoutine("SendRequest");
  StopRoutine("AnswerTimeout");
  StopRoutine(kCancelCreate);
  StopRoutine(kCancelSearch);
  StaticComponents* s = StaticComponents::instance.Get();
  if (NetworkClient* client = s ? s->networkClient.Get() : nullptr) {
    // Both flags belong to the lost match; left set, they would carry over into the next one.
    client->cantStartMatch = false;
    client->gameStarted = false;
  }
  // state_ is deliberately still untouched here, since CannotStart needs to see whether the card
  // was up.
  CannotStart();
}
