/*
 * Leads the player from a defeat to a new spawn or out of the room. A defeat opens the dialog, at
 * once or when the pause menu closes; a delay and an advert then unlock its buttons, and a choice
 * or the fighter's arrival ends it. Delayed steps carry the number of the opening they belong to.
 * opening_ moves on with each opening, choice and dialog-ending arrival, so a late step finds a
 * different number and does nothing. isDefeatShow marks the defeat, dialogOpen_ the dialog itself,
 * and the two can differ.
 */
#include "multiplayer/arena/DefeatController.h"

#include <utility>

#include "core/StaticComponents.h"
#include "core/TextChecks.h"
#include "economy/adverts/Propaganda.h"
#include "engine/core/Log.h"
#include "fighter/movement/InputController.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/arena/Room.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/hud/ArenaChat.h"
#include "multiplayer/hud/PauseArena.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {

StaticComponents* Locator() {
  return StaticComponents::instance.Get();
}

void NoAdditionalMoney() {
  ArenaComponents* arena = ArenaComponents::Get();
  if (DefeatEnemyController* rewards = arena ? arena->defeatEnemyController.Get() : nullptr)
    rewards->SetAdditionalMoney(0);
}

}  // namespace

// Runs on both choices and sets the nickname again from the stored user name, passed through the
// text check.
void DefeatController::CleanUserName() const {
  if (StaticComponents* s = Locator())
    if (SocialManager* social = s->socialManager.Get())
      social->SetNickname(QRT::ProtectedUtils::ReplaceString(social->userName));
}

void DefeatController::OnPlayerDefeated() {
  NoAdditionalMoney();
  // Set before the dialog exists, so a fighter that arrives while the pause menu still holds the
  // dialog back is noticed by OnFighterArrived.
  isDefeatShow = true;
  ArenaComponents* arena = ArenaComponents::Get();
  PauseArena* pause = arena ? arena->pauseArena.Get() : nullptr;
  // When Pause() returns true the dialog waits for despauseEvent. The callback holds a Ref and
  // tests it, since the component may be gone by then.
  if (pause && pause->Pause()) {
    engine::Ref<DefeatController> self(this);
    pause->despauseEvent = [self] {
      if (self) self->OpenDialog();
    };
    return;
  }
  OpenDialog();
}

void DefeatController::OpenDialog() {
  MessageMenu* message = _message.Get();
  // Returns before opening_ and dialogOpen_ change, so no dialog is recorded that was not shown.
  if (!message) {
    lg::Error("no respawn dialog: the player cannot choose");
    return;
  }
  const int opening = ++opening_;
  dialogOpen_ = true;
  engine::Ref<DefeatController> self(this);
  message->Configure(std::string(kQuestion), MessageConfiguration(
                                                 [self] {
                                                   if (self) self->OnRespaw();
                                                 },
                                                 [self] {
                                                   if (self) self->LeaveRoom();
                                                 }));
  message->ConfigureButtonTittle(kConfirm);
  // For both calls false means locked and hidden, despite the names; OnDefeatComplete passes true
  // to unlock and show the buttons.
  message->BlockButtons(false);
  message->HideButtons(false);
  message->Open(nullptr);
  ArenaComponents* arena = ArenaComponents::Get();
  if (PauseArena* pause = arena ? arena->pauseArena.Get() : nullptr) pause->SetPause(false);
  if (StaticComponents* s = Locator())
    if (Propaganda* adverts = s->propaganda.Get()) adverts->IsShowBanner(true);
  StartRoutine(ShowButtons(opening), "ShowButtons", NetworkClient::kMatchRoutineTag);
}

engine::Routine DefeatController::ShowButtons(int opening) {
  co_await engine::WaitForSecondsRealtime{kButtonDelay};
  // The player may have been given a fighter, or a newer dialog, during the delay; the advert must
  // not start for an old opening.
  if (opening != opening_) co_return;
  ArenaComponents* arena = ArenaComponents::Get();
  ArenaChat* chat = arena ? arena->arenaChat.Get() : nullptr;
  StaticComponents* s = Locator();
  Propaganda* adverts = s ? s->propaganda.Get() : nullptr;
  // With the chat open or no advert component the advert step is skipped, and the buttons come
  // right after the delay.
  if ((chat && chat->IsChatOpened()) || !adverts) {
    EnableFor(opening);
    co_return;
  }
  // The advert may end at once ("no fill", no advert key) or after it has been watched.
  engine::Ref<DefeatController> self(this);
  // The callback starts another short wait and does not unlock the buttons itself. An advert that
  // ends at once thus gives buttons about 1 + 0.25 = 1.25 seconds after the opening.
  adverts->ShowInterstitial([self, opening] {
    if (self)
      self->StartRoutine(self->AfterAdvert(opening), "AfterAdvert",
                         NetworkClient::kMatchRoutineTag);
  });
}

engine::Routine DefeatController::AfterAdvert(int opening) {
  co_await engine::WaitForSecondsRealtime{kAfterAdvert};
  EnableFor(opening);
}

// Late advert events of an earlier opening, or of one already answered, change nothing.
void DefeatController::EnableFor(int opening) {
  // If opening 3 has been answered, opening_ is 4, and an advert callback still carrying 3 leaves
  // the buttons alone.
  if (opening == opening_) OnDefeatComplete();
}

void DefeatController::OnDefeatComplete() {
  if (MessageMenu* message = _message.Get()) {
    message->BlockButtons(true);
    message->HideButtons(true);
  }
}

void DefeatController::OnRespaw() {
  CleanUserName();
  Hooks().PlayButtonSound();
  isDefeatShow = false;
  dialogOpen_ = false;
  // Makes any pending delay or advert callback of this dialog stale, so it cannot unlock the
  // buttons after the choice.
  ++opening_;
  MessageMenu* message = _message.Get();
  ArenaComponents* arena = ArenaComponents::Get();
  ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr;
  // The count is read before the dialog closes and the request goes out, so a fighter that arrives
  // at any point after the choice makes a difference.
  const int spawns = config ? config->spawnCount : 0;
  engine::Ref<DefeatController> self(this);
  auto respawn = [self, spawns] {
    if (!self) return;
    if (Room* room = Room::instance.Get()) room->Respaw();
    self->StartRoutine(self->WaitForSpawn(spawns), "WaitForSpawn", NetworkClient::kMatchRoutineTag);
  };
  if (message) {
    // Locked before closing, so a second tap cannot choose again. The request is handed to Close
    // as its callback; without a dialog the same lambda runs directly.
    message->BlockButtons(false);
    message->Close(respawn);
  } else {
    respawn();
  }
}

engine::Routine DefeatController::WaitForSpawn(int spawns) {
  co_await engine::WaitForSecondsRealtime{kRespawTimeout};
  ArenaComponents* arena = ArenaComponents::Get();
  ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr;
  // With a count of 4 at the choice, a 5 here means the fighter came and nothing is left to do.
  // The same holds when the arena configuration is gone.
  if (!config || config->spawnCount != spawns) co_return;
  lg::Warning("no fighter came for the respawn request; the dialog opens again");
  // OnRespaw cleared the flag, so the defeat is marked again. OpenDialog is called directly,
  // without another attempt to close the pause menu.
  isDefeatShow = true;
  OpenDialog();
}

void DefeatController::LeaveRoom() {
  CleanUserName();
  Hooks().PlayButtonSound();
  ++opening_;
  dialogOpen_ = false;
  ArenaComponents* arena = ArenaComponents::Get();
  // The input's RPCs are removed before the client leaves the room, while the match is still
  // there.
  if (InputController* input = arena ? arena->_input.Get() : nullptr) input->RemoveRpcs();
  NoAdditionalMoney();
  if (StaticComponents* s = Locator())
    if (NetworkClient* client = s->networkClient.Get()) client->AbandonarPartida();
  if (MessageMenu* message = _message.Get()) message->BlockButtons(false);
}

void DefeatController::OnFighterArrived() {
  StopRoutine("WaitForSpawn");
  // After a normal confirm both flags are already false, and stopping the timeout was enough. The
  // rest handles a fighter that comes with a defeat still pending or the dialog open again.
  if (!isDefeatShow && !dialogOpen_) return;
  lg::Info("the fighter came while the respawn dialog was up; the dialog closes");
  isDefeatShow = false;
  ++opening_;
  ArenaComponents* arena = ArenaComponents::Get();
  // Drops a dialog that is still waiting for the pause menu to close; otherwise it would open over
  // the living fighter.
  if (PauseArena* pause = arena ? arena->pauseArena.Get() : nullptr) pause->despauseEvent = nullptr;
  // Clears the flag and tells whether there is a dialog to close; a defeat that was still waiting
  // has none.
  if (!std::exchange(dialogOpen_, false)) return;
  if (MessageMenu* message = _message.Get()) {
    message->BlockButtons(false);
    // Closes without a callback, so no further respawn is requested.
    message->Close(nullptr);
  }
}
