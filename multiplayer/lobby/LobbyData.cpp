/*
 * Hands the lobby screens their texts as one shared object that is never null, with empty lists
 * when the asset cannot load.
 */
#include "multiplayer/lobby/LobbyData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

std::shared_ptr<const LobbyData> LoadLobbyData(engine::World& world) {
  if (auto data = world.resources().Load<LobbyData>("Config/Lobby")) return data;
  engine::log::Error("the lobby texts 'Config/Lobby' are missing; the screens show none");
  return std::make_shared<LobbyData>();
}
