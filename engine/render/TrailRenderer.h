#pragma once
// A ribbon that follows its object: a point is dropped every minVertexDistance the object
// moves, each point lives `time` seconds, and the ribbon narrows from startWidth at the object
// to endWidth at its oldest point. It is drawn in its material's colour (and texture, when
// the material has one). A time of zero or less keeps no points, which clears the ribbon.

#include <deque>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time() const { return time_; }
  void SetTime(float seconds);
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w);
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w);
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d);
  // Drops every point.
  void Clear() {
    points_.clear();
    hasLast_ = false;
  }
  int positionCount() const { return int(points_.size()); }
  Vector3 GetPosition(int index) const;

  void LateUpdate() override;
  Rect WorldBounds() const override;
  void Draw(DrawContext& context) override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  void Expire(double now);
  float time_ = 5;
  float startWidth_ = 1;
  float endWidth_ = 0;
  float minVertexDistance_ = 0.1f;
  std::deque<Point> points_;
  Vector3 last_;  // where the last point was dropped (it may have expired since)
  bool hasLast_ = false;
};

}  // namespace engine
