#pragma once
// Attribute upgrade data: what a track upgrades, its level rules and bonus factor.

#include <string>
#include <vector>

#include "data/Money.h"

enum class UpgradeType { Power = 0, Defense, Energy, Ki, Speed, Special };

struct UpgradeRule {
  DinheiroType moneyType = DinheiroType::Amarelo;
  int levelRule = 0;
  template <class V>
  void Fields(V& v) {
    v("moneyType", moneyType);
    v("levelRule", levelRule);
  }
};

struct UpgradeObject {
  std::string upgradeName;  // prefix of the saved key of this track's levels
  float upgradeFactor = 0;
  std::vector<UpgradeRule> upgradeRuleList;
  UpgradeType upgradeType = UpgradeType::Power;
  int upgradeBasePrice = 0;
  template <class V>
  void Fields(V& v) {
    v("upgradeName", upgradeName);
    v("upgradeFactor", upgradeFactor);
    v("upgradeRuleList", upgradeRuleList);
    v("upgradeType", upgradeType);
    v("upgradeBasePrice", upgradeBasePrice);
  }
};
