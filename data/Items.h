#pragma once
// Consumable items and their database.

#include <memory>
#include <string>
#include <vector>

// The base of an item's effect in a match; the kinds come with the match items.
struct BaseItemEffect {
  virtual ~BaseItemEffect() = default;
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
