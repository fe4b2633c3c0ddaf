/*
 * Ends a fighter's life in one pass over the components reached through `_player`. The dead flag
 * and the broadcast come first, the clean-up of running actions next, and the sound and death
 * animation last, so that nothing stopped along the way plays over them. A component that is
 * absent is skipped and the rest of the pass still runs.
 */
#include "fighter/combat/PlayerDeath.h"

#include "fighter/ArenaLinks.h"
#include "fighter/FighterEnums.h"
#include "fighter/Player.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/PlayerDamage.h"
#include "fighter/combat/PlayerSpecialCondition.h"
#include "fighter/look/CharacterAura.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerDash.h"
#include "fighter/movement/PlayerFly.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/specials/SpecialPooling.h"
#include "fighter/sync/RPCS.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "multiplayer/hud/HUD.h"

void PlayerDeath::Death() {
  ::Player* p = _player.Get();
  if (!p) return;
  // A death by lost life arrives with the flag already raised by `PlayerLife::CheckLife`; raising
  // it here covers a direct call, so the clean-up below works on a fighter already marked dead.
  p->isDead = true;
  if (RPCS* rpcs = p->RPCs()) rpcs->Death();
  CharacterAura* aura = p->Aura();
  if (aura) aura->OnInstanceDeath();
  // A dash has its own stop, so plain movement is halted only when no dash is running.
  if (p->onDash) {
    if (PlayerDash* dash = p->_dash.Get()) dash->StopDashInstantly(true, false);
  } else if (BasePlayerMovement* movement = p->_movement.Get()) {
    movement->StopMove();
  }
  if (PlayerFly* fly = p->_fly.Get()) fly->StopFlyInstantly();
  if (p->onSpecial)
    if (BasePlayerSpecial* special = p->Special()) special->OnInstanceDeath();
  // No attached object stays on a dead fighter, whether or not its special still runs.
  if (SpecialPooling* pool = arenalinks::Specials()) pool->ReleaseAttached(p->transform());
  if (p->onSpecialCondition)
    if (PlayerSpecialCondition* condition = p->Condition()) condition->OnDeath();
  if ((p->onTransformation || p->isEnergizing) && aura) aura->EnableAura(false);
  // A technique preparing or counting down to its automatic cancel.
  if (PlayerTechnique* techniques = p->Techniques())
    if (p->onTechniqueCallback || techniques->afterTimer) techniques->OnInstanceDeath();
  if (HUD* hud = arenalinks::Hud()) hud->Resetar();
  if (PlayerTransformController* controller = p->TransformController())
    controller->ChangeLayer(false, FighterLayer::kDead);
  if (PlayerDamage* damage = p->_damage.Get()) damage->OnDeath();
  PlayFighterSound(5);
  DoAnimation("D");
}

void PlayerDeath::DoAnimation(const std::string& animation) {
  if (::Player* p = _player.Get()) p->DoAnimation(animation);
}
