#pragma once
// The guard of the local fighter. Up from `Defense` until `StopDefense`, `ResetDefense` or a
// guard break; it absorbs up to `defenseMax` melee hits, counted until `StopDefense` or a
// break clears the count (`ResetDefense` keeps it).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

class PlayerDefense : public engine::Component {
 public:
  engine::Ref<::Player> _player;
  int defenseMax = 6;
  int defenseCount = 0;

  void Defense();
  // Guard released: the count clears and a held direction resumes.
  void StopDefense();
  // The guard drops; the count stays.
  void ResetDefense();
  bool CanBlockMelee() const { return defenseCount < defenseMax; }
  void OnBlockMelee() { ++defenseCount; }
  void ResetMeleeCount() { defenseCount = 0; }
  // The given animation, or the idle animation when none is given.
  void CheckNextAnimation(const std::string& animation = {});
  void DoAnimation(const std::string& animation);
};
