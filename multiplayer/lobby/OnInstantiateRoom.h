#pragma once
// A room object the server may instantiate over the network: its initial data is the room id,
// which it keeps.

#include "engine/core/Component.h"
#include "engine/net/NetworkView.h"

class OnInstantiateRoom : public engine::Component, public engine::NetworkInstantiated {
 public:
  int roomId = 0;
  void OnNetworkInstantiate(engine::NetReader& initialData,
                            const engine::MessageInfo& info) override;
};
