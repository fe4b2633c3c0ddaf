/*
 * Checks a scheme number against the colour list before indexing; the returned pointer is good
 * until the list is changed.
 */
#include "characters/outfit/Database.h"

#include "engine/core/Log.h"

const OutfitColor* Database::GetColor(int index) const {
  if (index < 0 || size_t(index) >= colorDatabase.size()) {
    engine::log::Warning(engine::log::Cat("outfit colours: no scheme ", index, " (",
                                          colorDatabase.size(), " listed)"));
    return nullptr;
  }
  return &colorDatabase[size_t(index)];
}
