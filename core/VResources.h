#pragma once
// Resources by path for screens: `Load` keeps what it loaded (a miss too) until `Clear`;
// the others ask the engine every time. The cache is keyed by path and type, so asking for
// one path as two types never reinterprets an object. A sheet of several sprites is loaded
// as `ResourceSheet<T>`, which the module that draws T registers with the engine.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "data/Values.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

template <class T>
struct ResourceSheet {
  std::vector<std::shared_ptr<T>> items;
};

class VResources {
 public:
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    auto& cache = Cache();
    Key key{typeid(T), path};
    if (auto it = cache.find(key); it != cache.end())
      return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> loaded = engine::World::Current().resources().Load<T>(path);
    cache[key] = loaded;  // a miss is remembered as well
    return loaded;
  }

  template <class T>
  static std::shared_ptr<T> LoadSingle(const ResourcePath& resourceData) {
    auto& resources = engine::World::Current().resources();
    if (!resourceData.multipleData) return resources.Load<T>(resourceData.path);
    return SheetEntry<T>(resourceData.path, resourceData.value);
  }

  // One slot per entry, in order; a slot is empty where its resource cannot be had.
  template <class T>
  static std::vector<std::shared_ptr<T>> FilterData(const std::vector<ResourcePath>& resourceData) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(resourceData.size());
    for (const auto& r : resourceData) out.push_back(LoadSingle<T>(r));
    return out;
  }

  // The sprite at index of the sheet at path; null (logged) outside the sheet.
  template <class T>
  static std::shared_ptr<T> GetResourceSprite(const std::string& path, int index) {
    return SheetEntry<T>(path, index);
  }

  static void Clear() { Cache().clear(); }
  static size_t cachedCount() { return Cache().size(); }

 private:
  using Key = std::pair<std::type_index, std::string>;
  static std::map<Key, std::shared_ptr<void>>& Cache() {
    static std::map<Key, std::shared_ptr<void>> cache;
    return cache;
  }
  template <class T>
  static std::shared_ptr<T> SheetEntry(const std::string& path, int index) {
    auto sheet = engine::World::Current().resources().Load<ResourceSheet<T>>(path);
    if (!sheet) return nullptr;
    if (index < 0 || static_cast<size_t>(index) >= sheet->items.size()) {
      engine::log::Warning(engine::log::Cat("sheet '", path, "' has no sprite ", index));
      return nullptr;
    }
    return sheet->items[index];
  }
};
