#pragma once
// Resources by path under the assets folder, loaded once and cached by path and type.
// Data assets are JSON files ("Config/Maps" → <root>/Config/Maps.json) read into record types
// (see Json.h, which a source loading them includes); other kinds (sprites, sound clips) come from
// loaders their modules register. A miss (no file, bad document, a path that leaves the root) is an
// empty result and a log line, never a crash.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/JsonFwd.h"
#include "engine/core/Log.h"

namespace engine {

class World;

class Resources {
 public:
  explicit Resources(World& world) : world_(world) {}

  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  // The file of a resource path with the given extension; empty for a path that is absolute,
  // climbs out with "..", or is empty.
  std::filesystem::path FileFor(std::string_view path, std::string_view extension) const;
  std::optional<std::string> LoadText(std::string_view path,
                                      std::string_view extension = ".json") const;

  template <class T>
  using Loader = std::function<std::shared_ptr<T>(Resources&, std::string_view path)>;

  // Registers how a non-JSON type is loaded.
  template <class T>
  void RegisterLoader(Loader<T> loader) {
    loaders_[typeid(T)] = [loader](Resources& r, std::string_view p) -> std::shared_ptr<void> {
      return loader(r, p);
    };
  }

  // The resource at path as T, cached; null when it cannot be had.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    Key key{typeid(T), std::string(path)};
    if (auto it = cache_.find(key); it != cache_.end())
      return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> loaded;
    if (auto l = loaders_.find(typeid(T)); l != loaders_.end()) {
      loaded = std::static_pointer_cast<T>(l->second(*this, path));
    } else if constexpr (json::Record<T>) {
      loaded = LoadRecord<T>(path);
    }
    if (loaded) cache_[key] = loaded;
    return loaded;
  }

  // Puts an object in the cache under path (tests, and assets built in code).
  template <class T>
  void Put(std::string_view path, std::shared_ptr<T> value) {
    cache_[Key{typeid(T), std::string(path)}] = std::move(value);
  }

  // Drops the cached resources that nothing else holds.
  void UnloadUnusedAssets();
  size_t cachedCount() const { return cache_.size(); }

 private:
  template <class T, class Document = json::Json>
  std::shared_ptr<T> LoadRecord(std::string_view path) {
    auto text = LoadText(path, ".json");
    if (!text) {
      log::Warning(log::Cat("resource '", path, "' not found"));
      return nullptr;
    }
    // Read through a shared pointer, so that a base with several kinds gets the kind named
    // under "$type".
    std::shared_ptr<T> value;
    std::string error;
    if (!json::Mapping<Document>::FromText(*text, value, &error, FileFor(path, ".json").string())) {
      log::Error(error);
      return nullptr;
    }
    if (!value) log::Warning(log::Cat("resource '", path, "' is empty"));
    return value;
  }

  using Key = std::pair<std::type_index, std::string>;
  World& world_;
  std::filesystem::path root_ = "assets";
  std::map<Key, std::shared_ptr<void>> cache_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(Resources&, std::string_view)>>
      loaders_;
};

}  // namespace engine
