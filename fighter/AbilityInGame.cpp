/*
 * Looks abilities up by id in list order, skipping null entries.
 */
#include "fighter/AbilityInGame.h"

BaseAbility* AbilityInGame::GetAbility(int abilityId) const {
  for (const auto& a : abilityList)
    if (a && a->id == abilityId) return a.get();
  return nullptr;
}
