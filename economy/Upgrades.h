#pragma once
// Attribute upgrade tracks of the current character form, their saved levels and prices.

#include <string>
#include <vector>

#include "data/Upgrades.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayerInfo;

namespace Zelvor {
namespace Calculator {
struct UpgradePriceCalculator {
  // base × (current + 1) below level 10; 40 from level 10 on.
  static int GetPrice(int upgradePriceBase, int currentUpgrade) {
    return currentUpgrade >= 10 ? 40 : upgradePriceBase * (currentUpgrade + 1);
  }
};
}  // namespace Calculator
namespace UpgradeSave {
struct UpgradeItemSave {
  // upgradeName + character + alternative ("b" for a beast) + the list only when not 0.
  static std::string Key(const std::string& upgradeName, int characterID, int alternativeID,
                         bool isBeast, int selectedListId);
  static void SaveUpgradeItem(const std::string& upgradeName, int currentUpgrade, int characterID,
                              int alternativeID, bool isBeast, int selectedListId,
                              UpgradeType upgradeType);
  static int GetUpgradeSave(const std::string& upgradeName, int characterID, int alternativeID,
                            bool isBeast, int selectedListId, UpgradeType upgradeType);
};
}  // namespace UpgradeSave
namespace UpgradeUtils {
struct ZelvorUtils {
  static bool ValideLevel(int level, int upgradeMinLevel) { return level >= upgradeMinLevel; }
};
}  // namespace UpgradeUtils
}  // namespace Zelvor

class UpgradeAttribute {
 public:
  UpgradeObject upgradeObject;
  int upgrade = 0;
  int value = 1;  // levels added by one purchase

  int GetUpgrade() const { return upgrade; }
  void SetUpgrade(int level) { upgrade = level; }
  void EncreaseUpgrade() { upgrade += value; }
  int GetUpgradeMax() const { return static_cast<int>(upgradeObject.upgradeRuleList.size()); }
  int GetUpgradeBasePrice() const { return upgradeObject.upgradeBasePrice; }
  UpgradeType GetUpgradeType() const { return upgradeObject.upgradeType; }
  bool IsUpgradeAvaiable() const { return upgrade < GetUpgradeMax(); }
  float GetUpgradeValue() const { return upgradeObject.upgradeFactor * upgrade; }

  // Touched only by a developer component.
  static int abc;

  template <class V>
  void Fields(V& v) {
    v("upgradeObject", upgradeObject);
    v("value", value);
  }
};

struct UpgradeList {
  std::vector<UpgradeAttribute> upgradeList;
  template <class V>
  void Fields(V& v) {
    v("upgradeList", upgradeList);
  }
};

class UpgradeAttributesManager : public engine::Component {
 public:
  std::vector<UpgradeAttribute> upgradeList;

  UpgradeAttribute* GetUpgradeByType(UpgradeType type);
  std::vector<UpgradeAttribute>& GetUpgradeList() { return upgradeList; }
  std::vector<int> GetUpgrades() const;
  // One factor per track; a level list shorter than the tracks counts the rest as level 0.
  std::vector<float> GetUpgradesFactor(const std::vector<int>& upgrades) const;
};

class UpgradeItemStart : public engine::Component {
 public:
  engine::Ref<UpgradeAttributesManager> upgradeAttributesManager;
  engine::Ref<PlayerInfo> playerInfo;

  virtual void Load();
  void LoadAttributes();
};
