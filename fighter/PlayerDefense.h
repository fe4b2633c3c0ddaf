#pragma once
// The guard of the local fighter, which absorbs melee hits up to a count. (A first form:
// the operations the other parts call; they do nothing yet.)

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

class PlayerDefense : public engine::Component {
 public:
  engine::Ref<::Player> _player;
  int defenseMax = 6;
  int defenseCount = 0;

  void Defense() {}
  void StopDefense() {}
  void ResetDefense() {}
  bool CanBlockMelee() const { return defenseCount < defenseMax; }
  void OnBlockMelee() {}
  void ResetMeleeCount() {}
  void CheckNextAnimation(const std::string& /*animation*/ = {}) {}
  void DoAnimation(const std::string& /*animation*/) {}
};
