/*
 * Puts the leave question on the message dialog and routes its two answers. The banner requested
 * with the question is hidden on either answer, and the dialog's BlockButtons(true) is likewise
 * taken back on both.
 */
#include "multiplayer/hud/PauseMenu.h"

#include <string>
#include <utility>

#include "core/StaticComponents.h"
#include "economy/adverts/Propaganda.h"
#include "multiplayer/hud/PauseArena.h"
#include "ui/MessageMenu.h"

namespace {
Propaganda* Adverts() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->propaganda.Get() : nullptr;
}
}  // namespace

void PauseMenu::Pause() {
  if (Propaganda* adverts = Adverts()) adverts->RequestBanner(true, false);
  MessageMenu* message = _message.Get();
  if (!message) return;
  message->BlockButtons(true);
  // The callbacks run later, so they hold a reference that is tested then, not a bare `this`.
  engine::Ref<PauseMenu> self(this);
  message->Configure(std::string(kQuestion), MessageConfiguration(
                                                 [self] {
                                                   if (self) self->LeaveRoom();
                                                 },
                                                 [self] {
                                                   if (self) self->ClosePause();
                                                 }));
  message->ConfigureButtonTittle(kConfirm);
  message->HideButtons(true);  // shown
  message->Open(nullptr);
  // Comes last: with no dialog the method has returned above and the game is not marked as paused.
  if (PauseArena* pause = _pause.Get()) pause->PauseGame();
}

void PauseMenu::ClosePause() {
  if (Propaganda* adverts = Adverts()) adverts->IsShowBanner(false);
  MessageMenu* message = _message.Get();
  engine::Ref<PauseArena> pause = _pause;
  auto closed = [pause] {
    if (!pause) return;
    // The slot is emptied before the event runs, so an event runs once, and one stored during the
    // call is kept for the next closing.
    if (auto pending = std::exchange(pause->despauseEvent, nullptr))
      pending();
    else
      pause->DesPauseGame();
  };
  // With no dialog there is no closing to wait for, so the follow-up runs at once.
  if (!message) return closed();
  message->BlockButtons(false);
  message->Close(closed);
}

void PauseMenu::LeaveRoom() {
  if (Propaganda* adverts = Adverts()) adverts->IsShowBanner(false);
  if (MessageMenu* message = _message.Get()) message->BlockButtons(false);
  if (PauseArena* pause = _pause.Get()) pause->OnLeaveRoom();
}
