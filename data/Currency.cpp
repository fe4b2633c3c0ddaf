/*
 * Turns values 0 to 7 into "Type1" to "Type8", others into "Type?".
 */
#include "data/Currency.h"

std::string CurrencyTypeName(CurrencyType type) {
  int n = static_cast<int>(type);
  if (n < 0 || n > 7) return "Type?";
  return "Type" + std::to_string(n + 1);
}
