#pragma once
// The spawn handler of a fighter, on both templates: run by the networking library when it
// instantiates the fighter on this client, with the thirteen spawn values. It names the
// object after its owner; on the owner's copy it reports the spawn to the room, binds the
// arena's input and follow camera; on both it registers the spectator entry and hands the
// values to the set-up.
//
// Spawn values of the wrong count or types are logged and the fighter object is removed.
// When the server removes the fighter (its leave, its respawn), the arena's special objects
// attached to it go back to their pool first.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkView.h"

class Player;
class PlayerComponents;
class PlayerComponent;
class PlayerCollider;

class OnInstantiate : public engine::Component, public engine::NetworkInstantiated {
 public:
  engine::Ref<::Player> _player;
  engine::Ref<PlayerComponents> playerComponents;
  engine::Ref<PlayerComponent> _component;
  engine::Ref<PlayerCollider> playerCollider;

  void OnNetworkInstantiate(engine::NetReader& initialData,
                            const engine::MessageInfo& info) override;
  void OnNetworkDestroy() override;
};
