#pragma once
// The teleport of the local fighter: a direction pressed while guarding (paid by the input
// gate with `MP`, only when the teleport happens) or while stunned moves it `range` ahead
// after 0.25 s. Rays place it: past open ground; short of a fighter, or not at all when the
// landing point is taken; on top of a wall when its top is free, else 0.5 short of it. A
// stunned fighter's short teleport never passes through anything in its way.
//
// A guard teleport moves the fighter to layer 15 on the way. The move runs as "DoTeleport",
// bound to the fighter, so a death on the way stops it.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Player;

class PlayerTeleport : public engine::Component {
 public:
  static constexpr float kDelay = 0.25f;

  uint32_t mask = 0;
  engine::Ref<::Player> _player;
  float distance = 2;
  float range = 1.5f;
  float offsetX = 0.3f;
  engine::Vector2 raycastOffset;
  float MP = 1;

  float ValueToTeleport() const { return MP; }
  // The guard teleport; false when it was cancelled at once.
  bool Teleport(float direction);
  void DamageTeleport(float direction);
  void TeleportToPosition(engine::Vector2 position);
  void OnFinishTeleport();
  void DoAnimation(const std::string& animation);

 private:
  engine::Vector2 RayOrigin() const;
  void Effect();
  static engine::Routine DoTeleport(engine::Ref<PlayerTeleport> self, engine::Vector2 toPosition);
};
