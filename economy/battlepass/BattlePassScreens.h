#pragma once
// The battle pass window as a template built in code ("UI/BattlePass": title, description,
// score line, a scrolling row of tiers, close button) with its tier template
// ("UI/BattlePassSlot"), and placing it in a scene with the tiers of "Config/BattlePass".
#include <vector>

#include "economy/battlepass/BattlePassReward.h"
#include "engine/core/World.h"

class BattlePassManager;
class RewardWindow;

namespace battlepassscreens {

inline constexpr const char* kBattlePass = "UI/BattlePass";
inline constexpr const char* kBattlePassSlot = "UI/BattlePassSlot";

struct BattlePassData {
  std::vector<BattlePassReward> rewards;
  template <class V>
  void Fields(V& v) {
    v("rewards", rewards);
  }
};

void Register(engine::World& world);
// Makes the window under parent; null (logged) when the template is missing. A claimed tier
// shows its reward in rewardWindow.
BattlePassManager* Add(engine::World& world, engine::Transform* parent,
                       RewardWindow* rewardWindow = nullptr);

}  // namespace battlepassscreens
