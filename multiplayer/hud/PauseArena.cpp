/*
 * Decides whether the pause question may open, and carries out the leaving once it is confirmed.
 * DoPause only asks the menu to open; the menu sets `pause` through PauseGame when the dialog is
 * really up, and that flag stops a second opening.
 */
#include "multiplayer/hud/PauseArena.h"

#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "fighter/movement/InputController.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/DefeatController.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/hud/PauseMenu.h"
#include "social/ranking/RankingScore.h"
#include "ui/UiSupport.h"

void PauseArena::DoPause() {
  ArenaComponents* arena = ArenaComponents::Get();
  DefeatController* defeat = arena ? arena->defeatController.Get() : nullptr;
  if ((defeat && defeat->IsDefeatShow()) || pause) return;
  if (PauseMenu* menu = _pauseMenu.Get()) menu->Pause();
}

void PauseArena::DesPauseGame() {
  Hooks().PlayButtonSound();
  pause = false;
}

void PauseArena::OnLeaveRoom() {
  Hooks().PlayButtonSound();
  StaticComponents* s = StaticComponents::instance.Get();
  ArenaComponents* arena = ArenaComponents::Get();
  SocialManager* social = s ? s->socialManager.Get() : nullptr;
  DefeatEnemyController* rewards = arena ? arena->defeatEnemyController.Get() : nullptr;
  if (social && social->isAutenthicate())
    if (RankingScore* ranking = arena ? arena->rankingScore.Get() : nullptr) ranking->SetScore();
  if (InputController* input = arena ? arena->_input.Get() : nullptr) input->RemoveRpcs();
  NetworkClient* client = s ? s->networkClient.Get() : nullptr;
  // The score and the RPC removal come before this test, so they are done even without a client.
  if (!client) return;
  // A single match returns here, so the additional money is set to 0 just for the other room
  // types.
  if (client->roomType == RoomType::Single) return client->LeaveSingleMode();
  if (rewards) rewards->SetAdditionalMoney(0);
  client->AbandonarPartida();
}
