#pragma once
// The attribute upgrade screen of the store: its rows, redrawn from the tracks. Opening it
// first loads into the tracks the levels of the form the store shows, so the rows show and
// save the levels of one and the same form; for a character the player does not own it shows
// the plain values with the upgrades switched off.

#include <vector>

#include "economy/StoreFocus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

class MenuCharacterUpgrade;
class UpgradeAttributeButton;
class UpgradeAttributeButtonManager;
class UpgradeItemStart;

class UpgradeStoreController : public engine::Component {
 public:
  engine::Ref<UpgradeAttributeButtonManager> upgradeAttributeButtonManager;
  engine::Ref<UpgradeItemStart> upgradeItemStart;
  StoreFocusSource store;
  engine::Ref<MenuCharacterUpgrade> _animation;
  MenuAnimationParams animationParam;

  void Load();
  void LoadAllUpgrades(const std::vector<engine::Ref<UpgradeAttributeButton>>& rows);
  void LoadOnlyFeedback();
  void BlockAllUpgrades();
  // Loads the shown form's levels, redraws the rows and opens the screen; Close closes it.
  void Open();
  void Close();
};
