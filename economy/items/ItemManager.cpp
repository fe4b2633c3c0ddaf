/*
 * Keeps the count of each item and writes the whole list to the preference store as JSON. Edits go
 * through Change, which alters a copy of the stock and passes it to landing_ together with the
 * code that writes it. GetValue counts what an open group has pending, while GetData and Data read
 * saveData, which holds what has landed. Load fills saveData directly and saves only when it had
 * to repair what it read.
 */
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
  // With nothing saved, isDataLoaded stays false, so a later Load reads the store again.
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
  // A count below a unit is a record that should have gone; counts stay within the range.
  bool rewrite = false;
  for (const ItemLoadData& d : loaded)
    if (d.value <= 0) {
      lg::Warning(lg::Cat("items: the saved count ", d.value, " of item ", d.id,
                          " is not above 0; the record goes"));
      rewrite = true;
    }
  std::erase_if(loaded, [](const ItemLoadData& d) { return d.value <= 0; });
  saveData = std::move(loaded);
  isDataLoaded = true;
  // Save starts from the stock held, so it has to come after saveData has received the cleaned
  // list.
  if (rewrite) Save();
}

bool ItemManager::Save() {
  // An edit that does nothing, so the current stock is written again as it stands.
  return Change([](std::vector<ItemLoadData>&) {});
}

bool ItemManager::Change(const std::function<void(std::vector<ItemLoadData>&)>& change) {
  // A copy, so a failed save leaves the held stock untouched. It is taken from Stock() and not
  // saveData, so that several changes within one open group build on each other.
  std::vector<ItemLoadData> next = Stock();
  change(next);
  return landing_.Save(saveData, std::move(next),
                       [](engine::PreferenceStore& prefs, const std::vector<ItemLoadData>& stock) {
                         return prefs.SetString("ItemData", engine::json::ToText(stock));
                       });
}

int ItemManager::GetValue(int id) const {
  for (const auto& d : Stock())
    if (d.id == id) return d.value;
  return 0;
}

// The pointer goes into saveData, so it must not be kept across a change to the stock.
ItemLoadData* ItemManager::GetData(int id) {
  for (auto& d : saveData)
    if (d.id == id) return &d;
  return nullptr;
}

bool ItemManager::RegisterItem(const ItemProperty& property) {
  const int step = defaultValue;
  return Change([&](std::vector<ItemLoadData>& stock) {
    auto it = std::find_if(stock.begin(), stock.end(),
                           [&](const ItemLoadData& e) { return e.id == property.id; });
    // A new record starts at 0 and goes to the end, so the first unit gives 0 + 1 = 1 with the
    // default step. The iterator is taken from insert because the old one may no longer be valid.
    if (it == stock.end()) it = stock.insert(stock.end(), ItemLoadData(property.id));
    it->Increase(step);
  });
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
  return RegisterItem(*found);
}

bool ItemManager::DeRegisterItem(const ItemLoadData& item) {
  // Copied out because item may refer to a record of the very stock being changed.
  const int id = item.id;
  return Change([id](std::vector<ItemLoadData>& stock) {
    std::erase_if(stock, [id](const ItemLoadData& e) { return e.id == id; });
  });
}

// With a step of 1, a count of 3 becomes 2 and the result is false with taken true; a count of 1
// becomes 0, the record is erased and the result is true. An id not in stock leaves both false.
bool ItemManager::UseItem(const ItemProperty& item, bool* taken) {
  bool usedUp = false;
  bool held = false;
  const int step = defaultValue;
  const bool saved = Change([&](std::vector<ItemLoadData>& stock) {
    auto it = std::find_if(stock.begin(), stock.end(),
                           [&](const ItemLoadData& e) { return e.id == item.id; });
    if (it == stock.end()) return;
    held = true;
    it->Decrease(step);
    if (it->value <= 0) {
      stock.erase(it);
      usedUp = true;
    }
  });
  if (taken) *taken = held && saved;
  return held && saved && usedUp;
}
