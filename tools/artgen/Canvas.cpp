/*
 * Paints shapes straight into an array of pixels. Ellipses, rings and capsules scan a bounding box
 * and test pixel centres, while polygons fill spans row by row; both hand their hits to Blend,
 * which clips to the picture and mixes the colour in. Outline belongs after the fills, because it
 * reads the finished alpha to find the silhouette.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

using engine::Color32;

Color32 Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
  return px_[size_t(y * w_ + x)];
}

// Source-over mixing with colours that are not premultiplied, hence the division by the resulting
// alpha. Grey 200 at alpha 128 over opaque grey 100 gives 150, still opaque; over an empty pixel
// the source colour stays as it is.
void Canvas::Blend(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a == 0) return;
  Color32& d = px_[size_t(y * w_ + x)];
  const float a = c.a / 255.f, da = d.a / 255.f;
  const float out = a + da * (1 - a);
  auto mix = [&](uint8_t s, uint8_t t) {
    return uint8_t(std::lround((s * a + t * da * (1 - a)) / (out > 0 ? out : 1)));
  };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::lround(out * 255))};
}

void Canvas::Ellipse(Point c, float rx, float ry, Color32 col) {
  for (int y = int(c.y - ry) - 1; y <= int(c.y + ry) + 1; ++y)
    for (int x = int(c.x - rx) - 1; x <= int(c.x + rx) + 1; ++x) {
      float dx = (x + 0.5f - c.x) / rx, dy = (y + 0.5f - c.y) / ry;
      if (dx * dx + dy * dy <= 1) Blend(x, y, col);
    }
}

void Canvas::Ring(Point c, float rx, float ry, float thickness, Color32 col) {
  for (int y = int(c.y - ry) - 1; y <= int(c.y + ry) + 1; ++y)
    for (int x = int(c.x - rx) - 1; x <= int(c.x + rx) + 1; ++x) {
      float dx = (x + 0.5f - c.x) / rx, dy = (y + 0.5f - c.y) / ry;
      float ix = (x + 0.5f - c.x) / (rx - thickness), iy = (y + 0.5f - c.y) / (ry - thickness);
      if (dx * dx + dy * dy <= 1 && ix * ix + iy * iy > 1) Blend(x, y, col);
    }
}

void Canvas::Capsule(Point a, Point b, float r, Color32 col) {
  const float vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
  for (int y = int(std::min(a.y, b.y) - r) - 1; y <= int(std::max(a.y, b.y) + r) + 1; ++y)
    for (int x = int(std::min(a.x, b.x) - r) - 1; x <= int(std::max(a.x, b.x) + r) + 1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // t is the nearest spot on the segment, clamped so that the ends come out round. With a
      // equal to b it stays 0 and the capsule becomes a circle.
      float t = len2 > 0 ? std::clamp(((px - a.x) * vx + (py - a.y) * vy) / len2, 0.f, 1.f) : 0;
      float dx = px - (a.x + t * vx), dy = py - (a.y + t * vy);
      if (dx * dx + dy * dy <= r * r) Blend(x, y, col);
    }
}

void Canvas::Polygon(const std::vector<Point>& points, Color32 col) {
  if (points.size() < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (auto& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  for (int y = int(top); y <= int(bottom); ++y) {
    float py = y + 0.5f;
    std::vector<float> xs;
    for (size_t i = 0; i < points.size(); ++i) {
      Point a = points[i], b = points[(i + 1) % points.size()];
      // The half-open test counts a corner shared by two edges once and skips level edges, so the
      // division below has a non-zero height and the crossings come in pairs.
      if ((a.y <= py && b.y > py) || (b.y <= py && a.y > py))
        xs.push_back(a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::lround(xs[i])); x < int(std::lround(xs[i + 1])); ++x) Blend(x, y, col);
  }
}

void Canvas::Outline(Color32 col) {
  std::vector<size_t> edge;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (At(x, y).a != 0) continue;
      bool near =
          At(x - 1, y).a > 60 || At(x + 1, y).a > 60 || At(x, y - 1).a > 60 || At(x, y + 1).a > 60;
      if (near) edge.push_back(size_t(y * w_ + x));
    }
  // Written after the scan, so that fresh outline pixels are not taken for drawn neighbours and
  // the line stays one pixel wide.
  for (size_t i : edge) px_[i] = col;
}

void Canvas::Draw(const Canvas& src, int ox, int oy, Color32 tint) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) {
      Color32 s = src.At(x, y);
      s.r = uint8_t(s.r * tint.r / 255);
      s.g = uint8_t(s.g * tint.g / 255);
      s.b = uint8_t(s.b * tint.b / 255);
      s.a = uint8_t(s.a * tint.a / 255);
      Blend(ox + x, oy + y, s);
    }
}

Canvas Canvas::Zoom(int factor, Point centre, int width, int height) const {
  Canvas out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Floor, not truncation: -0.5 must become -1, outside the picture, instead of repeating
      // column 0.
      int sx = int(std::floor(centre.x + float(x - width / 2) / float(factor)));
      int sy = int(std::floor(centre.y + float(y - height / 2) / float(factor)));
      out.px_[size_t(y * width + x)] = At(sx, sy);
    }
  return out;
}

}  // namespace artgen
