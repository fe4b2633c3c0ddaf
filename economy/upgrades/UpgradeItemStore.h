#pragma once
// Pays for one upgrade level: from the wallet of the level rule's money kind, bonus first.
// A wallet whose total falls short of the price opens the store scene's advert offers and
// nothing is bought; otherwise the purchase's action runs (the level rises and is saved),
// then the price is paid.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class DinheiroManager;
struct UpgradeRule;

class UpgradeItemStore : public engine::Component {
 public:
  engine::Ref<DinheiroManager> dinheiroManager;

  // False when nothing was bought.
  bool BuyUpgrade(const UpgradeRule& upgradeRule, int upgradePrice, const Action& onBuyUpgrade);
};
