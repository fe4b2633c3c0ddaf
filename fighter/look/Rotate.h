#pragma once
// Spins its object about y at 100 degrees per second.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rotate : public engine::Component {
 public:
  engine::Vector3 angle;

  void Start() override;
  void Update() override;
};
