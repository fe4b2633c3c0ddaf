#pragma once
// A battle pass tier: the score it needs and what it pays.
#include <memory>
#include <string>

#include "data/Rewards.h"

struct BattlePassRewardProperty {
  ResourcePath icon;  // not read: the slot shows the reward's own icon
  std::shared_ptr<BaseRewardItem> reward;
  std::string name;
  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("reward", reward);
    v("name", name);
  }
};

struct BattlePassReward {
  int scoreNeeded = 0;
  BattlePassRewardProperty property;
  template <class V>
  void Fields(V& v) {
    v("scoreNeeded", scoreNeeded);
    v("property", property);
  }
};
