#pragma once
// The older upgrade panel of one attribute: ten levels at most, each paid from the main
// balance of the named wallet (the bonus is not counted) at defaultPrice × (level + 1), and
// saved under upgradeName + character + alternative with the payment, in one group. Its bonus
// is upgradeRatio per level.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class DinheiroManager;

class AttributePlayer : public engine::Component {
 public:
  static constexpr int kMaxUpgrade = 10;

  std::string upgradeName;
  std::string dinheiroName;
  float defaultPrice = 0;
  int currentUpgrade = 0;
  float price = 0;
  int characterID = 0;
  int alternativeID = 0;
  engine::Ref<engine::Button> buttonUpgrade;
  engine::Ref<engine::Text> upgradePrice;
  float upgradeRatio = 0.2f;
  engine::Ref<DinheiroManager> dinheiroManager;

  void SetCharacterProps(int character, int alternative);
  // The upgrade button: buys the next level, or opens the advert offers when the main balance
  // falls short. False when nothing was bought.
  bool TryUpgrade();
  // One level more, saved; false when it could not be.
  bool Upgrade();
  // Shows a saved level; one outside [0, kMaxUpgrade] is logged and rewritten within it.
  void UpdateUpgrade(int level);
  void UpgradePrice();
  void FimDeUpgrade();
  bool PodeUpgrade() const { return currentUpgrade < kMaxUpgrade; }
  float GetUpgradeValue() const { return upgradeRatio * static_cast<float>(currentUpgrade); }
  void UpgradeBackground() {}
  // upgradeName + character + alternative in decimal.
  std::string Key() const;
};
