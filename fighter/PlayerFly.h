#pragma once
// Flight of the local fighter: holding jump after the last allowed jump lifts it at a
// constant climbing speed while it burns energy. (A first form: the operations the other
// parts call; flight itself is not built yet, so StartFly does nothing.)

#include <string>

#include "core/Dispatch.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Player;

class PlayerFly : public engine::Component, public IFixedUpdate {
 public:
  engine::Ref<::Player> _player;
  bool updateRegistred = false;

  void StartFly() {}
  void DoFly() {}
  void StopFly() {}
  void StopFlyInstantly() {}
  void CheckNextAnimation(const std::string& /*animation*/ = {}) {}
  void DoAnimation(const std::string& /*animation*/) {}
  void DoFixedUpdate() override {}
};
