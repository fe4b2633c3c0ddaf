/*
 * Plays the banners of a single match as a chain: a screen opens, its callback plays the phrase
 * and starts a timed routine, and the routine closes the screen and calls the next step.
 * ReadyMessage leads to FightMessage and then StartFight, which releases the player;
 * SetFinishMessage leads to the wheel or to the end-of-match message. Screen 0 is reused with
 * another picture, so one banner must be closed before the next opens. The server can end the
 * match meanwhile, so the client's flags are read at the start and again before the fight.
 */
#include "multiplayer/single/IngameScreenManager.h"

#include <utility>

#include "core/SoundManager.h"
#include "core/StaticComponents.h"
#include "economy/adverts/Propaganda.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/single/FortuneWheelIngameManager.h"
#include "multiplayer/single/MessageIngameManager.h"
#include "ui/UiSupport.h"

namespace {

// Catalogue pairs: the match ended during the banners, and it cannot start.
const FeedbackData kEndedDuringBanners{4, 4}, kCannotStart{5, 3}, kVictory{4, 1};

NetworkClient* Client() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->networkClient.Get() : nullptr;
}

// Both flags are needed: gameStarted says a match is running for the client, cantStartMatch that
// it was ended before the fight. Without a client the answer is false and the banners go on.
bool EndedMeanwhile() {
  NetworkClient* client = Client();
  return client && client->gameStarted && client->cantStartMatch;
}

}  // namespace

// A round without an entry gives an empty record. Its null icon makes SetPicture hide the image,
// so the screen opens without a picture.
RoundData IngameScreenManager::GetData(Round round) const {
  for (const RoundData& d : roundData)
    if (d.roundType == round) return d;
  return {};
}

bool IngameScreenManager::IsShowing(int index) {
  engine::GameObject* root = animationParams.canvasObject();
  // The selected screen is tested for null first; otherwise no selection and an index without a
  // screen would compare as equal and count as shown.
  return root && root->activeSelf() && animationParams.GetSelectedScreen() &&
         animationParams.GetSelectedScreen() == animationParams.GetScreen(index);
}

void IngameScreenManager::SetPicture(const SpritePtr& icon) {
  if (engine::Image* image = roundImage.Get()) {
    image->SetSprite(icon);
    // Switching the image off for a null icon keeps an empty picture from being drawn; the next
    // banner with an icon switches it on again.
    image->SetEnabled(icon != nullptr);
  }
}

void IngameScreenManager::PlayPhrase(int phrase) {
  StaticComponents* s = StaticComponents::instance.Get();
  if (SoundManager* sound = s ? s->soundManager.Get() : nullptr) sound->PlayPhrase(phrase);
}

void IngameScreenManager::ShowMessage(const FeedbackData& data) {
  if (MessageIngameManager* message = _messageIngameManager.Get()) message->ConfigureToMenu(data);
}

void IngameScreenManager::Close(Action onClose) {
  CloseScreen(std::move(onClose));
}

// Called again for a later round with that round's number. The phrase waits for the open callback,
// so it is heard when the banner is up and not during the opening.
void IngameScreenManager::ReadyMessage(::RoundType roundType, Round currentRound) {
  if (EndedMeanwhile()) return ShowMessage(kEndedDuringBanners);
  if (roundType == ::RoundType::MultiplesRounds)
    SetPicture(GetData(currentRound).roundIcon);
  else if (roundType == ::RoundType::SingleRound)
    SetPicture(readyIcon);
  engine::Ref<IngameScreenManager> self(this);
  OpenScreen(0, [self, roundType, currentRound] {
    if (!self) return;
    // Rounds one and two have their own phrases and any other value gets the final one, so a new
    // round needs a case here.
    if (roundType == ::RoundType::MultiplesRounds)
      self->PlayPhrase(currentRound == Round::RoundOne   ? kFirstRound
                       : currentRound == Round::RoundTwo ? kSecondRound
                                                         : kFinalRound);
    else if (roundType == ::RoundType::SingleRound)
      self->PlayPhrase(kReady);
    // The delay starts only once the screen is open, so readyMessageDelay counts the time the
    // banner is fully shown and excludes the opening animation.
    self->StartRoutine(self->ReadyDelay(), "ReadyDelay", NetworkClient::kMatchRoutineTag);
  });
}

engine::Routine IngameScreenManager::ReadyDelay() {
  co_await engine::WaitForSeconds{readyMessageDelay};
  engine::Ref<IngameScreenManager> self(this);
  CloseScreen([self] {
    if (self) self->FightMessage();
  });
}

void IngameScreenManager::FightMessage() {
  SetPicture(fightIcon);
  engine::Ref<IngameScreenManager> self(this);
  OpenScreen(0, [self] {
    if (!self) return;
    self->PlayPhrase(kFight);
    self->StartRoutine(self->FightDelay(), "FightDelay", NetworkClient::kMatchRoutineTag);
  });
}

engine::Routine IngameScreenManager::FightDelay() {
  co_await engine::WaitForSeconds{fightDelay};
  engine::Ref<IngameScreenManager> self(this);
  CloseScreen([self] {
    if (self) self->StartFight();
  });
}

// The last moment to stop the match: a result that came during the banners only set a flag, and
// nothing has been released to the player yet.
void IngameScreenManager::StartFight() {
  if (EndedMeanwhile()) {
    ShowMessage(kCannotStart);
    // The client is used without a null test because EndedMeanwhile is true only when there is
    // one. The flag is cleared once its message has been asked for.
    Client()->cantStartMatch = false;
    return;
  }
  // From here RoomSingle treats a result as a real victory or defeat. It is set before the player
  // is released, so no fight runs while a result would still count as "cannot start".
  if (RoomSingle* room = RoomSingle::instance.Get()) room->gameStarted = true;
  ArenaComponents* arena = ArenaComponents::Get();
  if (ArenaMainUI* ui = arena ? arena->_mainUI.Get() : nullptr) ui->ActiveMenu(true);
  if (ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr) config->PlayerSpawned();
}

// The message pair is used only for a defeat. A victory goes to the wheel, or to the fixed victory
// message when there is no wheel.
void IngameScreenManager::SetFinishMessage(bool win, const FeedbackData& data) {
  SetPicture(win ? winIcon : loseIcon);
  engine::Ref<IngameScreenManager> self(this);
  OpenScreen(0, [self, win, data] {
    if (!self) return;
    if (win)
      self->StartRoutine(self->RewardDelay(), kRewardDelay, NetworkClient::kMatchRoutineTag);
    else
      self->StartRoutine(self->FinishDelay(data), kFinishDelay, NetworkClient::kMatchRoutineTag);
  });
}

engine::Routine IngameScreenManager::RewardDelay() {
  PlayPhrase(kWinPhrase);
  // fightDelay also times the victory and defeat banners, so changing it alters these as well as
  // the fight banner.
  co_await engine::WaitForSeconds{fightDelay};
  FortuneWheelIngameManager* wheel = _fortuneWheel.Get();
  if (wheel) wheel->UpdateUI();
  StaticComponents* s = StaticComponents::instance.Get();
  // The advert is switched on while the victory banner is still up and stays on over the wheel;
  // MessageIngameManager::Leave switches it off.
  if (Propaganda* adverts = s ? s->propaganda.Get() : nullptr) adverts->IsShowBanner(true);
  engine::Ref<IngameScreenManager> self(this);
  // The choice is made before closing and captured as a plain bool, so the callback does not hold
  // a pointer to the wheel.
  const bool withWheel = wheel != nullptr;
  CloseScreen([self, withWheel] {
    if (!self) return;
    if (withWheel)
      self->OpenScreen(1, nullptr);
    else
      self->ShowMessage(kVictory);
  });
}

// The pair is taken by value, because the routine goes on after its caller has returned and a
// reference could then dangle.
engine::Routine IngameScreenManager::FinishDelay(FeedbackData data) {
  PlayPhrase(kLosePhrase);
  co_await engine::WaitForSeconds{fightDelay};
  engine::Ref<IngameScreenManager> self(this);
  CloseScreen([self, data] {
    if (self) self->ShowMessage(data);
  });
}
