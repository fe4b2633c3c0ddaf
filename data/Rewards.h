#pragma once
// The base of every reward kind. The kinds register themselves under their "$type" names;
// a list read before any kind is registered holds plain bases that grant nothing.

#include <string>

struct BaseRewardItem {
  virtual ~BaseRewardItem() = default;
  // Grants the reward to the player.
  virtual void GetReward(const std::string& /*optional*/) {}
  template <class V>
  void Fields(V&) {}
};
