#pragma once
// One upgrade row's widgets and the level sprites they show: the current level, the level
// sprite (the full one at the maximum, the "no upgrade" one when upgrades are off), the price
// of the next level with its money icon, the player level that level needs ("LV. 15", empty
// when none) and, when the row says so, the attribute value with the bonus.
//
// A level past the sprite list (a step may carry a track past its last rule) shows the last
// level sprite.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

struct UpgradeSpriteFeedback {
  std::vector<std::string> upgradeSpriteList;  // sprite paths: entry n at level n
  std::string fullUpgradeSprite;
  std::string noUpgradeSprite;
  std::string blankMoneySprite;

  SpritePtr GetUpgradeSpriteByIndex(int spriteIndex) const;
  SpritePtr GetFullUpgradeSprite() const;
  SpritePtr GetNoUpgradeSprite() const;
  SpritePtr GetBlankMoneySprite() const;
  template <class V>
  void Fields(V& v) {
    v("upgradeSpriteList", upgradeSpriteList);
    v("fullUpgradeSprite", fullUpgradeSprite);
    v("noUpgradeSprite", noUpgradeSprite);
    v("blankMoneySprite", blankMoneySprite);
  }
};

struct UpgradeUI {
  engine::Ref<engine::Text> currentUpgradeTxt;
  engine::Ref<engine::Button> buttonUpgrade;
  engine::Ref<engine::Text> upgradePrice;
  engine::Ref<engine::Text> upgradeMinLevel;
  engine::Ref<engine::Image> upgradeDiamondType;
  engine::Ref<engine::Image> upgradeFeedback;
  bool updateInterface = false;
  engine::Ref<engine::Text> interfaceFeedback;

  void UpdateCurrentUpgrade(int level);
  void ActiveButtonUpgrade(bool interactable);
  void UpdateUpgradePrice(const std::string& text);
  void UpdateUpgradeMinLevel(const std::string& text);
  void UpdateDiamondType(SpritePtr sprite);
  void UpdateUpgradeFeedback(SpritePtr sprite);
};

class UpgradeItemUI : public engine::Component {
 public:
  UpgradeSpriteFeedback spriteFeedback;
  UpgradeUI upgradeUI;

  void UpdateUI(int currentUpgrade, int price, int minLevel, SpritePtr diamondSpr);
  void NoUpgradeAvaiable(int currentUpgrade);
  void TurnOffUpgrade();
  void UpdateFactor(float currentUpgradeFactor, float attributeBase);

  void UpdateCurrentUpgrade(int level) { upgradeUI.UpdateCurrentUpgrade(level); }
  void ActiveButtonUpgrade(bool b) { upgradeUI.ActiveButtonUpgrade(b); }
  void UpdatePrice(const std::string& t) { upgradeUI.UpdateUpgradePrice(t); }
  void UpdateMinLevel(const std::string& t) { upgradeUI.UpdateUpgradeMinLevel(t); }
  void UpdateDiamondType(SpritePtr s) { upgradeUI.UpdateDiamondType(std::move(s)); }
  void UpdateUpgradeFeedback(SpritePtr s) { upgradeUI.UpdateUpgradeFeedback(std::move(s)); }
};
