#pragma once
// The item inventory of the store: the purchase screen over the item entries. A success (the
// price paid, or a rewarded video watched) adds one unit step of the entry's item; a failure
// (a blocked entry or a wallet that falls short) closes the screen and opens the advert offers.

#include <vector>

#include "data/Items.h"
#include "economy/items/StorePurchaseHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AdvertisingManager;
class BaseInventory;
class ItemManager;

class ItemPurchaseInventory : public engine::Component, public IPurchase {
 public:
  engine::Ref<BaseInventory> _baseInventory;
  engine::Ref<ItemManager> itemManager;
  engine::Ref<AdvertisingManager> _advertising;
  std::vector<BaseInventoryItem> data;
  int selectedData = -1;

  void Open();
  void Configure();
  void OnSelect(int index);
  void UpdateUI();
  bool OnSucess() override;
  void OnFail() override;
  // With the developer setting on, N configures the screen again.
  void Update() override;

 private:
  const BaseInventoryItem* Selected() const;
};
