/*
 * Turns a fighter's spawn values into a named, placed and configured object, and gives back its
 * pooled specials when the network removes it. The values are read first because the later steps
 * depend on them. The position is settled before the room and the camera get the fighter, and the
 * character set-up comes last.
 */
#include "fighter/setup/OnInstantiate.h"

#include "core/StaticComponents.h"
#include "data/Match.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/NetworkStream.h"
#include "fighter/ArenaLinks.h"
#include "fighter/FighterSpawnData.h"
#include "fighter/Player.h"
#include "fighter/look/PlayerCamera.h"
#include "fighter/movement/InputController.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/SpecialPooling.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/PlayerInspector.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/single/RoomSingle.h"

void OnInstantiate::OnNetworkInstantiate(engine::NetReader& initialData,
                                         const engine::MessageInfo&) {
  std::optional<FighterSpawnData> spawn = FighterSpawnData::Read(initialData);
  // Unreadable values end the spawn here, so no room, camera or spectator entry hears of a fighter
  // that is about to be destroyed.
  if (!spawn) {
    gameObject()->world().Destroy(gameObject());
    return;
  }
  gameObject()->name = spawn->ownerName;
  // A spawn point outside the arena is replaced by a respawn point of the map, or by the origin
  // when there is no configuration or map.
  if (!arenalinks::InArena(transform()->position())) {
    engine::log::Warning(engine::log::Cat("fighter '", spawn->ownerName,
                                          "': spawned outside the arena; placed at a respawn"));
    ArenaConfig* config = arenalinks::Config();
    transform()->SetPosition(config && config->map ? config->map->GetRandomRespaw()
                                                   : engine::Vector3{});
  }
  PlayerComponent* component = _component.Get();
  ArenaComponents* arena = ArenaComponents::Get();
  // Without a component the copy cannot be told apart, so the owner's steps are skipped.
  if (component && !component->isProxy) {
    StaticComponents* statics = StaticComponents::instance.Get();
    NetworkClient* client = statics ? statics->networkClient.Get() : nullptr;
    // A single-player room takes the spawn report itself; in other rooms it goes to the arena
    // configuration, so one spawn is not reported to both.
    if (client && client->roomType == RoomType::Single) {
      if (RoomSingle* room = RoomSingle::instance.Get()) room->OnPlayerRespaw();
    } else if (ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr) {
      config->PlayerSpawned();
    }
    if (InputController* input = arena ? arena->_input.Get() : nullptr)
      if (Player* player = _player.Get()) input->Configure(player->_input.Get());
    if (PlayerCamera* camera = arena ? arena->playerCamera.Get() : nullptr)
      camera->OwnerIt(transform());
  }
  if (PlayerInspector* inspector = component ? component->Inspector() : nullptr)
    inspector->Register();
  if (PlayerComponents* components = playerComponents.Get())
    components->SetCharacter(spawn->ownerName, spawn->privilege, spawn->ownerId, spawn->team,
                             spawn->playerProperties, spawn->ranking, spawn->playerTag,
                             spawn->colorId, spawn->upgrades, spawn->clanName, spawn->clanColor,
                             spawn->equipment, spawn->baseLayer);
}

void OnInstantiate::OnNetworkDestroy() {
  if (SpecialPooling* pool = arenalinks::Specials()) pool->ReleaseAttached(transform());
}
