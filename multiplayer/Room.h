#pragma once
// The open room's match channel in the arena: the respawn request and the death report.
// `instance` is the channel of the loaded arena.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class NetworkView;
}

class Room : public engine::Component {
 public:
  static engine::Ref<Room> instance;

  // Sends "RespawPlayer" with the selection, the upgrade levels, the colour id, the ranking
  // (0) and the equipment of the current character.
  void Respaw();
  // Sends "Death" with the killer's network player id.
  void Death(int killerID);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::NetworkView* View();
};
