#pragma once
// Attribute upgrade data: what a track upgrades, its level rules and bonus factor; and the
// properties of the store's paged upgrade panel, each with its own rules and price.

#include <algorithm>
#include <string>
#include <vector>

#include "data/Money.h"
#include "data/Techniques.h"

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
  const std::vector<UpgradeRule>& UpgradeRuleList() const { return upgradeRuleList; }
  // The rule of that level; null outside the list.
  const UpgradeRule* GetUpgradeRule(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= upgradeRuleList.size()) return nullptr;
    return &upgradeRuleList[static_cast<size_t>(index)];
  }
};

// One attribute of the store's paged upgrade panel; its levels are saved per form under
// saveName + the form's uniqueId.
struct UpgradeProperty {
  std::string name;
  std::string saveName;
  float upgradeFactor = 0;
  std::string icon;  // sprite path
  AttributeType type = AttributeType::power;
  std::vector<UpgradeRule> rule;  // the rule of level 0, 1, 2 ...; its length is the maximum
  int price = 0;

  const std::string& Description() const { return name; }
  const std::string& SaveName() const { return saveName; }
  float Factor() const { return upgradeFactor; }
  const std::string& Icon() const { return icon; }
  AttributeType Type() const { return type; }
  const std::vector<UpgradeRule>& Rule() const { return rule; }
  // The rule of that level, the last one once the level has passed the list; null when the
  // property has no rules (it has no level to sell).
  const UpgradeRule* GetRule(int index) const {
    if (rule.empty()) return nullptr;
    if (index < 0) index = 0;
    return &rule[std::min(static_cast<size_t>(index), rule.size() - 1)];
  }
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("saveName", saveName);
    v("upgradeFactor", upgradeFactor);
    v("icon", icon);
    v("type", type);
    v("rule", rule);
    v("price", price);
  }
};
