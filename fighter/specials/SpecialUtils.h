#pragma once
// Position helpers of the special shapes and start effects.

#include "engine/core/Math.h"

struct PlayerSpecialEffectParams;
struct SpecialEffectConfig;
struct SpecialEffectProperty;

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

  // A special's start effect from the arena's tables and where it shows around the body of a
  // fighter facing that way; element is null (logged) when the tables lack it.
  struct StartEffect {
    const SpecialEffectConfig* config = nullptr;
    const SpecialEffectProperty* element = nullptr;
    engine::Vector2 position;
  };
  static StartEffect FindStartEffect(const PlayerSpecialEffectParams& params, engine::Vector2 body,
                                     float facing);
};

}  // namespace KPB
