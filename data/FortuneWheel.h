#pragma once
// The fortune wheel's data: a wheel of weighted rewards in slot order, and the index a spin
// chose. The weighted entry is shared with the event reward lists and the puzzle.

#include <memory>
#include <string>
#include <vector>

#include "data/Rewards.h"

// A reward and its weight in the draw; a weight of 0 or less is never drawn.
struct FortuneWheelItem {
  std::shared_ptr<BaseRewardItem> reward;
  int probability = 4;

  template <class V>
  void Fields(V& v) {
    v("reward", reward);
    v("probability", probability);
  }
};

// A wheel (data asset); slot i of the wheel art sits at i × (360 ÷ slot count) degrees.
struct FortuneWheelObject {
  std::string id;
  std::vector<FortuneWheelItem> wheelItem;
  int spinPrice = 0;  // silver coins per spin on the menu wheel

  const std::string& Id() const { return id; }
  const std::vector<FortuneWheelItem>& WheelItem() const { return wheelItem; }
  int Price() const { return spinPrice; }

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("wheelItem", wheelItem);
    v("spinPrice", spinPrice);
  }
};

// The outcome of a spin: the index of the chosen item in the wheel's list.
struct FortuneWheelResult {
  int spinResult = 0;
  explicit FortuneWheelResult(int index) : spinResult(index) {}
};
