#pragma once
// The local fighter's death: stops every running action (dash, walk, flight, special,
// conditions, technique, hit reaction), tells the copies, resets the head-up display, moves
// the fighter to the dead layer and plays the death. The report to the room follows from
// the set-up's death sequence (`PlayerComponents::Death`).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

class PlayerDeath : public engine::Component {
 public:
  engine::Ref<::Player> _player;

  void Death();
  void DoAnimation(const std::string& animation);
};
