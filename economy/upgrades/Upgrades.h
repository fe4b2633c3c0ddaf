#pragma once
// Attribute upgrade tracks: the levels of one character form at a time (the current form, or
// the one the store shows), their saved keys and prices, and the level list that travels with
// a respawn, turned back into bonus factors on every client with that client's own tracks.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Upgrades.h"
#include "economy/money/Amounts.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlayerInfo;

namespace Zelvor {
namespace Calculator {
struct UpgradePriceCalculator {
  // base × (current + 1) below level 10, worked out in 64 bits and kept within
  // [0, 2^31 − 1]; 40 from level 10 on.
  static int GetPrice(int upgradePriceBase, int currentUpgrade) {
    return currentUpgrade >= 10
               ? 40
               : ClampAmount(int64_t(upgradePriceBase) * (int64_t(currentUpgrade) + 1));
  }
};
}  // namespace Calculator
namespace UpgradeSave {
struct UpgradeItemSave {
  // upgradeName + character + alternative ("b" for a beast) + the list only when not 0.
  static std::string Key(const std::string& upgradeName, int characterID, int alternativeID,
                         bool isBeast, int selectedListId);
  // False when it could not be saved.
  static bool SaveUpgradeItem(const std::string& upgradeName, int currentUpgrade, int characterID,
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

// A track: the upgrade it raises and the level the current form holds.
class UpgradeAttributesAbs {
 public:
  UpgradeObject upgradeObject;
  int upgrade = 0;

  virtual ~UpgradeAttributesAbs() = default;
  virtual int GetUpgrade() const = 0;
  virtual void SetUpgrade(int level) = 0;
  virtual void EncreaseUpgrade() = 0;
  // The level one purchase raises the track to.
  virtual int GetNextUpgrade() const { return GetUpgrade() + 1; }
  virtual int GetUpgradeMax() const = 0;
  virtual int GetUpgradeBasePrice() const = 0;
  virtual UpgradeType GetUpgradeType() const = 0;
  virtual const UpgradeObject& GetUpgradeObject() const = 0;
  // The rule of the next level to buy; null once the track is at its maximum.
  virtual const UpgradeRule* GetCurrentUpgradeRule() const = 0;
  virtual bool IsUpgradeAvaiable() const = 0;
  virtual float GetUpgradeValue() const = 0;

  int Upgrade() const { return upgrade; }
  int UpgradeMax() const { return GetUpgradeMax(); }
  int UpgradePriceBase() const { return GetUpgradeBasePrice(); }
  UpgradeType GetType() const { return GetUpgradeType(); }
  // A level held within [0, maximum]: a step may carry the saved level past the last rule,
  // which never counts for more than the maximum.
  int ClampLevel(int level) const { return level < 0 ? 0 : std::min(level, GetUpgradeMax()); }
};

class UpgradeAttribute : public UpgradeAttributesAbs {
 public:
  int value = 1;  // levels added by one purchase

  int GetUpgrade() const override { return upgrade; }
  void SetUpgrade(int level) override { upgrade = level; }
  void EncreaseUpgrade() override { upgrade += value; }
  int GetNextUpgrade() const override { return upgrade + value; }
  int GetUpgradeMax() const override {
    return static_cast<int>(upgradeObject.upgradeRuleList.size());
  }
  int GetUpgradeBasePrice() const override { return upgradeObject.upgradeBasePrice; }
  UpgradeType GetUpgradeType() const override { return upgradeObject.upgradeType; }
  const UpgradeObject& GetUpgradeObject() const override { return upgradeObject; }
  const UpgradeRule* GetCurrentUpgradeRule() const override {
    return upgradeObject.GetUpgradeRule(upgrade);
  }
  bool IsUpgradeAvaiable() const override { return upgrade < GetUpgradeMax(); }
  float GetUpgradeValue() const override { return ConvertUpgradeToFactor(upgrade); }
  float ConvertUpgradeToFactor(int level) const {
    return upgradeObject.upgradeFactor * ClampLevel(level);
  }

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
  // The level that counts of every track (within [0, its maximum]), in track order: the list
  // the respawn call carries.
  std::vector<int> GetUpgrades() const;
  // One factor per track of this client, from a list that may come from another player: a
  // missing level counts as 0 and each level is held within [0, that track's maximum].
  std::vector<float> GetUpgradesFactor(const std::vector<int>& upgrades) const;
  std::vector<float> GetUpgradesFactor() const;
};

class UpgradeItemStart : public engine::Component {
 public:
  engine::Ref<UpgradeAttributesManager> upgradeAttributesManager;
  engine::Ref<PlayerInfo> playerInfo;

  virtual void Load();
  // The tracks take the saved levels of the player's current form.
  void LoadAttributes();
  // The tracks take the saved levels of the form the character store shows.
  void LoadAttributesOfCharacterStore(int characterSelectedIDMenu, int characterAlternativeIDMenu,
                                      int characterSelectionMenu);

 private:
  void LoadLevels(int characterId, int alternativeId, int listId);
};
