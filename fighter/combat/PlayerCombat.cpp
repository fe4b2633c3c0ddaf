/*
 * Runs the local fighter's combo as a timed state machine. Combat either starts a chain or notes a
 * further press; DoCombat plays a step and sets the timer, which DoUpdate counts down to the hit
 * moment and then to the end of the step. There CheckCombatSequence goes on to the next step or
 * finishes. DoUpdate runs only while the component is registered with LocalUpdate, from
 * StartCombat until EndCombo.
 */
#include "fighter/combat/PlayerCombat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighter/ArenaLinks.h"
#include "fighter/LocalUpdate.h"
#include "fighter/Player.h"
#include "fighter/PlayerAttributes.h"
#include "fighter/PlayerTransformController.h"
#include "fighter/combat/ComboProperty.h"
#include "fighter/combat/ComboUIManager.h"
#include "fighter/combat/PlayerEnergize.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/look/CameraManager.h"
#include "fighter/movement/BasePlayerMovement.h"
#include "fighter/movement/PlayerRigidbodyController.h"
#include "fighter/movement/RaycastManager.h"
#include "fighter/sync/RPCS.h"

namespace {
constexpr int kMissSound = 1;
}

// Step numbers count from 1: number 1 is element 0, and 0 or a number past the end gives null.
const ComboProperty* PlayerCombat::Step(int number) const {
  ::Player* p = _player.Get();
  PlayerAttributes* attributes = p ? p->Attributes() : nullptr;
  if (!attributes || number < 1 || size_t(number) > attributes->Combo().size()) return nullptr;
  return &attributes->Combo()[size_t(number - 1)];
}

bool PlayerCombat::hitPlayer() {
  ::Player* p = _player.Get();
  // Before the first combo there is no current step, so the reach of step 1 is used.
  const ComboProperty* step = currentProperty ? currentProperty : Step(1);
  PlayerTransformController* controller = p ? p->TransformController() : nullptr;
  if (!step || !controller) return false;
  engine::Transform* origin = controller->RaycastTransform();
  const engine::Vector2 from((origin ? origin : p->transform())->position());
  return RaycastManager::VerticalRaycast(from, {controller->Direction(), 0},
                                         step->clientVariables.hitDistance, int(p->CombatLayer()))
      .has_value();
}

void PlayerCombat::Combat() {
  ::Player* p = _player.Get();
  if (!p) return;
  if (!p->onCombat) return StartCombat();
  // The timer starts at totalTime and only falls, so a press at any point of the step is noted;
  // several presses count as one.
  if (currentProperty && timer <= currentProperty->clientVariables.totalTime) combatSequence = true;
}

void PlayerCombat::StartCombat() {
  ::Player* p = _player.Get();
  const ComboProperty* first = Step(combatIndex);
  if (!p || !first) return;
  p->onCombat = true;
  if (LocalUpdate* update = p->_update.Get()) update->RegisterUpdate(this);
  BasePlayerMovement* movement = p->_movement.Get();
  if (first->clientVariables.stopMovement && movement) movement->StopMove();
  // Must be set before hitPlayer, which measures the reach of currentProperty.
  currentProperty = first;
  // The push forward is given only when nobody is in reach yet.
  if (!hitPlayer() && first->clientVariables.moveOnCombo)
    if (PlayerRigidbodyController* body = p->_rigidbody.Get()) body->AddHorizontalForce(1);
  DoCombat();
}

void PlayerCombat::DoCombat() {
  ::Player* p = _player.Get();
  const ComboProperty* step = Step(combatIndex);
  if (!p || !step) return;
  // From here currentProperty is the step being played, while combatIndex moves on to the next one
  // at the end of this method.
  currentProperty = step;
  if (RPCS* rpcs = p->RPCs()) rpcs->EnableMelee(true, step->animationHash);
  OnMelee = true;
  if (p->isGrounded)
    if (PlayerEffect* effect = p->EffectManager()) {
      PlayerTransformController* controller = p->TransformController();
      engine::Transform* body = controller ? controller->AnimationTransform() : nullptr;
      effect->CustomEffect(step->effect,
                           engine::Vector2((body ? body : p->transform())->position()), nullptr);
    }
  p->DoAnimation(step->animationHash);
  timer = step->clientVariables.totalTime;
  PlayerAttributes* attributes = p->Attributes();
  const int steps = attributes ? int(attributes->Combo().size()) : 0;
  // With three steps the index runs 1, 2, 3, 1; a single step repeats itself.
  combatIndex = combatIndex >= steps ? 1 : combatIndex + 1;
}

void PlayerCombat::DoUpdate() {
  ::Player* p = _player.Get();
  if (!p || !currentProperty) return;
  timer -= gameObject()->world().time().deltaTime;
  if (timer <= 0) return CheckCombatSequence();
  // The timer counts remaining time: with totalTime 0.5 and hitAtTime 0.3 the hit comes 0.2 s into
  // the step. The end test above runs first, so hitAtTime has to be above 0 for the hit to come.
  if (timer <= currentProperty->clientVariables.hitAtTime && !showHitEffect) HitMoment();
}

void PlayerCombat::HitMoment() {
  ::Player* p = _player.Get();
  // Set before anything else, so the hit moment happens once per step, whether it lands or misses.
  showHitEffect = true;
  if (PlayerRigidbodyController* body = p->_rigidbody.Get()) {
    if (p->isGrounded) {
      body->Kinematic(true);
      body->ResetVelocity();
    } else {
      // In the air only the horizontal speed is dropped, so a rise or fall goes on.
      body->ResetVelocityX();
    }
  }
  if (!hitPlayer()) return PlayFighterSound(kMissSound);
  PlayerTransformController* controller = p->TransformController();
  const engine::Vector2 at =
      controller
          ? controller->GetCorrectPosition(currentProperty->effectConfig.effectPosition.ToVector2())
          : engine::Vector2(p->transform()->position());
  PlayFighterSound(currentProperty->soundEffect);
  if (CameraManager* camera = arenalinks::Camera()) camera->OnCombo();
  if (ComboUIManager* text = arenalinks::ComboText()) text->OnCombo();
  if (PlayerEnergize* energize = p->_energize.Get()) energize->OnCombatHit();
  if (PlayerEffect* effect = p->EffectManager()) effect->CombatEffect(at);
}

void PlayerCombat::CheckCombatSequence() {
  ::Player* p = _player.Get();
  if (!p || p->isDead) return;
  // Reach is tested again with the step that just ended; without a noted press the ray is not cast
  // at all.
  if (!combatSequence || !hitPlayer()) return FinishCombat();
  CombatSequence();
}

void PlayerCombat::CombatSequence() {
  // The noted press is used up here, so each further step needs a new one. With showHitEffect left
  // set, the next step would have no hit moment.
  combatSequence = false;
  showHitEffect = false;
  DoCombat();
}

void PlayerCombat::ForceFinishMelee() {
  ::Player* p = _player.Get();
  if (RPCS* rpcs = p ? p->RPCs() : nullptr) rpcs->DisableMelee();
  OnMelee = false;
}

void PlayerCombat::EndCombo() {
  ::Player* p = _player.Get();
  combatIndex = 1;
  // Reached from DoUpdate when a step runs out, so the component can deregister in the middle of
  // its own update.
  if (LocalUpdate* update = p ? p->_update.Get() : nullptr) update->DeRegisterUpdate(this);
  combatSequence = showHitEffect = false;
  if (p) p->onCombat = false;
}

void PlayerCombat::FinishCombat() {
  ::Player* p = _player.Get();
  if (!p) return;
  // The combo state is cleared before a held direction resumes, so movement starts with onCombat
  // already off.
  ForceFinishMelee();
  EndCombo();
  BasePlayerMovement* movement = p->_movement.Get();
  PlayerRigidbodyController* body = p->_rigidbody.Get();
  const bool moving = movement && movement->ResumeHeldDirection({});
  if (moving) {
    p->DoAnimation(p->isGrounded ? "R" : p->isFlying ? "J" : "J2");
    return;
  }
  if (p->isGrounded) {
    if (body) {
      body->Kinematic(true);
      body->ResetVelocity();
    }
    p->DoIdleAnimation();
  } else {
    if (body) {
      body->Kinematic(false);
      body->ResetVelocityX();
    }
    p->DoAnimation("J2");
  }
}

void PlayerCombat::StopCombatImmediatly() {
  ::Player* p = _player.Get();
  EndCombo();
  if (RPCS* rpcs = p ? p->RPCs() : nullptr) rpcs->DisableMelee();
}
