#pragma once
// The aura window: every aura piece of the piece database for the character the store shows,
// the equipped one marked. A tap equips an unlocked aura at once (and saves it); a locked aura
// priced in adverts asks for one rewarded video per tap and unlocks once the number watched
// reaches its price; a locked aura priced in money is bought with a tap when the wallet covers
// the price (the unlock is saved before the payment), and refused otherwise, nothing paid. A
// blocked aura is listed only once unlocked.
//
// Progress and unlocks are saved per aura and per character, under the uniqueId of the
// character's first form, like its equipment (AuraKeys). An advert that completes late (after
// the window closed or showed another character) still counts for the aura it was asked for,
// and refreshes a row only when that row still shows it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/Inventory.h"
#include "characters/customise/AuraKeys.h"
#include "engine/core/Component.h"

struct ConfiguracaoPelquin;
class DynamicScrollWindow;
class OutfitDatabase;

class AuraMenu : public engine::Component {
 public:
  engine::Ref<DynamicScrollWindow> dynamicScrollWindow;
  float windowWidth = 400;
  std::vector<EquipmentObject> equipmentData;
  std::optional<int> equippedAura;       // the row shown as equipped; none when no row is
  engine::Ref<engine::Component> store;  // implements ICharacterStore: the character shown
  engine::Ref<OutfitDatabase> outfits;
  engine::Ref<Inventory> inventory;
  std::shared_ptr<const ConfiguracaoPelquin> configuration;

  // Builds the rows for the character shown and opens the window; without a character shown,
  // logged, nothing.
  void Request();
  void OnSelect(const EquipmentObject& element, int index);
  // One advert watched toward element's aura.
  void GetReward(const EquipmentObject& element, int index);
  // Buys element's aura with money; false when the wallet is short (then nothing changes).
  bool BuyWithMoney(const EquipmentObject& element, int index);
  // The first row of that piece id; -1 when none.
  int GetEquipmentIndex(const EquipmentObject& data) const;

 private:
  void Refresh(int index);
  std::shared_ptr<AuraKeys> keys_;
};
