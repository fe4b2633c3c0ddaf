#pragma once
// Money arithmetic that saturates at the limits of int: an outside amount or a damaged saved
// balance never wraps a balance around to the other sign.

#include <algorithm>
#include <cstdint>
#include <limits>

inline int AddAmounts(int64_t a, int64_t b) {
  return static_cast<int>(
      std::clamp<int64_t>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
