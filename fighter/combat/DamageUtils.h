#pragma once
// The damage formulas, as fractions of a full life (life runs from 0 to 1). A special hits
// with (its own damage + the shooter's power) / the victim's defence, divided by a divisor
// of its damage class, which doubles (plus one) while the victim guards; a melee hit with
// the attacker's damage / the victim's defence times 0.042, or 0.021 on a guard.
//
// A defence below kMinDefense (0 or not a number among them) counts as kMinDefense, and
// damage that is not a number counts as 0, so a hit never yields an endless or undefined
// result.

#include "data/Specials.h"

namespace KPB {

struct DamageUtils {
  static constexpr float kMinDefense = 1;

  static float CalculeDamage(SpecialDamageType type, float specialDamage, float proxyDamage,
                             float localDefense, bool onDefense);
  static float CalculeMeleeDamage(float proxyDamage, float localDefense, bool onDefense);
  // The divisor of a damage class (k is 7, or 14 on a guard).
  static float Divisor(SpecialDamageType type, bool onDefense);
};

}  // namespace KPB
