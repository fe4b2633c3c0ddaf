#pragma once
// Rotations: a unit quaternion with conversion to and from Euler angles in degrees
// (applied z first, then x, then y).

#include "engine/core/Math.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion Identity() { return {}; }
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion operator*(const Quaternion& o) const;
  Vector3 operator*(Vector3 v) const;
  // Row-major 3x3 rotation matrix.
  void ToMatrix(float m[3][3]) const;
  bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
