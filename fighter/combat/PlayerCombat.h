#pragma once
// The melee combos of the local fighter: a chain of steps taken in order from the combo
// list, each a fixed-length animation with one hit moment. The chain goes on only when melee
// was pressed again during the step and an opponent is still in reach when it ends; after
// the last step it starts again from the first. On this client a step is feedback only (hit
// sound, camera shake, hit count, hit effect, energy); the copies arm their melee hit box
// with each step ("EnableMelee"), and the victim's client decides the damage.
//
// A combo starts from the first step of the list; an empty list plays nothing. A dead
// fighter's step neither continues nor finishes by itself.

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;
struct ComboProperty;

class PlayerCombat : public engine::Component, public IUpdate {
 public:
  engine::Ref<::Player> _player;
  // The step being played (the first of the list before the first combo).
  const ComboProperty* currentProperty = nullptr;
  bool combatSequence = false;
  float timer = 0;
  int combatIndex = 1;
  bool showHitEffect = false;
  // The copies show a melee hit box.
  bool OnMelee = false;

  void Combat();
  void StartCombat();
  void DoCombat();
  void CheckCombatSequence();
  void CombatSequence();
  void FinishCombat();
  // Interrupted (a jump, a hit, a condition): no animation or movement follows.
  void StopCombatImmediatly();
  // The copies hide the hit box.
  void ForceFinishMelee();
  // An opponent within the current step's reach, along the facing.
  bool hitPlayer();
  void DoUpdate() override;

 private:
  const ComboProperty* Step(int number) const;
  void HitMoment();
  void EndCombo();
};
