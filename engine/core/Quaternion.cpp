/*
 * Composes unit quaternions and converts them to and from Euler angles in degrees, going through a
 * 3x3 matrix to read the angles back and to rotate vectors.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

namespace engine {

// Hamilton product: in a * b the right factor b turns a vector first.
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quaternion Quaternion::Euler(Vector3 d) {
  auto axis = [](float deg, int which) {
    // A quaternion holds half the turn: 90 degrees gives w = cos 45 = 0.707.
    float h = deg * mathf::kDeg2Rad * 0.5f;
    Quaternion q{0, 0, 0, std::cos(h)};
    (which == 0 ? q.x : which == 1 ? q.y : q.z) = std::sin(h);
    return q;
  };
  return axis(d.y, 1) * axis(d.x, 0) * axis(d.z, 2);
}

void Quaternion::ToMatrix(float m[3][3]) const {
  float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x,
        wy = w * y, wz = w * z;
  m[0][0] = 1 - 2 * (yy + zz);
  m[0][1] = 2 * (xy - wz);
  m[0][2] = 2 * (xz + wy);
  m[1][0] = 2 * (xy + wz);
  m[1][1] = 1 - 2 * (xx + zz);
  m[1][2] = 2 * (yz - wx);
  m[2][0] = 2 * (xz - wy);
  m[2][1] = 2 * (yz + wx);
  m[2][2] = 1 - 2 * (xx + yy);
}

Vector3 Quaternion::eulerAngles() const {
  float m[3][3];
  ToMatrix(m);
  // Rounding can push this entry past 1, where asin gives NaN.
  float sx = std::clamp(-m[1][2], -1.f, 1.f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m[0][2], m[2][2]);
    ez = std::atan2(m[1][0], m[1][1]);
  } else {
    // With x at 90 or 270 degrees, y and z turn about one axis, so z is set to 0 and y takes the
    // whole turn: (90, 30, 10) reads back as (90, 20, 0).
    ey = std::atan2(-m[2][0], m[0][0]);
    ez = 0;
  }
  return {mathf::Repeat360(ex * mathf::kRad2Deg), mathf::Repeat360(ey * mathf::kRad2Deg),
          mathf::Repeat360(ez * mathf::kRad2Deg)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  if (x == 0 && y == 0 && z == 0 && w == 1) return v;  // most objects are not rotated
  float m[3][3];
  ToMatrix(m);
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace engine
