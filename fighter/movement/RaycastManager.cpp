/*
 * Turns the current physics world's ray and circle queries into small answers: a tag, a point with
 * a hit flag, or yes or no. Nothing is kept between calls, so callers can chain them, as the
 * teleport does when it feeds a wall hit into the downward ray.
 */
#include "fighter/movement/RaycastManager.h"

#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

using engine::Physics2D;
using engine::Vector2;

namespace {
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// The flag tells a hit at (0, 0) from a miss, which carries the same point.
RayPoint PointOf(const engine::RaycastHit2D& hit) {
  return hit ? RayPoint{hit.point, true} : RayPoint{};
}
}  // namespace

// Despite its name, `ignoreLayer` is passed on as the mask of layers the ray can hit.
std::optional<RaycastInfo> RaycastManager::VerticalRaycast(Vector2 origin, Vector2 direction,
                                                           float maxDistance, int ignoreLayer) {
  engine::RaycastHit2D hit =
      Physics2D::Current().Raycast(origin, direction, maxDistance, uint32_t(ignoreLayer));
  // The comparison is strict: with a limit of 2, a hit at 1.9 counts and one at exactly 2 does
  // not.
  if (!hit || !(hit.distance < maxDistance)) return std::nullopt;
  return RaycastInfo{hit.collider->gameObject()->tag()};
}

RayPoint RaycastManager::SimpleVerticalRay(Vector2 origin, Vector2 direction, float maxDistance,
                                           int layerMask) {
  // The physics ray takes a mask of 0 as the default layers, so the empty mask has to be answered
  // here.
  if (layerMask == 0) return {};
  return PointOf(Physics2D::Current().Raycast(origin, direction, maxDistance, uint32_t(layerMask)));
}

RayPoint RaycastManager::GetHitPosition(Vector2 origin, float direction) {
  return PointOf(Physics2D::Current().Raycast(origin, {direction, 0}, kUnbounded,
                                              engine::kDefaultRaycastLayers));
}

RayPoint RaycastManager::GetVerticalPos(Vector2 hitPoint, float offSetX, float direction) {
  // A hit at (5, 1) with offset 0.3 and direction -1 starts the ray at (4.7, 2).
  Vector2 from{hitPoint.x + offSetX * direction, hitPoint.y + 1};
  return PointOf(
      Physics2D::Current().Raycast(from, {0, -1}, kUnbounded, engine::kDefaultRaycastLayers));
}

bool RaycastManager::RaycastAtPosition2D(Vector2 atPosition, float radius, int layerMask) {
  if (layerMask == 0) return false;
  return Physics2D::Current().OverlapCircle(atPosition, radius, uint32_t(layerMask)) != nullptr;
}

bool RaycastManager::RaycastAtPosition2D(Vector2 atPosition, float radius) {
  return Physics2D::Current().OverlapCircle(atPosition, radius, engine::kDefaultRaycastLayers) !=
         nullptr;
}

bool RaycastManager::RaycastAtPosition2D(Vector2 atPosition, float radius, Vector2 offset) {
  return RaycastAtPosition2D(atPosition + offset, radius);
}

float RaycastManager::AngleDir(Vector2 A, Vector2 targerDir, engine::Vector3 /*up*/) {
  engine::log::Info(engine::log::Cat("cross ", A.x * targerDir.y - A.y * targerDir.x));
  return 0;
}
