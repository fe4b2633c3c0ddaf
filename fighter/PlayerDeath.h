#pragma once
// The local fighter's death: stops every running action, tells the copies and plays the
// death. (A first form: nothing happens yet.)

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

class PlayerDeath : public engine::Component {
 public:
  engine::Ref<::Player> _player;

  void Death() {}
  void DoAnimation(const std::string& /*animation*/) {}
};
