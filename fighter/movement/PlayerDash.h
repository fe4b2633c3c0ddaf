#pragma once
// The dash of the local fighter. The first tap of a direction opens the double-tap window
// (`cooldown`, 1 s with its creation values); a second tap the same way while the window is
// open and the fighter faces that way runs it at dash speed for the form's dash time. The
// opposite direction turns it once ("DB") and ends it the second time. A dash on the ground
// raises dust; one in the air flies level with a trail when the form's dash record says
// `onAir`, and falls otherwise.

#include <string>

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "fighter/CooldownConfig.h"

class Player;

class PlayerDash : public engine::Component, public IFixedUpdate {
 public:
  engine::Ref<::Player> _player;
  float moveDirection = 1;
  // The double-tap window.
  CooldownConfig cooldown;

  float Direction() const { return moveDirection; }
  // Opens the double-tap window (unless a dash runs).
  void ConfigureDash();
  void OnFinishCooldown();
  void Dash(int direction);
  // Only once per dash; the dash time is not restarted.
  void ReverseDirection(int direction);
  void StopDash();
  void StopDashInstantly(bool overrideAnimation, bool useCallback);
  void OnFinishDash(bool overrideAnimation);
  void DoAnimation(const std::string& animation);
  void DoFixedUpdate() override;

 private:
  bool OnAir() const;
  static engine::Routine FinishDash(engine::Ref<PlayerDash> self);
};
