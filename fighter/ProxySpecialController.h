#pragma once
// A remote copy's special attacks: replays the owner's specials from the same data, its
// objects tagged "ProxySpecial". (A first form: the operations do nothing yet.)

#include "engine/core/Object.h"
#include "fighter/BasePlayerSpecial.h"

class PlayerComponent;
class PlayerComponents;
class Proxy;
class ProxyActionManager;

class ProxySpecialController : public BasePlayerSpecial {
 public:
  engine::Ref<PlayerComponent> _component;
  engine::Ref<PlayerComponents> _components;
  engine::Ref<::Proxy> _proxy;
  engine::Ref<ProxyActionManager> _actionManager;
  float networkCompensation = 1;

  // Ends the kept objects networkCompensation seconds after the owner's cancel.
  void DisableUsingTimer() {}
};
