#pragma once
// The teleport of the local fighter: a direction pressed while guarding (for an energy
// cost) or while stunned moves it a fixed range after a short delay, placed by rays so that
// it lands clear of walls and fighters. (A first form: the operations the other parts call;
// they do nothing yet.)

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Player;

class PlayerTeleport : public engine::Component {
 public:
  uint32_t mask = 0;
  engine::Ref<::Player> _player;
  float distance = 0;
  float range = 1.5f;
  float offsetX = 0.3f;
  engine::Vector2 raycastOffset;
  float MP = 0;

  float ValueToTeleport() const { return MP; }
  void Teleport(float /*direction*/) {}
  void DamageTeleport(float /*direction*/) {}
  void TeleportToPosition(engine::Vector2 /*position*/) {}
  void OnFinishTeleport() {}
  void DoAnimation(const std::string& /*animation*/) {}
};
