#pragma once
// A small RGBA picture to draw placeholder art on: filled circles, ellipses, capsules
// (thick lines with round ends) and polygons, a dark outline around what is drawn, and
// copying one picture onto another with a tint. Coordinates are pixels, y down.

#include <vector>

#include "engine/render/Texture2D.h"

namespace artgen {

struct Point {
  float x = 0, y = 0;
};

class Canvas {
 public:
  Canvas(int width, int height) : w_(width), h_(height), px_(size_t(width) * size_t(height)) {}
  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<engine::Color32>& pixels() const { return px_; }
  engine::Color32 At(int x, int y) const;
  // Draws c over the pixel (alpha blended).
  void Blend(int x, int y, engine::Color32 c);

  void Circle(Point c, float r, engine::Color32 col) { Ellipse(c, r, r, col); }
  void Ellipse(Point c, float rx, float ry, engine::Color32 col);
  // A ring between the ellipse (rx, ry) and the one thickness inside it.
  void Ring(Point c, float rx, float ry, float thickness, engine::Color32 col);
  void Capsule(Point a, Point b, float r, engine::Color32 col);
  void Polygon(const std::vector<Point>& points, engine::Color32 col);
  // Every transparent pixel next to a drawn one takes col.
  void Outline(engine::Color32 col);
  // Copies src at (x, y), each colour multiplied by tint.
  void Draw(const Canvas& src, int x, int y, engine::Color32 tint);
  // A copy scaled by an integer factor around the point (cx, cy), cut to size.
  Canvas Zoom(int factor, Point centre, int width, int height) const;

 private:
  int w_, h_;
  std::vector<engine::Color32> px_;  // top row first
};

}  // namespace artgen
