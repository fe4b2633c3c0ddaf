#pragma once
// A room object the server may instantiate over the network (template kTemplate): its initial
// data is the room id, which it keeps. Nothing in the client reads the id.

#include "engine/core/Component.h"
#include "engine/net/NetworkView.h"

namespace engine {
class World;
}

class OnInstantiateRoom : public engine::Component, public engine::NetworkInstantiated {
 public:
  static constexpr const char* kTemplate = "Room/OnInstantiateRoom";

  int roomId = 0;
  void OnNetworkInstantiate(engine::NetReader& initialData,
                            const engine::MessageInfo& info) override;
};

// Registers the room object's template, so that the server can make one.
void RegisterRoomObjectTemplate(engine::World& world);
