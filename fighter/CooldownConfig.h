#pragma once
// A countdown timer ticked by the fighter's dispatcher: the timer falls by frame time times
// `frequency`; when it reaches 0 it restarts from `cooldown` and runs its finish event. With
// the values it is made with (0.1, 0.1, 0.1) it fires one second after it was reset. The
// overshoot below 0 is dropped, so a long frame fires it once.

#include <functional>

class CooldownConfig {
 public:
  CooldownConfig() = default;
  CooldownConfig(float cooldown, float frequency)
      : cooldown(cooldown), timer(cooldown), frequency(frequency) {}

  bool initialized = false;
  float cooldown = 0.1f;
  float timer = 0.1f;
  float frequency = 0.1f;
  std::function<void()> finishEvent;

  bool Initialized() const { return initialized; }
  float Cooldown() const { return cooldown; }
  float Timer() const { return timer; }
  float Frequency() const { return frequency; }

  // Stores the event and marks the timer configured.
  void Configure(std::function<void()> event);
  // One tick of deltaTime seconds.
  void UpdateCooldown(float deltaTime);
  // Restarts the timer and runs the event at once.
  void Reset();
};
