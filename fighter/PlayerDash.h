#pragma once
// The dash of the local fighter: a second tap of a direction within the double-tap window
// runs it at dash speed for the form's dash time; the opposite direction turns it once and
// stops it the second time. (A first form: the operations the other parts call; they do
// nothing yet.)

#include <string>

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "fighter/CooldownConfig.h"

class Player;

class PlayerDash : public engine::Component, public IFixedUpdate {
 public:
  engine::Ref<::Player> _player;
  float moveDirection = 1;
  // The double-tap window.
  CooldownConfig cooldown;

  float Direction() const { return moveDirection; }
  void ConfigureDash() {}
  void OnFinishCooldown() {}
  void Dash(int /*direction*/) {}
  void ReverseDirection(int /*direction*/) {}
  void StopDash() {}
  void StopDashInstantly(bool /*overrideAnimation*/, bool /*useCallback*/) {}
  void OnFinishDash(bool /*overrideAnimation*/) {}
  void DoAnimation(const std::string& /*animation*/) {}
  void DoFixedUpdate() override {}
};
