/*
 * Turns one use of a special into spawn records and passes them to the controller. DoSpecial picks
 * the shape by the property's runtime type and calls its function, which computes the points,
 * drops the blocked ones where the shape tests them, and calls ExecuteSpecial once per object or
 * once for a whole batch. A use left without points goes to FinishByCallback instead, so the
 * controller hears of every use.
 */
#include "fighter/specials/SpecialShapes.h"

#include <vector>

#include "data/Specials.h"
#include "engine/core/Log.h"
#include "fighter/movement/RaycastManager.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/specials/SpecialUtils.h"

using engine::Vector2;
using KPB::SpecialUtils;

namespace {
// How far below a wave point its floor is looked for.
constexpr float kFloorRay = 100;

bool Free(const SpecialProperty& special, int layerMask, Vector2 point) {
  return !RaycastManager::RaycastAtPosition2D(point, special.collider.radius, layerMask);
}

void Single(const BasicSingleSpecial& s, Vector2 playerPos, Vector2 specialOffset, float scale,
            BasePlayerSpecial& controller) {
  // Three offsets add up before the facing is applied: the configured point, the slot's and the
  // shape's own. No free-space test is made here.
  const Vector2 offset = s.instantiateConfig.instantiateOffset.ToVector2() + specialOffset +
                         s.instantiateOffset.ToVector2();
  SpecialInstantiateData record(SpecialUtils::GetInstantiatePos(offset, playerPos, scale), scale,
                                s.instantiateConfig.moveDirection.ToVector2());
  record.OverrideConfiguration();
  controller.ExecuteSpecial(s, record);
}

void Multiple(const BasicMultipleSpecial& s, Vector2 playerPos, BasePlayerSpecial& controller) {
  // Collected first and spawned after, because the last spawn has to be marked and a later point
  // may be blocked. The pointers refer to the special's own list, which stays unchanged meanwhile.
  std::vector<const SpecialInstantiateConfig*> valid;
  for (const SpecialInstantiateConfig& c : s.instantiateConfig)
    if (Free(s, s.layerMask, playerPos + c.instantiateOffset.ToVector2())) valid.push_back(&c);
  if (valid.empty()) return controller.FinishByCallback();
  for (size_t j = 0; j < valid.size(); ++j) {
    const SpecialInstantiateConfig& c = *valid[j];
    // The final argument is true for the last free point: with the first and third of three points
    // free, the third one carries it.
    controller.ExecuteSpecial(s, 0,
                              SpecialInstantiateData(playerPos + c.instantiateOffset.ToVector2(),
                                                     c.scale, c.moveDirection.ToVector2()),
                              j + 1 == valid.size());
  }
}

void MultipleSingle(const MultipleSingleSpecial& s, Vector2 playerPos, float scale,
                    BasePlayerSpecial& controller) {
  std::vector<SpecialInstantiateData> data;
  for (const SpecialInstantiateConfig& c : s.instantiateConfig) {
    const Vector2 offset = c.instantiateOffset.ToVector2();
    // The point tested is the one the object takes.
    const Vector2 at = s.usePlayerDirection
                           ? SpecialUtils::GetInstantiatePos(offset, playerPos, scale)
                           : SpecialUtils::GetInstantiatePos(offset, playerPos);
    if (!s.collider.ignoreGround && !Free(s, s.layerMask, at)) continue;
    // With the player's direction each object takes the facing as its scale; otherwise it takes
    // its own configured scale.
    if (s.usePlayerDirection) {
      SpecialInstantiateData record(at, scale, c.moveDirection.ToVector2());
      record.OverrideConfiguration();
      data.push_back(record);
    } else {
      data.emplace_back(at, c.scale, c.moveDirection.ToVector2());
    }
  }
  if (data.empty()) return controller.FinishByCallback();
  controller.ExecuteSpecial(s, data);
}

void Wave(const WaveSpecial& s, Vector2 playerPos, Vector2 specialOffset, float scale,
          BasePlayerSpecial& controller) {
  const Vector2 base{playerPos.x + specialOffset.x * scale, playerPos.y + specialOffset.y};
  const float radius = s.collider.radius;
  std::vector<SpecialInstantiateData> valid;
  for (int i = 0; i < s.count; ++i) {
    // The step is a diameter plus twice the extra distance. With radius 0.5, distanceOff.x 0.25,
    // base 10 and facing -1, the points are at 10, 8.5 and 7.
    const float x = base.x + (radius + s.distanceOff.x) * 2 * float(i) * scale;
    float floor = base.y;
    if (s.targetFloor) {
      const RayPoint hit = RaycastManager::SimpleVerticalRay({x, base.y + s.distanceOff.y}, {0, -1},
                                                             kFloorRay, s.layerMask);
      // A gap in the floor drops this point alone; the wave goes on beyond it.
      if (!hit.hit) continue;
      floor = hit.point.y;
    }
    // Raised by the radius so that the tested circle rests above the floor instead of cutting into
    // it: floor 0, radius 0.5 and distanceOff.y 0.1 give y 0.6.
    const Vector2 point{x, floor + radius + s.distanceOff.y};
    if (!Free(s, s.layerMask, point)) continue;
    // Added after the test, so it shifts where the object appears but not where free space is
    // looked for.
    const Vector2 offset{s.instantiateOffset.x * scale, s.instantiateOffset.y};
    valid.emplace_back(point + offset, scale, Vector2{scale, 0});
  }
  if (valid.empty()) return controller.FinishByCallback();
  // The delay counts the free points, not the configured ones, so a skipped point leaves no pause:
  // at frequency 0.2 with points 0 and 2 free, they spawn at 0 and 0.2 s.
  for (size_t k = 0; k < valid.size(); ++k)
    controller.ExecuteSpecial(s, s.frequency * float(k), valid[k], k + 1 == valid.size());
}
}  // namespace

namespace SpecialShapes {

void DoSpecial(const SpecialProperty& special, Vector2 playerPos, Vector2 specialOffset,
               float scale, BasePlayerSpecial& controller) {
  // The casts are tried in this order and the first match wins.
  if (auto* s = dynamic_cast<const BasicSingleSpecial*>(&special))
    return Single(*s, playerPos, specialOffset, scale, controller);
  if (auto* s = dynamic_cast<const BasicMultipleSpecial*>(&special))
    return Multiple(*s, playerPos, controller);
  if (auto* s = dynamic_cast<const MultipleSingleSpecial*>(&special))
    return MultipleSingle(*s, playerPos, scale, controller);
  if (auto* s = dynamic_cast<const WaveSpecial*>(&special))
    return Wave(*s, playerPos, specialOffset, scale, controller);
  engine::log::Warning("special: a special without a spawn shape; ended");
  controller.FinishByCallback();
}

}  // namespace SpecialShapes
