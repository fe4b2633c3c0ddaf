/*
 * Fetches the single-match asset and, when the load yields nothing, logs it and hands out a
 * default-built object, so callers always get a non-null pointer.
 */
#include "multiplayer/single/SingleMatchData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

std::shared_ptr<const SingleMatchData> LoadSingleMatchData(engine::World& world) {
  if (auto data = world.resources().Load<SingleMatchData>("Config/SingleMatch")) return data;
  engine::log::Error("the single-match texts 'Config/SingleMatch' are missing; none are shown");
  return std::make_shared<SingleMatchData>();
}
