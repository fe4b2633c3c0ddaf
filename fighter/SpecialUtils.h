#pragma once
// Position helpers of the special shapes and start effects.

#include "engine/core/Math.h"

namespace KPB {

struct SpecialUtils {
  // playerPos + offset, the offset's x mirrored by the facing (+1 or -1).
  static engine::Vector2 GetInstantiatePos(engine::Vector2 offset, engine::Vector2 playerPos,
                                           float playerAnimationScale) {
    return {playerPos.x + offset.x * playerAnimationScale, playerPos.y + offset.y};
  }
  static engine::Vector2 GetInstantiatePos(engine::Vector2 offset, engine::Vector2 playerPos) {
    return playerPos + offset;
  }
};

}  // namespace KPB
