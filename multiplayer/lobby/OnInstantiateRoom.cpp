/*
 * Keeps the room id that arrives with a network-made room object and registers the template that
 * builds such objects.
 */
#include "multiplayer/lobby/OnInstantiateRoom.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

void OnInstantiateRoom::OnNetworkInstantiate(engine::NetReader& initialData,
                                             const engine::MessageInfo&) {
  // Read into a local first, so a failed read leaves roomId at its earlier value, 0 on a new
  // object.
  int32_t id = 0;
  if (initialData.Read(id))
    roomId = id;
  else
    engine::log::Warning("a room object came without its room id");
}

void RegisterRoomObjectTemplate(engine::World& world) {
  world.templates().Register(OnInstantiateRoom::kTemplate, [](engine::World& w) {
    engine::GameObject* o = w.CreateObject("Room Object");
    o->AddComponent<engine::NetworkView>();
    o->AddComponent<OnInstantiateRoom>();
    return o;
  });
}
