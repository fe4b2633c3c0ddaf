#pragma once
// The owner's special attacks: pays the energy, stops the fighter, plays the animation,
// tells the copies and spawns the special's objects after its delay. (A first form: the
// operations of the base do nothing yet.)

#include "engine/core/Object.h"
#include "fighter/BasePlayerSpecial.h"

class Player;

class PlayerSpecial : public BasePlayerSpecial {
 public:
  engine::Ref<::Player> _player;
};
