#pragma once
// Money, counts and experience are worked out in 64 bits and kept within [0, 2^31 − 1]: an
// outside amount, a large multiplier or a damaged saved value never wraps a balance around or
// takes it below nothing.

#include <algorithm>
#include <cstdint>
#include <limits>

inline int ClampAmount(int64_t amount) {
  return static_cast<int>(std::clamp<int64_t>(amount, 0, std::numeric_limits<int>::max()));
}

inline int AddAmounts(int64_t a, int64_t b) {
  return ClampAmount(a + b);
}
