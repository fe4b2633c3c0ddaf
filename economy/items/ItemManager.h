#pragma once
// The player's stock of consumable items, saved as JSON under "ItemData" at every change, in
// the order the records were made. Counts move in steps of defaultValue and stay within
// [0, 2^31 − 1]; a record exists from its first unit until a use takes its count to 0 or below.

#include <memory>
#include <vector>

#include "data/Configuration.h"
#include "economy/money/Amounts.h"
#include "engine/core/Component.h"

struct ItemLoadData {
  int id = 0;
  int value = 0;
  ItemLoadData() = default;
  explicit ItemLoadData(int itemId) : id(itemId) {}
  void Increase(int amount) { value = AddAmounts(value, amount); }
  void Decrease(int amount) { value = AddAmounts(value, -int64_t(amount)); }
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("value", value);
  }
};

class ItemManager : public engine::Component {
 public:
  std::vector<ItemLoadData> saveData;
  bool isDataLoaded = false;
  int defaultValue = 1;
  std::shared_ptr<const ConfiguracaoPelquin> configuration;

  // Reads "ItemData" once; an unreadable value is logged and rewritten as an empty stock.
  virtual void Load();
  void Save();
  int GetValue(int id) const;
  ItemLoadData* GetData(int id);
  ItemLoadData* GetData(const ItemProperty& item) { return GetData(item.id); }
  // The database's item with that id (the last one when several share it); null when none.
  const ItemProperty* FindItem(int id) const;
  void RegisterItem(const ItemProperty& property);
  // Looks the item up by id first; false (logged, nothing changed) when the database lacks it.
  bool RegisterItem(int id);
  bool RegisterItem(const ItemStoreObject& item) { return RegisterItem(item.id); }
  void DeRegisterItem(const ItemLoadData& item);
  // Takes one unit step; true when the item is used up.
  bool UseItem(const ItemProperty& item);
  const std::vector<ItemLoadData>& Data() const { return saveData; }
};
