#pragma once
// The single match's channel: lives in the menu scene and survives scene loads; the last
// one made is `instance`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class NetworkView;
}

class RoomSingle : public engine::Component {
 public:
  static engine::Ref<RoomSingle> instance;

  // Sends "PlayerSpawned": the own fighter has been set up.
  void OnPlayerRespaw();
  // Sends "Defeated": the own fighter died.
  void OnDefeated();

  void Awake() override;

 private:
  engine::NetworkView* View();
};
