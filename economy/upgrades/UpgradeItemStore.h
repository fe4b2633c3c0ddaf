#pragma once
// Pays for one upgrade level: from the wallet of the level rule's money kind, bonus first.
// A wallet whose total falls short of the price opens the store scene's advert offers and
// nothing is bought; otherwise the level (written by save) and the price land in one group of
// the preference store, and bought runs once they have. A purchase that cannot be saved keeps
// neither and tells the player.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class DinheiroManager;
struct UpgradeRule;

class UpgradeItemStore : public engine::Component {
 public:
  engine::Ref<DinheiroManager> dinheiroManager;

  // False when nothing was bought.
  bool BuyUpgrade(const UpgradeRule& upgradeRule, int upgradePrice,
                  const std::function<bool()>& save, const Action& bought);
};
