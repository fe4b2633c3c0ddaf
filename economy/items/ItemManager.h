#pragma once
// The player's stock of consumable items, saved as JSON under "ItemData" at every change, in
// the order the records were made. Counts move in steps of defaultValue and stay within
// [0, 2^31 − 1]; a record exists from its first unit until a use takes its count to 0 or below.
// A change joins the preference store's open group (a purchase's payment) and reaches the
// stock held here once that group has landed; a change that cannot be saved changes nothing.

#include <functional>
#include <memory>
#include <vector>

#include "data/Configuration.h"
#include "economy/money/Amounts.h"
#include "economy/money/Landing.h"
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
  bool Save();
  // The count of an item, as the open group will leave it.
  int GetValue(int id) const;
  ItemLoadData* GetData(int id);
  ItemLoadData* GetData(const ItemProperty& item) { return GetData(item.id); }
  // The database's item with that id (the last one when several share it); null when none.
  const ItemProperty* FindItem(int id) const;
  // Adds one unit step; false when it could not be saved.
  bool RegisterItem(const ItemProperty& property);
  // Looks the item up by id first; false (logged, nothing changed) when the database lacks it.
  bool RegisterItem(int id);
  bool RegisterItem(const ItemStoreObject& item) { return RegisterItem(item.id); }
  bool DeRegisterItem(const ItemLoadData& item);
  // Takes one unit step; true when the item is used up (and that is saved). taken, when given,
  // says whether a unit was taken at all (the stock held the item and the change was saved).
  bool UseItem(const ItemProperty& item, bool* taken = nullptr);
  const std::vector<ItemLoadData>& Data() const { return saveData; }

 private:
  const std::vector<ItemLoadData>& Stock() const { return landing_.Current(saveData); }
  bool Change(const std::function<void(std::vector<ItemLoadData>&)>& change);
  Landing<std::vector<ItemLoadData>> landing_;
};
