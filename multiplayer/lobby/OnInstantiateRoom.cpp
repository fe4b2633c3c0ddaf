#include "multiplayer/lobby/OnInstantiateRoom.h"

#include <cstdint>

#include "engine/core/Log.h"

void OnInstantiateRoom::OnNetworkInstantiate(engine::NetReader& initialData,
                                             const engine::MessageInfo&) {
  int32_t id = 0;
  if (initialData.Read(id))
    roomId = id;
  else
    engine::log::Warning("a room object came without its room id");
}
