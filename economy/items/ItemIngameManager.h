#pragma once
// The in-match item slot: a use button showing the current item's icon and a switch button
// stepping through the items the player owns, in the order of the stock. Using an item runs
// its effects on the local fighter and takes one unit step from the stock; an item marked
// disableOnUse is used once per life. The list is rebuilt at every spawn of the local fighter;
// the items used and the current one are cleared at its death.

#include <functional>
#include <vector>

#include "data/Items.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class ItemEffectTarget;
class ItemManager;

struct ItemIngameUI {
  engine::Ref<engine::Button> switchButton, useButton;
  engine::Ref<engine::Image> switchButtonImage, useButtonImage;
  SpritePtr defaultIcon;  // shown when there is no item
  SpritePtr switchIcon;   // the switch button while it can switch

  void ConfigureUseButton(bool enable);
  void ConfigureSwitchButton(bool enable);
  void SetSwitchIcon();
  // The use button shows icon, or the default icon when there is none.
  void OverrideIcon(SpritePtr icon);
  void OverrideInteraction();
};

class ItemIngameManager : public engine::Component {
 public:
  ItemIngameUI _ui;
  std::vector<ItemProperty> userItem;
  std::vector<int> usedItem;  // ids of disableOnUse items used in this life
  int index = 0;
  engine::Ref<ItemManager> itemManager;  // the stock, and the item database it reads
  // The local fighter the effects act on; null while there is none.
  std::function<ItemEffectTarget*()> localFighter;
  // Says why an item was not used (a draught at full life); the item stays in the stock.
  std::function<void(const std::string& why)> onRefused;

  void Configure();
  void Reset();
  // Runs the current item's effects once its unit is taken from the saved stock; an item the
  // stock no longer holds leaves the list with every entry of its id.
  void UseItem();
  void ChangeItem();
  bool CheckItemStatus(const ItemProperty& item) const;
  bool CheckItemAvaiable() const;
  void ConfigureUIButtons();

 private:
  // Drops every entry of the item id from the list.
  void Forget(int id);
  const ItemProperty* Current() const;
};
