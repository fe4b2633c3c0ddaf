#pragma once
// One row of the attribute upgrade screen: the track of its attribute, for the form the store
// shows. Pressing its button buys the track's next level when the player's level meets the
// level's rule and the wallet covers the price (else the advert offers open), saves it under
// the shown form and redraws the row. A track at its maximum shows the full sprite with a
// disabled button; a step may carry the level past the last rule, which shows that way too.

#include "data/Upgrades.h"
#include "economy/StoreFocus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DinheiroManager;
class UpgradeAttributesAbs;
class UpgradeAttributesManager;
class UpgradeItemStore;
class UpgradeItemUI;

class UpgradeAttributeButton : public engine::Component {
 public:
  UpgradeType upgradeType = UpgradeType::Power;
  engine::Ref<UpgradeItemStore> upgradeItemStore;
  engine::Ref<UpgradeItemUI> upgradeItemUI;
  StoreFocusSource store;
  engine::Ref<UpgradeAttributesManager> upgradeAttributesManager;
  engine::Ref<DinheiroManager> dinheiroManager;
  StorePlayer player;

  void OnClick();
  // Writes the track's level; false when it could not be saved.
  bool SaveUpgrade(int level);
  // The level bought has landed: the track and the row show it.
  void OnBuyUpgrade(int level);
  void UpdateAttributeButtonInfo();
  void UpdateAttributeButtonInfo(const UpgradeAttributesAbs& track);
  void UpdateCurrentUpgradeFeedback(const UpgradeAttributesAbs& track);
  void OnBuyUpgradeFail(const UpgradeAttributesAbs& track);
  // The attribute of the shown form and skin with the track's bonus, or without any.
  void UpdateAttributsFeedback(const UpgradeAttributesAbs& track);
  void UpdateAttributsFeedback();
  void TurnOffUpgrades();

 private:
  UpgradeAttributesAbs* Track() const;
  void ShowFactor(float bonus);
};
