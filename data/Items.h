#pragma once
// Consumable items and their database, the entries of the item store and of the item
// inventory.

#include <memory>
#include <string>
#include <vector>

#include "data/LanguageRecords.h"
#include "data/Money.h"
#include "data/Values.h"

class ItemEffectTarget;

// The base of an item's effect on the local fighter in a match (the kinds: economy/ItemEffects).
struct BaseItemEffect {
  virtual ~BaseItemEffect() = default;
  virtual void DoEffect(ItemEffectTarget& /*fighter*/) const {}
  // Whether the effect would change anything on the fighter now (a full bar takes no refill).
  virtual bool Helps(const ItemEffectTarget& /*fighter*/) const { return true; }
  template <class V>
  void Fields(V&) {}
};

struct ItemProperty {
  int id = 0;
  std::string gameIcon;  // sprite path
  bool disableOnUse = false;
  std::vector<std::shared_ptr<BaseItemEffect>> effectList;
  int Id() const { return id; }
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("gameIcon", gameIcon);
    v("disableOnUse", disableOnUse);
    v("effectList", effectList);
  }
};

struct ItemDatabase {
  std::vector<ItemProperty> database;
  const std::vector<ItemProperty>& Database() const { return database; }
  template <class V>
  void Fields(V& v) {
    v("database", database);
  }
};

// How an item store entry is obtained: bought at its shown price, earned through a mission, or
// not offered.
enum class ItemStoreStatus { Default = 0, Mission = 1, Blocked = 2 };

// One entry of the item store, naming an item by its id.
struct ItemStoreObject {
  int id = 0;
  LanguageOptions tittle;
  LanguageOptions description;
  std::string icon;  // sprite path
  ShopProperty shop;
  ItemStoreStatus itemStatus = ItemStoreStatus::Default;
  int Id() const { return id; }
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("tittle", tittle);
    v("description", description);
    v("icon", icon);
    v("shop", shop);
    v("itemStatus", itemStatus);
  }
};

// One purchasable entry of an inventory screen; for the item inventory its id is an item's.
struct BaseInventoryItem {
  int id = 0;
  std::string name;
  std::string key;  // the localisation key of its description
  ResourcePath resourcePath;
  ::PurchaseSettings purchaseSettings;
  int Id() const { return id; }
  const std::string& Key() const { return key; }
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("key", key);
    v("resourcePath", resourcePath);
    v("purchaseSettings", purchaseSettings);
  }
};
