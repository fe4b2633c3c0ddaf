/*
 * Turns the backend's percentage into ticket weights for the special prize and the five common
 * ones, and turns a weight back into the percentage a slot shows.
 */
#include "economy/roulette/Roulette.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace lg = engine::log;

namespace roulette {

std::optional<DynamicLuckyWheel> BuildWheel(
    int probability, int wheelId, const std::vector<Roulette>& definitions,
    const std::vector<std::shared_ptr<BaseRewardItem>>& commonPrizes) {
  auto it = std::find_if(definitions.begin(), definitions.end(),
                         [wheelId](const Roulette& r) { return r.id == wheelId; });
  if (it == definitions.end()) return std::nullopt;
  if (commonPrizes.size() < static_cast<size_t>(kCommonPrizes)) {
    lg::Error(lg::Cat("lucky wheel: ", commonPrizes.size(), " common prizes, ", kCommonPrizes,
                      " needed; wheel ", wheelId, " left out"));
    return std::nullopt;
  }
  DynamicLuckyWheel wheel;
  wheel.LuckyWheelPrize = *it;
  // Above 20 the division below would give q = 0, as 100 / 25 / 5 does, and the special prize
  // would hold the only ticket.
  const int p = std::min(probability, kMaxProbability);
  if (p <= 0) {
    wheel.Register({it->prize, 0});
    for (int i = 0; i < kCommonPrizes; ++i) wheel.Register({commonPrizes[size_t(i)], 1});
    return wheel;
  }
  // For p = 7, 100 / 7 is 14 and q is 2: the weights 1, 1, 2, 2, 2, 2 make 10 tickets, a 10
  // percent chance. For p = 20, q is 1 and the first common prize gets no ticket.
  const int q = (100 / p) / 5;
  wheel.Register({it->prize, 1});
  wheel.Register({commonPrizes[0], q - 1});
  for (int i = 1; i < kCommonPrizes; ++i) wheel.Register({commonPrizes[size_t(i)], q});
  return wheel;
}

float Share(int weight, int total) {
  return total > 0 ? 100.f * static_cast<float>(std::max(weight, 0)) / static_cast<float>(total)
                   : 0.f;
}

}  // namespace roulette
