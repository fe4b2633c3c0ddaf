/*
 * Takes a chosen room through a chain of callbacks: the room screen closes, the waiting message
 * opens, a short delay runs, then the join is sent with the room's group id. roomInfo carries the
 * room across these steps. waiting_ and attempt_ tie a timeout to its own join, so a timeout that
 * wakes after a refusal or a newer join does nothing. A failed send, a refusal and a timeout meet
 * in OnJoinError.
 */
#include "multiplayer/lobby/SpectatorMenu.h"

#include "core/StaticComponents.h"
#include "engine/core/Log.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/RoomManager.h"
#include "ui/MessageMenu.h"

namespace lg = engine::log;

FeedbackParam SpectatorMenu::Message(int id, int code) const {
  const FeedbackProperty* group = feedbackObject.GetData(id);
  return group ? group->GetParam(code) : FeedbackParam{};
}

void SpectatorMenu::ConfigureSpectator(const RoomProps& room) {
  roomInfo = room;
  MessageMenu* message = _messageMenu.Get();
  // With no message to open there is nothing to wait behind, so the join goes out at once, without
  // the delay.
  if (!message) return JoinAsSpectator();
  message->Configure(Message(3, 1), MessageConfiguration());
  engine::Ref<MessageMenu> m(message);
  engine::Ref<SpectatorMenu> self(this);
  auto open = [m, self] {
    if (!m) return;
    m->Open([self] {
      if (self) self->StartRoutine(self->DelayedJoin(), "SpectatorJoin");
    });
  };
  if (RoomMenu* rooms = _roomMenu.Get())
    rooms->Close(open);
  else
    open();
}

engine::Routine SpectatorMenu::DelayedJoin() {
  co_await engine::WaitForSeconds{delay};
  JoinAsSpectator();
}

void SpectatorMenu::JoinAsSpectator() {
  StaticComponents* s = StaticComponents::instance.Get();
  NetworkClient* client = s ? s->networkClient.Get() : nullptr;
  if (!client || !client->ConnectAsSpectator(roomInfo.groupID)) {
    lg::Warning("the spectator join could not be sent");
    return OnJoinError();
  }
  waiting_ = true;
  // The new number is passed by value. The first join runs as attempt 1; a refusal raises attempt_
  // to 2, so the routine still holding 1 returns when it wakes.
  StartRoutine(JoinTimeout(++attempt_), "SpectatorJoinTimeout");
}

engine::Routine SpectatorMenu::JoinTimeout(int attempt) {
  co_await engine::WaitForSecondsRealtime{kJoinTimeout};
  if (attempt != attempt_ || !waiting_) co_return;
  lg::Warning("the game server did not answer the spectator join in time");
  // The join is abandoned before the refusal is shown, so that an answer coming later is not taken
  // for a room the player still wants.
  if (MenuServer* menu = MenuServer::instance.Get()) menu->AbandonSpectatorJoin();
  OnJoinError();
}

void SpectatorMenu::OnJoinError() {
  waiting_ = false;
  ++attempt_;
  MessageMenu* message = _messageMenu.Get();
  if (!message) return;
  engine::Ref<MessageMenu> m(message);
  auto close = [m] {
    if (m) m->Close(nullptr);
  };
  message->Configure(Message(3, 2), MessageConfiguration(close, close));
  message->ConfigureButtonTittle("OK");
  message->HideButtons(true);  // shown
}
