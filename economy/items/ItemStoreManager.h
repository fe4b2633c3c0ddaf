#pragma once
// The item store: the shared selection screen browsing the item entries, each with its icon,
// title, description, the count the player owns and, for an entry sold at a price, that price.
// Confirming buys one unit step at the price from the entry's wallet (bonus first); a wallet
// that falls short opens the error dialog whose "reward" button leads to the advert offers; a
// mission entry says it is earned through a mission. An entry that is blocked or names no item
// of the database is refused: nothing is charged and the screen stays.

#include <vector>

#include "data/Feedback.h"
#include "data/Items.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class AdvertisingManager;
class DinheiroManager;
class ErrorMenu;
class ItemManager;
class MessageMenu;
class SelectionMenu;

class ItemStoreManager : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  static constexpr const char* kMissionLog = "Item adquirido por missão!";

  engine::Ref<SelectionMenu> _selection;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<AdvertisingManager> _ads;
  engine::Ref<ErrorMenu> _error;
  engine::Ref<ItemManager> itemManager;
  engine::Ref<DinheiroManager> dinheiroManager;
  FeedbackListObject feedbackObject;
  std::vector<ItemStoreObject> itemList;
  TittleOptions options;
  int id = 4;
  int index = 0;
  int quantity = 0;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool next) override;
  void SelectEvent() override;
  void BackEvent() override;
  void LoadItemData();
  // Buys one unit step of the entry shown; false when nothing was bought.
  bool TryToBuyItem();

 private:
  const ItemStoreObject* Current() const;
  void ShowMissionMessage();
  void ShowShortfall();
};

// The item store's entries and texts as a data asset ("Config/ItemStore"). An item has one
// price, the store's: an inventory entry sold for money costs what the store entry of the same
// item costs (a price of its own is logged and left aside).
struct ItemStoreList {
  std::vector<ItemStoreObject> itemList;
  TittleOptions options;
  FeedbackListObject feedbackObject;
  std::vector<BaseInventoryItem> inventory;  // the item inventory's entries
  // Gives every inventory entry sold for money the price of its item's store entry.
  void ApplyStorePrices();
  template <class V>
  void Fields(V& v) {
    v("itemList", itemList);
    v("options", options);
    v("feedbackObject", feedbackObject);
    v("inventory", inventory);
  }
};
