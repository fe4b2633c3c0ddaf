#pragma once
// The melee combos of the local fighter: a chain of steps from the form's combo list, each
// continued when melee was pressed again and an opponent is still in reach. (A first form:
// the operations the other parts call; they do nothing yet.)

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;
struct ComboProperty;

class PlayerCombat : public engine::Component, public IUpdate {
 public:
  engine::Ref<::Player> _player;
  const ComboProperty* currentProperty = nullptr;
  bool combatSequence = false;
  float timer = 0;
  int combatIndex = 1;
  bool showHitEffect = false;
  // The copies show a melee hit box.
  bool OnMelee = false;

  void Combat() {}
  void StopCombatImmediatly() {}
  void ForceFinishMelee() {}
  // An opponent within the current step's reach.
  bool hitPlayer() const { return false; }
  void DoUpdate() override {}
};
