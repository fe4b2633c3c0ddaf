/*
 * Turns resource paths into files under the root, reads them whole, and drops cache entries that
 * only the cache still holds.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/AssetRef.h"
#include "engine/core/World.h"

namespace engine {

std::filesystem::path Resources::FileFor(std::string_view path, std::string_view extension) const {
  if (path.empty()) return {};
  std::filesystem::path rel{std::string(path)};
  if (rel.is_absolute() || rel.has_root_name()) return {};
  // Compares whole path parts, so "a..b" passes while "a/../b" is refused.
  for (auto& part : rel)
    if (part == "..") return {};
  // The extension is appended, not replaced: "Maps.v2" becomes "Maps.v2.json".
  return root_ / (std::string(path) + std::string(extension));
}

std::optional<std::string> Resources::LoadText(std::string_view path,
                                               std::string_view extension) const {
  auto file = FileFor(path, extension);
  if (file.empty()) {
    log::Warning(log::Cat("resource path '", path, "' is not inside the assets folder"));
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Resources::UnloadUnusedAssets() {
  // A count of 1 is the cache's own reference.
  std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

namespace detail {
Resources* CurrentResources() {
  // Null while there is no current world, so callers must check.
  World* world = World::CurrentOrNull();
  return world ? &world->resources() : nullptr;
}
std::vector<std::string>& AssetsBeingRead() {
  static std::vector<std::string> paths;
  return paths;
}
}  // namespace detail

}  // namespace engine
