// The owner's death sequence: everything stops at once, the copies are told, and one second
// later the death is reported to the room.

#include "characters/PlayerInfo.h"
#include "core/StaticComponents.h"
#include "economy/items/ItemIngameManager.h"
#include "engine/core/Routine.h"
#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/abilities/AbilityInGame.h"
#include "fighter/combat/PlayerDeath.h"
#include "fighter/look/PlayerCamera.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/setup/PlayerComponents.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/Room.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/single/RoomSingle.h"
#include "social/RankingCharacter.h"

namespace {
// Null without an arena or a camera; both callers then skip only their camera step and the
// sequence goes on.
PlayerCamera* FollowCamera() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->playerCamera.Get() : nullptr;
}
}  // namespace

// Runs the immediate part of the death in one call and leaves the rest to LocalDeathRoutine.
// Without a Player nothing happens, so no death is reported either; a missing body, screen,
// keyboard set-up or item manager costs only its own step.
void PlayerComponents::Death(int killerID) {
  ::Player* player = _player.Get();
  if (!player) return;
  if (PlayerDeath* death = player->_death.Get()) death->Death();
  // The body is made kinematic and its velocity cleared, so it does not drift on during the second
  // before the report.
  if (PlayerRigidbodyController* body = player->_rigidbody.Get()) {
    body->Kinematic(true);
    body->ResetVelocity();
  }
  StartRoutine(LocalDeathRoutine(this, killerID), "LocalDeath");
  if (ArenaMainUI* ui = arenalinks::MainUI()) {
    ui->ActiveScreen(1, false);
    ui->ConfigureScreen(1, false);
  }
  if (ArenaConfig* config = arenalinks::Config()) config->DisableKeyboard();
  if (AbilityInGame* ability = arenalinks::Abilities()) ability->ResetAbility();
  StaticComponents* statics = StaticComponents::instance.Get();
  if (RankingCharacter* ranking = statics ? statics->ranking.Get() : nullptr)
    ranking->IncreaseRank(Rank::Death);
  if (ArenaComponents* arena = ArenaComponents::Get())
    if (ItemIngameManager* items = arena->_itemManager.Get()) items->Reset();
}

// Static, with a Ref to the component, because the fighter can be destroyed while the routine
// waits: the Ref is asked again after each wait. The waits add up, 0.4 s to RemoveRPCS and 0.6 s
// more to the report, 1 s in all.
engine::Routine PlayerComponents::LocalDeathRoutine(engine::Ref<PlayerComponents> self,
                                                    int killerID) {
  if (PlayerCamera* camera = FollowCamera())
    if (CameraEffects* effects = camera->cameraEffects.Get()) effects->OnDeathEffect();
  co_await engine::WaitForSeconds{0.4f};
  if (PlayerComponents* c = self.Get()) c->RemoveRPCS();
  co_await engine::WaitForSeconds{0.6f};
  if (self.Get()) self->OnInstanceDeath(killerID);
}

void PlayerComponents::OnInstanceDeath(int killerID) {
  if (PlayerCamera* camera = FollowCamera()) camera->GoodByeCamera();
  StaticComponents* statics = StaticComponents::instance.Get();
  NetworkClient* client = statics ? statics->networkClient.Get() : nullptr;
  // A missing client counts as not single, so the report goes to Room. In a single match without a
  // RoomSingle nothing is reported, as the else belongs to the outer test. Only Room receives the
  // killer's id.
  if (client && client->roomType == RoomType::Single) {
    if (RoomSingle* room = RoomSingle::instance.Get()) room->OnDefeated();
  } else if (Room* room = Room::instance.Get()) {
    room->Death(killerID);
  }
}
