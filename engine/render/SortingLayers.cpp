/*
 * Keeps the layers in one vector whose order is the drawing order; each lookup scans it from the
 * front.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"

namespace engine {

SortingLayers::SortingLayers() : layers_{{"Default", 0}} {}

bool SortingLayers::Add(std::string name, int id) {
  // Negative ids are refused because -1 is the lookups' answer for "not found".
  if (name.empty() || NameToID(name) >= 0 || IsValid(id) || id < 0) {
    log::Error(log::Cat("sorting layer '", name, "' (id ", id, ") cannot be added"));
    return false;
  }
  layers_.push_back({std::move(name), id});
  return true;
}

int SortingLayers::NameToID(std::string_view name) const {
  for (auto& l : layers_)
    if (l.name == name) return l.id;
  return -1;
}

std::string SortingLayers::IDToName(int id) const {
  for (auto& l : layers_)
    if (l.id == id) return l.name;
  return {};
}

// Rank is the index, not the id: after Add("Front", 7) on a new object, id 7 has rank 1.
int SortingLayers::Rank(int id) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].id == id) return int(i);
  return -1;
}

}  // namespace engine
