#pragma once
// The numbers of a special object that its movement reads every frame.

#include "engine/core/Component.h"

class SpecialAttributes : public engine::Component {
 public:
  float moveSpeed = 0;

  float Speed() const { return moveSpeed; }
  void Configure(float speed) { moveSpeed = speed; }
};
