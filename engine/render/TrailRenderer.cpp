/*
 * Turns an object's recent path into a tapered strip of triangles. LateUpdate first drops expired
 * points, then may append the object's position to points_, a queue with the oldest point at the
 * front. Draw reads that queue backwards, starting from the object itself, and hands one triangle
 * list to the backend. WorldBounds covers the same points, padded for the width.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
constexpr size_t kMaxPoints = 1024;
// NaN and infinity give the fallback, for which the setters pass the current value, so such a call
// changes nothing; a negative number becomes 0.
float NonNegative(float v, float fallback) {
  return std::isfinite(v) ? std::max(0.f, v) : fallback;
}
}  // namespace

void TrailRenderer::SetTime(float seconds) {
  time_ = std::isfinite(seconds) ? seconds : 0.f;
  if (time_ <= 0) Clear();
}

void TrailRenderer::SetStartWidth(float w) {
  startWidth_ = NonNegative(w, startWidth_);
}

void TrailRenderer::SetEndWidth(float w) {
  endWidth_ = NonNegative(w, endWidth_);
}

void TrailRenderer::SetMinVertexDistance(float d) {
  minVertexDistance_ = NonNegative(d, minVertexDistance_);
}

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && size_t(index) < points_.size() ? points_[size_t(index)].position : Vector3{};
}

// Points are queued in time order, so the loop stops at the first one young enough. With time_ at
// 5, a point born at 2 survives now = 7 and goes once now is past 7.
void TrailRenderer::Expire(double now) {
  if (time_ <= 0) {
    Clear();
    return;
  }
  while (!points_.empty() && now - points_.front().born > double(time_)) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  double now = gameObject()->world().time().time;
  Expire(now);
  if (time_ <= 0) return;
  Vector3 p = transform()->position();
  // The distance is taken from last_ and not from the queue, so an object at rest whose points
  // have expired drops no new one, unless minVertexDistance_ is 0.
  if (!hasLast_ || Vector3::Distance(last_, p) >= minVertexDistance_) {
    points_.push_back({p, now});
    last_ = p;
    hasLast_ = true;
    if (points_.size() > kMaxPoints) points_.pop_front();
  }
}

Rect TrailRenderer::WorldBounds() const {
  Vector3 head = transform()->position();
  float x0 = head.x, x1 = head.x, y0 = head.y, y1 = head.y;
  for (auto& p : points_) {
    x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
  }
  float pad = std::max(startWidth_, endWidth_) / 2;
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void TrailRenderer::Draw(DrawContext& context) {
  if (points_.empty()) return;
  // Newest first: the object's own position, then the points back to the oldest.
  std::vector<Vector2> line;
  line.reserve(points_.size() + 1);
  line.push_back(context.ToScreen(transform()->position()));
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    Vector2 s = context.ToScreen(it->position);
    if ((s - line.back()).SqrMagnitude() > 1e-4f) line.push_back(s);
  }
  if (line.size() < 2) return;
  const Material& m = *sharedMaterial();
  Color32 color = Tint(Color::White(), m);
  if (color.a == 0) return;
  std::vector<ScreenVertex> vertices;
  std::vector<int> indices;
  vertices.reserve(line.size() * 2);
  indices.reserve((line.size() - 1) * 6);
  const float n = float(line.size() - 1);
  for (size_t i = 0; i < line.size(); ++i) {
    Vector2 dir = i + 1 < line.size() ? line[i + 1] - line[i] : line[i] - line[i - 1];
    // An inner point takes the direction between its two neighbours, so both segments share one
    // edge there.
    if (i > 0 && i + 1 < line.size()) dir = line[i + 1] - line[i - 1];
    Vector2 normal = Vector2(-dir.y, dir.x).Normalized();
    float t = float(i) / n;
    float half = (startWidth_ + (endWidth_ - startWidth_) * t) * context.pixelsPerUnit() / 2;
    vertices.push_back({line[i] + normal * half, color, {t, 0}});
    vertices.push_back({line[i] - normal * half, color, {t, 1}});
    if (i > 0) {
      // Point i owns vertices 2i and 2i + 1. For i = 2, a is 2 and the quad is the triangles 2, 3,
      // 4 and 3, 5, 4.
      int a = int(i - 1) * 2;
      indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
  }
  context.backend().DrawTriangles(m.mainTexture.get(), vertices, indices);
}

}  // namespace engine
