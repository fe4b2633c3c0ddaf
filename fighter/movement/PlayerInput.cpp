/*
 * Decides for each button event whether the fighter's state allows the action, then calls the
 * component that performs it. The held flags of the directions, jump, guard and charge are written
 * before the state checks, so a refused press or a release during a stun is still known to
 * whatever runs next. State flags such as onDash and onSpecial are read here but not written.
 * Actions that replace a dash stop it first, and each method has its own list of blocking states,
 * so a new state must be weighed in each of them.
 */
#include "fighter/movement/PlayerInput.h"

#include "fighter/ArenaLinks.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/PlayerCombat.h"
#include "fighter/combat/PlayerDamage.h"
#include "fighter/combat/PlayerDefense.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerDash.h"
#include "fighter/movement/PlayerJump.h"
#include "fighter/movement/PlayerTeleport.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/techniques/PlayerTechnique.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/hud/HUD.h"

void PlayerInput::RemoveRpcs() {
  ::Player* p = _player.Get();
  if (PlayerComponents* components = p ? p->_components.Get() : nullptr) components->RemoveRPCS();
}

// Skips the checks of DirectionInput and leaves the held flags alone.
void PlayerInput::DoMovement(float direction) {
  ::Player* p = _player.Get();
  if (BasePlayerMovement* movement = p ? p->_movement.Get() : nullptr) movement->Move(direction);
}

// d is +1 for right and -1 for left. The order of the steps is the priority: a special, then the
// reaction to a hit, the blocking states, the guard teleport, a running dash, a new dash, and last
// plain walking or steering. Each step that consumes the press returns.
void PlayerInput::DirectionInput(int d) {
  ::Player* p = _player.Get();
  if (!p) return;
  // own is a reference, so setting it below writes the Player's flag; other is a copy that tells
  // whether the opposite button was already held.
  bool& own = d > 0 ? p->buttonRightPressed : p->buttonLeftPressed;
  const bool other = d > 0 ? p->buttonLeftPressed : p->buttonRightPressed;
  if (own) return;  // a repeated press
  own = true;
  if (!p->Initialized) return;
  BasePlayerMovement* movement = p->_movement.Get();
  // While a special runs, a direction moves the fighter only if the special allows control. One
  // that merely waits for its callback is told to end instead, and the press goes on.
  if (p->onSpecial && !p->waitiningSpecialCalback) {
    if (p->controlSpecial && movement) movement->Move(float(d));
    return;
  }
  if (p->onSpecial)
    if (BasePlayerSpecial* special = p->Special()) special->DisableOnMovement();
  // A paralysed or teleporting fighter does not escape a hit stun either.
  if (p->paralised || p->onTeleport) return;
  // In a hit stun a direction is a way out: with guard held it teleports, otherwise it recovers.
  if (p->defensePressed && p->onDamage && !p->onDamageEffect) {
    if (PlayerTeleport* teleport = p->_teleport.Get()) teleport->DamageTeleport(float(d));
  } else if (p->onDamage && !p->onDamageEffect) {
    if (PlayerDamage* damage = p->_damage.Get()) damage->RecomposeOnMovement();
  }
  // These flags are read after the calls above because those may have changed them: a teleport
  // just begun, or a special that did not end, stops the press here.
  if (p->isEnergizing || p->onTeleport || p->paralised || p->onDamageEffect || p->onCombat ||
      p->onSpecial || p->isDead || p->onTransformation || p->onTechniqueCallback)
    return;
  PlayerAttributes* attributes = p->Attributes();
  // While guarding a direction never walks; it teleports or does nothing.
  if (p->isDefending) return GuardTeleport(d);
  PlayerDash* dash = p->_dash.Get();
  if (p->onDash) {
    // Only the direction against the dash counts. Dashing right, a left tap has d = -1 and
    // Direction() equals 1, so the dash turns; a right tap then meets Direction() = -1 with
    // onDashReverse set and ends it.
    if (dash && dash->Direction() == float(-d)) {
      if (p->onDashReverse)
        dash->StopDashInstantly(true, true);
      else
        dash->ReverseDirection(d);
    }
    return;
  }
  PlayerTransformController* controller = p->TransformController();
  // The first right tap finds canDash false, opens the window and walks; the second finds it true
  // with the fighter facing right and dashes. Right then left fails on the facing, so the left tap
  // only turns the fighter, and a further left tap inside the same window dashes.
  if (dash && attributes && attributes->CanDash() && p->canDash && controller &&
      controller->Direction() == float(d)) {
    dash->Dash(d);
    return;
  }
  // An open window is not restarted, so quick taps cannot stretch it.
  if (dash && !p->canDash) dash->ConfigureDash();
  if (!movement) return;
  // In flight only the direction is recorded. PlayerFly's step reads it, and a walking step beside
  // it would set the velocity of the same body.
  if (p->isFlying) {
    movement->OnMove(float(d));
    return;
  }
  movement->Move(float(d));
  // With the other button already held the run animation is not started again.
  if (!other) movement->CheckNextAnimation("R");
}

// The caller must have checked the Player. Energy equal to the cost is enough, and it is taken
// only after the teleport has really begun.
void PlayerInput::GuardTeleport(int d) {
  ::Player* p = _player.Get();
  PlayerAttributes* attributes = p->Attributes();
  PlayerTeleport* teleport = p->_teleport.Get();
  if (!teleport || !attributes || !attributes->CanTeleport() || p->onDash ||
      p->Energy() < teleport->ValueToTeleport())
    return;
  // A teleport cancelled at once (someone stands at the landing point) costs nothing and
  // keeps the guard.
  if (!teleport->Teleport(float(d))) return;
  if (PlayerDefense* defense = p->_defense.Get()) defense->ResetDefense();
  if (PlayerEnergize* energize = p->_energize.Get())
    energize->IncreaseEnergy(-teleport->ValueToTeleport());
}

// The flag is cleared before any check, so a button let go during a stun or a special does not
// make the fighter run on when that ends.
void PlayerInput::StopDirectionInput(int d) {
  ::Player* p = _player.Get();
  if (!p) return;
  (d > 0 ? p->buttonRightPressed : p->buttonLeftPressed) = false;
  const bool other = d > 0 ? p->buttonLeftPressed : p->buttonRightPressed;
  if (!p->Initialized) return;
  if (p->isEnergizing || p->paralised || p->onTeleport || p->onDamageEffect || p->onCombat ||
      p->onSpecial || p->isDead || p->onTransformation || p->onTechniqueCallback)
    return;
  BasePlayerMovement* movement = p->_movement.Get();
  if (!movement) return;
  // Letting go of right while left is still held turns the fighter left: d is 1, so Move gets -1.
  if (other) {
    movement->Move(float(-d));
    return;
  }
  if (p->isDefending || p->onDash) return;
  movement->StopMove();
  movement->CheckNextAnimation();
}

void PlayerInput::Jump() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->jumpPressed = true;
  if (!p->Initialized) return;
  if (p->onTeleport || p->paralised || p->isEnergizing || p->isDead || p->isDefending ||
      p->onTransformation || p->onTechniqueCallback)
    return;
  // During a hit, jump is only a recovery, and only once the hit effect is over; it does not lead
  // to a jump in either case.
  if (p->onDamage) {
    if (p->onDamageEffectOver)
      if (PlayerDamage* damage = p->_damage.Get()) damage->Recompose();
    return;
  }
  PlayerJump* jump = p->_jump.Get();
  if (p->onSpecial && !p->waitiningSpecialCalback) {
    if (p->controlSpecial && jump) jump->ExecuteJump();
    return;
  }
  if (p->onSpecial)
    if (BasePlayerSpecial* special = p->Special()) special->DisableOnMovement();
  // The callback lets a held direction carry on into the jump; false keeps it from starting a run
  // animation that the jump would replace.
  if (p->onDash)
    if (PlayerDash* dash = p->_dash.Get()) dash->StopDashInstantly(false, true);
  if (jump) jump->Jump();
}

void PlayerInput::StopJump() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->jumpPressed = false;
  if (!p->Initialized) return;
  if (p->onSpecial || p->paralised || p->onTeleport || p->isDead || p->onTransformation ||
      p->onDash || p->onTechniqueCallback)
    return;
  if (PlayerJump* jump = p->_jump.Get()) jump->CancelJump();
}

void PlayerInput::DeUpButton() {
  if (::Player* p = _player.Get()) p->buttonUpPressed = false;
}

void PlayerInput::Combat() {
  ::Player* p = _player.Get();
  if (!p || !p->Initialized || p->isEnergizing || p->isDead || p->onTransformation ||
      p->paralised || p->onTechniqueCallback || p->onDamage || p->onSpecial || p->isDefending ||
      p->onTeleport)
    return;
  PlayerCombat* combat = p->_combat.Get();
  if (!combat) return;
  if (p->onDash) {
    // A dash is given up for melee only when there is a player to hit; otherwise the press is
    // ignored and the dash runs on.
    if (!combat->hitPlayer()) return;
    // No callback, so a held direction does not start a run underneath the attack.
    if (PlayerDash* dash = p->_dash.Get()) dash->StopDashInstantly(true, false);
  }
  combat->Combat();
}

// A dash is not among the blocking states and is not stopped here.
void PlayerInput::Special(int id) {
  ::Player* p = _player.Get();
  if (!p || !p->Initialized || p->isEnergizing || p->onCombat || p->paralised || p->onDamage ||
      p->isDead || p->onTransformation || p->onSpecial || p->onTechniqueCallback ||
      p->isDefending || p->onTeleport)
    return;
  if (BasePlayerSpecial* special = p->Special()) special->DoSpecial(id);
}

// The hold is recorded even when charging is refused, for example in the air.
void PlayerInput::Energize() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->buttonEnergyPressed = true;
  if (!p->Initialized || p->isEnergizing || !p->isGrounded || p->paralised || p->onDamage ||
      p->onCombat || p->onTeleport || p->onSpecial || p->isDead || p->isDefending ||
      p->onTransformation || p->onTechniqueCallback)
    return;
  if (p->onDash)
    if (PlayerDash* dash = p->_dash.Get()) dash->StopDashInstantly(true, false);
  if (PlayerEnergize* energize = p->_energize.Get()) energize->Energize();
}

void PlayerInput::StopEnergize() {
  ::Player* p = _player.Get();
  if (!p) return;
  p->buttonEnergyPressed = false;
  // The last condition limits the stop to a charge that is running; otherwise just the held flag
  // changes.
  if (!p->Initialized || p->isDefending || p->paralised || p->onDamage || p->onTeleport ||
      p->onDash || p->onCombat || p->isDead || p->onSpecial || p->onTransformation ||
      p->onTechniqueCallback || !p->isEnergizing)
    return;
  if (PlayerEnergize* energize = p->_energize.Get()) {
    energize->StopEnergize();
    energize->OnStopEnergize();
  }
}

void PlayerInput::Defense() {
  ::Player* p = _player.Get();
  if (!p || !p->Initialized) return;
  // Set even when the guard is refused, because DirectionInput reads it during a hit stun to
  // choose the teleport.
  p->defensePressed = true;
  PlayerAttributes* attributes = p->Attributes();
  if (!p->isGrounded || p->paralised || p->isEnergizing || p->onTeleport || p->isDead ||
      p->onSpecial || p->onCombat || p->onTransformation || p->onTechniqueCallback || !attributes ||
      !attributes->CanDefense())
    return;
  if (p->onDash)
    if (PlayerDash* dash = p->_dash.Get()) dash->StopDashInstantly(true, false);
  if (PlayerDefense* defense = p->_defense.Get()) defense->Defense();
}

void PlayerInput::AltDefense() {
  ::Player* p = _player.Get();
  if (!p || !p->Initialized) return;
  p->defensePressed = false;
  PlayerDefense* defense = p->_defense.Get();
  // Guard let go during a hit resets the defense directly and skips the checks and the normal stop
  // below.
  if (p->onDamage) {
    if (defense) defense->ResetDefense();
    return;
  }
  PlayerAttributes* attributes = p->Attributes();
  if (!p->isGrounded || p->paralised || p->isEnergizing || p->onDash || p->isDead || p->onCombat ||
      p->onSpecial || p->onTransformation || p->onTechniqueCallback || !attributes ||
      !attributes->CanDefense())
    return;
  if (!p->onTeleport && defense) defense->StopDefense();
}

// Switching has no state checks beyond initialization, so it also works while stunned or in the
// middle of another action.
void PlayerInput::ChangeTechnique() {
  ::Player* p = _player.Get();
  if (!p || !p->Initialized) return;
  if (PlayerTechnique* techniques = p->Techniques()) techniques->ChangeTechnique();
}

void PlayerInput::UseTechnique() {
  ::Player* p = _player.Get();
  if (!p || !p->Initialized || !p->isGrounded || p->isEnergizing || p->paralised || p->onTeleport ||
      p->isDead || p->onSpecial || p->onDamage || p->onTransformation || p->isDefending ||
      p->onTechniqueCallback)
    return;
  // The dash ends without resuming a held direction, so the technique does not start from a run.
  if (p->onDash)
    if (PlayerDash* dash = p->_dash.Get()) dash->StopDashInstantly(true, false);
  if (PlayerTechnique* techniques = p->Techniques()) techniques->UseTechnique();
}

void PlayerInput::Transformation() {
  ::Player* p = _player.Get();
  if (!p || !p->Initialized || p->paralised || p->isDefending || p->isEnergizing || p->onCombat ||
      p->onSpecial || p->onTeleport || p->isDead || p->onDamage)
    return;
  HUD* hud = arenalinks::Hud();
  PlayerTransformation* transformation = p->_transformation.Get();
  if (!hud || !transformation) return;
  // The HUD button's state picks the way: Action2 goes back, Action1 transforms, and in any other
  // state the press does nothing.
  if (hud->StAction() == ButtonAction::Action2)
    transformation->DeTransformation();
  else if (hud->StAction() == ButtonAction::Action1)
    transformation->Transformation(false);
}
