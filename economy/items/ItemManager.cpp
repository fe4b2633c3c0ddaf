#include "economy/items/ItemManager.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

void ItemManager::Load() {
  if (isDataLoaded) return;
  std::string text = engine::World::Current().prefs().GetString("ItemData");
  if (text.empty()) return;
  std::vector<ItemLoadData> loaded;
  std::string error;
  if (!engine::json::FromText(text, loaded, &error, "saved ItemData")) {
    lg::Error(error + "; the stock starts empty");
    saveData.clear();
    isDataLoaded = true;
    Save();
    return;
  }
  saveData = std::move(loaded);
  isDataLoaded = true;
}

void ItemManager::Save() {
  engine::World::Current().prefs().SetString("ItemData", engine::json::ToText(saveData));
}

int ItemManager::GetValue(int id) const {
  for (const auto& d : saveData)
    if (d.id == id) return d.value;
  return 0;
}

ItemLoadData* ItemManager::GetData(int id) {
  for (auto& d : saveData)
    if (d.id == id) return &d;
  return nullptr;
}

void ItemManager::RegisterItem(const ItemProperty& property) {
  ItemLoadData* d = GetData(property.id);
  if (!d) d = &saveData.emplace_back(property.id);
  d->Increase(defaultValue);
  Save();
}

const ItemProperty* ItemManager::FindItem(int id) const {
  const ItemProperty* found = nullptr;
  if (configuration)
    for (const auto& p : configuration->itemDatabase.database)
      if (p.id == id) found = &p;  // the last one with the id counts
  return found;
}

bool ItemManager::RegisterItem(int id) {
  const ItemProperty* found = FindItem(id);
  if (!found) {
    lg::Error("Error, item not found");
    return false;
  }
  RegisterItem(*found);
  return true;
}

void ItemManager::DeRegisterItem(const ItemLoadData& item) {
  const int id = item.id;
  std::erase_if(saveData, [id](const ItemLoadData& e) { return e.id == id; });
  Save();
}

bool ItemManager::UseItem(const ItemProperty& item) {
  ItemLoadData* d = GetData(item.id);
  if (!d) return false;
  d->Decrease(defaultValue);
  if (d->value <= 0) {
    std::erase_if(saveData, [&](const ItemLoadData& e) { return &e == d; });
    Save();
    return true;
  }
  Save();
  return false;
}
