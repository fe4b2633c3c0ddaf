#pragma once
// The lucky wheel's records: a wheel definition (its special prize, matched by id against the
// backend's wheels), a prize with its weight or ticket slot, and a wheel built for one
// opening.
//
// A wheel holds six prizes: the special one and the five common prizes of every wheel. Its
// weights come from the backend's chance p (percent) for the special prize: q = (100 / p) / 5
// on integers, the special prize weighs 1, the first common q - 1 and the others q each, so
// the special prize holds 1 ticket in 5q (about p percent). p is clamped to 20 at most; with
// p of 0 or less the special prize gets no ticket and each common prize one, so no chance the
// backend names ever makes the special prize certain.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Rewards.h"

struct Roulette {
  int id = 0;
  std::string name;
  ResourcePath iconPath;
  std::shared_ptr<BaseRewardItem> prize;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("iconPath", iconPath);
    v("prize", prize);
  }
};

struct RoulettePrize {
  std::shared_ptr<BaseRewardItem> prize;
  int value = 0;  // the weight in a wheel, the slot index in the ticket list
};

struct DynamicLuckyWheel {
  Roulette LuckyWheelPrize;
  std::vector<RoulettePrize> prizes;
  void Register(RoulettePrize prize) { prizes.push_back(std::move(prize)); }
};

// Kept as data types for screens that bind them; nothing here reads them.
struct RouletteDatabase {
  std::vector<Roulette> roulettes;
  template <class V>
  void Fields(V& v) {
    v("roulettes", roulettes);
  }
};
struct RouletteReward {
  std::shared_ptr<BaseRewardItem> prize;
  bool usePrizeIcon = true;
  int value = 0;
  RouletteReward() = default;
  RouletteReward(std::shared_ptr<BaseRewardItem> nPrize, int nValue, const std::string& /*price*/)
      : prize(std::move(nPrize)), value(nValue) {}
};

namespace roulette {
inline constexpr int kCommonPrizes = 5;
inline constexpr int kMaxProbability = 20;
// The most wheels the backend's list may name; a longer list is logged and refused whole.
inline constexpr size_t kMaxWheels = 32;

// The wheel of the first definition whose id is wheelId, with the weights of chance p; none
// when no definition has that id or fewer than five common prizes are given (logged).
std::optional<DynamicLuckyWheel> BuildWheel(
    int probability, int wheelId, const std::vector<Roulette>& definitions,
    const std::vector<std::shared_ptr<BaseRewardItem>>& commonPrizes);
// A weight as a percentage of the total; 0 when the total is 0.
float Share(int weight, int total);
}  // namespace roulette
