/*
 * Restarts the timer before running the event, so a timer value set by the event is kept.
 */
#include "fighter/CooldownConfig.h"

void CooldownConfig::Configure(std::function<void()> event) {
  finishEvent = std::move(event);
  initialized = true;
}

void CooldownConfig::UpdateCooldown(float deltaTime) {
  timer -= deltaTime * frequency;
  if (timer > 0) return;
  timer = cooldown;
  if (finishEvent) {
    auto event = finishEvent;  // the event may reconfigure this timer
    event();
  }
}

void CooldownConfig::Reset() {
  timer = cooldown;
  if (finishEvent) {
    // Copied for the same reason as in UpdateCooldown.
    auto event = finishEvent;
    event();
  }
}
