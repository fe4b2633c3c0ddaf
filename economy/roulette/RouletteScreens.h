#pragma once
// The lucky wheel window as a template built in code ("UI/LuckyWheel": title, the wheel
// chooser, the prize description, six slots, spin and close buttons), and placing it in a
// scene wired to the locator's adverts, the scene's waiting notice and reward window, with
// the wheels, common prizes, texts and step timings of "Config/LuckyWheel".
#include <memory>
#include <string>
#include <vector>

#include "economy/roulette/Roulette.h"
#include "engine/core/World.h"

class FlexibleWindow;
class RewardWindow;
class RouletteManager;

namespace roulettescreens {

inline constexpr const char* kLuckyWheel = "UI/LuckyWheel";
inline constexpr int kSlots = 6;

struct LuckyWheelData {
  std::vector<std::string> tittle, description, empty, spin;  // one per language
  float startDelay = 0.1f;
  float decreaseRate = 0.1f;
  int initialWhirls = 2;
  std::vector<Roulette> wheels;
  std::vector<std::shared_ptr<BaseRewardItem>> commonPrizes;
  template <class V>
  void Fields(V& v) {
    v("tittle", tittle);
    v("description", description);
    v("empty", empty);
    v("spin", spin);
    v("startDelay", startDelay);
    v("decreaseRate", decreaseRate);
    v("initialWhirls", initialWhirls);
    v("wheels", wheels);
    v("commonPrizes", commonPrizes);
  }
};

void Register(engine::World& world);
// Makes the window under parent; null (logged) when the template is missing.
RouletteManager* Add(engine::World& world, engine::Transform* parent, FlexibleWindow* notice,
                     RewardWindow* rewardWindow);

}  // namespace roulettescreens
