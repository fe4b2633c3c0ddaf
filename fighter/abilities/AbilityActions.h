#pragma once
// What an ability does to a fighter, by its kind, on the owner's copy (which also tells the
// copies) or on a remote copy (which only repeats what is visible and what every copy
// shares). UseAbility is true when the ability took effect.

struct BaseAbility;
class PlayerComponents;

namespace AbilityActions {
bool UseAbility(const BaseAbility& ability, PlayerComponents& components);
void CancelAbility(const BaseAbility& ability, PlayerComponents& components);
}  // namespace AbilityActions
