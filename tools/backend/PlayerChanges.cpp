/*
 * Numbers each change and keeps the latest ones, so a caller can ask what came after a given
 * number.
 */
#include "tools/backend/PlayerChanges.h"

#include <set>

namespace backend {

void PlayerChanges::Mark(const std::string& playerId) {
  kept_.emplace_back(++last_, playerId);
  while (kept_.size() > kKept) kept_.pop_front();
}

std::vector<std::string> PlayerChanges::After(int64_t after, bool* reset) const {
  std::vector<std::string> out;
  // Numbers are consecutive: with 5 the oldest kept, after = 4 missed nothing, 3 resets.
  const int64_t oldest = kept_.empty() ? last_ + 1 : kept_.front().first;
  *reset = after > last_ || after < oldest - 1;
  if (*reset) return out;
  std::set<std::string> seen;
  for (const auto& [number, player] : kept_)
    if (number > after && seen.insert(player).second) out.push_back(player);
  return out;
}

}  // namespace backend
