#pragma once
// Where the objects of one use of a special appear, by the special's shape, computed from the
// firing fighter's position, the slot's offset and the fighter's facing (+1 or -1), on the
// owner's client and on every copy alike. A point is free when no collider of the shape's
// `layerMask` overlaps the circle of the special's collider radius around it.
//
// - `BasicSingleSpecial`: one object at once at its offsets, mirrored by the facing.
// - `BasicMultipleSpecial`: one object per free configured point (not mirrored), all at once.
// - `MultipleSingleSpecial`: the free points (every point with `ignoreGround`), in one batch,
//   mirrored by the facing with `usePlayerDirection`, else as configured.
// - `WaveSpecial`: `count` points along the facing, 2 x (radius + distanceOff.x) apart, on
//   the floor below each (a point without floor within 100 units is skipped) or at the base
//   height; one spawn every `frequency` seconds.
// A use with no free point ends the special at once (`FinishByCallback`) and spawns nothing.

#include "engine/core/Math.h"

struct SpecialProperty;
class BasePlayerSpecial;

namespace SpecialShapes {

void DoSpecial(const SpecialProperty& special, engine::Vector2 playerPos,
               engine::Vector2 specialOffset, float playerAnimationScale,
               BasePlayerSpecial& controller);

}  // namespace SpecialShapes
