#pragma once
// The local fighter's hit detector: its trigger notices other players' replayed specials,
// the melee hit boxes of remote copies, pickups and the death and reset zones. (A first
// form: the knock-back switch; the contacts are not handled yet.)

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;
class PlayerComponents;
class PlayerComponent;

class PlayerCollider : public engine::Component {
 public:
  engine::Ref<::Player> _player;
  engine::Ref<PlayerComponents> _components;
  engine::Ref<PlayerComponent> _component;
  int proxyNetworkId = -1;
  // Melee hits cause no knock-back while set.
  bool ignoreKnock = false;

  void Configure(bool ignore) { ignoreKnock = ignore; }
};
