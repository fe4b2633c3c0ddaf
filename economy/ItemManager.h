#pragma once
// The player's stock of consumable items, saved as JSON under "ItemData".

#include <memory>
#include <vector>

#include "data/Configuration.h"
#include "engine/core/Component.h"

struct ItemLoadData {
  int id = 0;
  int value = 0;
  ItemLoadData() = default;
  explicit ItemLoadData(int itemId) : id(itemId) {}
  void Increase(int amount) { value += amount; }
  void Decrease(int amount) { value -= amount; }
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
  void RegisterItem(const ItemProperty& property);
  void RegisterItem(int id);
  // Takes one unit step; true when the item is used up.
  bool UseItem(const ItemProperty& item);
  const std::vector<ItemLoadData>& Data() const { return saveData; }
};
