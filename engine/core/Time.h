#pragma once
// Frame and physics-step timing of the world.

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;  // scaled length of this frame (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;  // length of one physics step
  float timeScale = 1;
  float maximumDeltaTime = 1.f / 3;  // a longer frame runs at most this much physics
  double time = 0;                   // scaled seconds since start
  double unscaledTime = 0;
  double fixedTime = 0;
  int64_t frameCount = 0;
  int targetFrameRate = -1;  // paced by the window build; -1 is "as fast as possible"
  bool inFixedStep = false;
};

}  // namespace engine
