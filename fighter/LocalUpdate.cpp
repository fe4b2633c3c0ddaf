/*
 * Runs the registered parts; cooldowns come first, so each DoUpdate sees timers already advanced
 * by this frame's deltaTime.
 */
#include "fighter/LocalUpdate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void LocalUpdate::Update() {
  const float dt = gameObject()->world().time().deltaTime;
  cooldownList_.Pass([dt](CooldownConfig* c) { c->UpdateCooldown(dt); });
  updateList_.Pass([](IUpdate* u) { u->DoUpdate(); });
}

void LocalUpdate::FixedUpdate() {
  fixedUpdateList_.Pass([](IFixedUpdate* u) { u->DoFixedUpdate(); });
}
