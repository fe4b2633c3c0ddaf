#pragma once
// The base of every reward kind: a name, the path of its icon and a category label. The kinds
// (economy) register themselves under their "$type" names; a list read before any kind is
// registered holds plain bases that grant nothing.

#include <string>

#include "data/Values.h"

// A category label set with each reward; nothing reads it.
enum class RewardType {
  Character = 0,
  Exp,
  YellowCoin,
  RedCoin,
  BlueCoin,
  GreenCoin,
  SilverCoin,
  ZelvorCoin,
  Vip,
  Transformation,
  Item,
};

struct BaseRewardItem {
  std::string name;
  ResourcePath resourcePath;
  RewardType type = RewardType::Character;

  virtual ~BaseRewardItem() = default;
  // The text shown for the reward (window, list rows, wheel slots).
  virtual std::string Description() const { return name; }
  // Grants the reward to the player; optionalValue names a character for technique rewards.
  virtual void GetReward(const std::string& /*optionalValue*/) {}

  const std::string& Name() const { return name; }
  const ResourcePath& ResourcePatch() const { return resourcePath; }
  RewardType Type() const { return type; }
  int Id() const { return 0; }

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("resourcePath", resourcePath);
    v("type", type);
  }
};
