#pragma once
// The in-match ability: the arena's list of abilities and the button of the equipped one.
// An ability acts on a fighter's set-up component when used and when cancelled. (A first
// form: the list and its look-up; the button is not built yet.)

#include <memory>
#include <vector>

#include "engine/core/Component.h"

class PlayerComponents;

class BaseAbility {
 public:
  int id = 0;
  virtual ~BaseAbility() = default;
  virtual void UseAbility(PlayerComponents* /*components*/) {}
  virtual void CancelAbility(PlayerComponents* /*components*/) {}
};

class AbilityInGame : public engine::Component {
 public:
  std::vector<std::shared_ptr<BaseAbility>> abilityList;

  // The first ability with that id, or null.
  BaseAbility* GetAbility(int abilityId) const;
  void Configure() {}
  void Use() {}
  void ResetAbility() {}
};
