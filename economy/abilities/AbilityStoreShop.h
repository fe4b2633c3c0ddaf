#pragma once
// Sells an ability once for the character skin on view: from the wallet of its price's money
// kind (bonus first, no exemption and no advert path); owning is saved under "Habilidade" +
// character + alternative + skin + list + ability id, the equipped one under
// "SelectedAbility" + character + alternative + skin + list (the list always written), the
// key the match reads the equipped ability from.

#include <string>

#include "data/Abilities.h"
#include "economy/StoreFocus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class DinheiroManager;

class AbilityStoreShop : public engine::Component {
 public:
  StoreFocusSource store;
  engine::Ref<DinheiroManager> dinheiroManager;

  // Runs onSucess once bought, onFail when the wallet falls short.
  void TryToBuyAbility(const AbilityStoreObject& ability, const Action& onSucess,
                       const Action& onFail);

  static std::string OwnedKey(const StoreFocus& focus, int abilityId);
  static std::string SelectedKey(const StoreFocus& focus);
};
