/*
 * Finds maps by id or position and draws respawn points. Returned map pointers point into mapList,
 * so changing that list can invalidate them.
 */
#include "data/Match.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

const Map* MapList::GetMap(int mapId) const {
  for (const auto& m : mapList)
    if (m.id == mapId) return &m;
  // Unlike a bad position, an unknown id is not logged.
  return nullptr;
}

const Map* MapList::GetMapByIndex(int mapIndex) const {
  if (mapIndex < 0 || static_cast<size_t>(mapIndex) >= mapList.size()) {
    engine::log::Warning(engine::log::Cat("no map at position ", mapIndex));
    return nullptr;
  }
  return &mapList[mapIndex];
}

engine::Vector3 Map::GetRandomRespaw() const {
  if (respawPosition.empty()) return {};
  return respawPosition[size_t(engine::Random::Range(0, int(respawPosition.size())))].ToVector3();
}
