#pragma once
// The ray and overlap tests that the melee, the teleport and the specials share. Rays see
// triggers and solid colliders alike and never report the collider they start in (the
// physics layer's rules). A mask of 0 given to `VerticalRaycast` means the default layers;
// given to the other masked tests it means no layer, so nothing is found.

#include <optional>
#include <string>

#include "engine/core/Math.h"

// What a ray hit: the tag of the object.
struct RaycastInfo {
  std::string tag;
  const std::string& Tag() const { return tag; }
};

// A point-returning ray's answer: where it hit, and whether it hit at all.
struct RayPoint {
  engine::Vector2 point;
  bool hit = false;
};

class RaycastManager {
 public:
  // A hit strictly closer than maxDistance along direction, or none.
  static std::optional<RaycastInfo> VerticalRaycast(engine::Vector2 origin,
                                                    engine::Vector2 direction, float maxDistance,
                                                    int ignoreLayer);
  // The hit point of such a ray; (0, 0) and no hit when nothing is there.
  static RayPoint SimpleVerticalRay(engine::Vector2 origin, engine::Vector2 direction,
                                    float maxDistance, int layerMask);
  // An unbounded ray along (direction, 0) on the default layers.
  static RayPoint GetHitPosition(engine::Vector2 origin, float direction);
  // An unbounded downward ray from (hitPoint.x + offSetX * direction, hitPoint.y + 1).
  static RayPoint GetVerticalPos(engine::Vector2 hitPoint, float offSetX, float direction);
  // Whether a collider on the mask's layers overlaps the circle.
  static bool RaycastAtPosition2D(engine::Vector2 atPosition, float radius, int layerMask);
  // Whether any collider on the default layers overlaps the circle.
  static bool RaycastAtPosition2D(engine::Vector2 atPosition, float radius);
  // The same around atPosition + offset.
  static bool RaycastAtPosition2D(engine::Vector2 atPosition, float radius, engine::Vector2 offset);
  // Logs the z of the cross product of A and targerDir; returns 0.
  static float AngleDir(engine::Vector2 A, engine::Vector2 targerDir, engine::Vector3 up);
};
