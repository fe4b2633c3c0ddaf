/*
 * Pure functions that turn damage and defence into a share of life: raw numbers are cleaned first,
 * then divided or scaled by damage class and guard.
 */
#include "fighter/combat/DamageUtils.h"

#include <algorithm>
#include <cmath>

namespace KPB {
namespace {
// An infinite defence is not finite either, so it falls to kMinDefense too.
float Defense(float value) {
  return std::isfinite(value) ? std::max(value, DamageUtils::kMinDefense)
                              : DamageUtils::kMinDefense;
}
float Amount(float value) {
  return std::isfinite(value) ? std::max(value, 0.f) : 0.f;
}
}  // namespace

float DamageUtils::Divisor(SpecialDamageType type, bool onDefense) {
  const float k = onDefense ? 14.f : 7.f;
  switch (type) {
    case SpecialDamageType::Bullet:
    case SpecialDamageType::Wave:
      return k / 0.75f;
    case SpecialDamageType::SmallBlast:
      return 2 * k;
    case SpecialDamageType::Brisvel:
      // Gives 6, or 13 on a guard.
      return k - 1;
    case SpecialDamageType::BrisvelPremium:
      return k - 2;
    case SpecialDamageType::Trail:
    case SpecialDamageType::Flame:
      break;
  }
  return k;
}

// Example: damage 30 plus power 40 against defence 100 is 0.7; Flame divides by 7 for 0.1 of a
// life, or by 14 for 0.05 on a guard.
float DamageUtils::CalculeDamage(SpecialDamageType type, float specialDamage, float proxyDamage,
                                 float localDefense, bool onDefense) {
  const float base = (Amount(specialDamage) + Amount(proxyDamage)) / Defense(localDefense);
  return base / Divisor(type, onDefense);
}

float DamageUtils::CalculeMeleeDamage(float proxyDamage, float localDefense, bool onDefense) {
  return Amount(proxyDamage) / Defense(localDefense) * (onDefense ? 0.021f : 0.042f);
}

}  // namespace KPB
