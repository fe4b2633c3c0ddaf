#pragma once
// The shapes the interface pictures are made of, in the fighters' flat style: solid colours, a
// lit and a shaded tone of each, and (once a picture is whole) the same dark outline. Each
// draws into a square picture of any size: positions and sizes are fractions of its side, so
// that one shape serves an icon, a pickup and a banner's emblem alike.

#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

// The outline colour of every picture, the fighters' included.
inline constexpr engine::Color32 kInk{40, 34, 40, 255};

// c mixed towards white (t > 0) or towards black (t < 0) by |t|.
engine::Color32 Tone(engine::Color32 c, float t);
engine::Color32 WithAlpha(engine::Color32 c, int alpha);

// A picture whose shapes take positions in units of its height: y in [0, 1], x in
// [0, width / height] (a square picture: both in [0, 1]).
class Pic {
 public:
  explicit Pic(int side) : Pic(side, side) {}
  Pic(int width, int height) : c_(width, height), s_(float(height)) {}
  Canvas& canvas() { return c_; }
  float side() const { return s_; }

  void Circle(float x, float y, float r, engine::Color32 col);
  void Ellipse(float x, float y, float rx, float ry, engine::Color32 col);
  void Ring(float x, float y, float r, float thickness, engine::Color32 col);
  void Line(float x0, float y0, float x1, float y1, float width, engine::Color32 col);
  void Poly(std::vector<Point> points, engine::Color32 col);
  void Box(float x0, float y0, float x1, float y1, engine::Color32 col);
  void RoundBox(float x0, float y0, float x1, float y1, float r, engine::Color32 col);
  // A star of n points around (x, y), the first pointing up.
  void Star(float x, float y, float outer, float inner, int n, engine::Color32 col);
  // A wedge of the circle (x, y, r) between two angles (degrees, clockwise from up).
  void Wedge(float x, float y, float r, float from, float to, engine::Color32 col);
  // The dark outline around everything drawn so far.
  void Outline() { c_.Outline(kInk); }

 private:
  Point P(float x, float y) const { return {x * s_, y * s_}; }
  Canvas c_;
  float s_;
};

// Composite shapes, each centred on (x, y) and about size across.
void Coin(Pic& p, float x, float y, float size, engine::Color32 base);
void Gem(Pic& p, float x, float y, float size, engine::Color32 base);
void Crystal(Pic& p, float x, float y, float size, engine::Color32 base);
void Shield(Pic& p, float x, float y, float size, engine::Color32 base);
void Flask(Pic& p, float x, float y, float size, engine::Color32 liquid, bool tall);
void Heart(Pic& p, float x, float y, float size, engine::Color32 base);
void Bolt(Pic& p, float x, float y, float size, engine::Color32 base);
void Flame(Pic& p, float x, float y, float size, engine::Color32 base);
void Drop(Pic& p, float x, float y, float size, engine::Color32 base);
void Person(Pic& p, float x, float y, float size, engine::Color32 base);
void Crown(Pic& p, float x, float y, float size, engine::Color32 base);
void Trophy(Pic& p, float x, float y, float size, engine::Color32 base);
void Sword(Pic& p, float x0, float y0, float x1, float y1, float size);
void CrossedSwords(Pic& p, float x, float y, float size);
void Gear(Pic& p, float x, float y, float size, engine::Color32 base);
void Globe(Pic& p, float x, float y, float size, engine::Color32 base);
void Envelope(Pic& p, float x, float y, float size, engine::Color32 base);
// An arrow from (x0, y0) to (x1, y1) with its head at the end.
void Arrow(Pic& p, float x0, float y0, float x1, float y1, float width, engine::Color32 col);
void Plus(Pic& p, float x, float y, float size, engine::Color32 col);
// A wheel of segments in the given colours with a hub, and its pointer above it.
void Wheel(Pic& p, float x, float y, float size, const std::vector<engine::Color32>& segments);
void Pointer(Pic& p, float x, float y, float size, engine::Color32 col);
void Flower(Pic& p, float x, float y, float size, engine::Color32 petals, engine::Color32 heart);
void Gift(Pic& p, float x, float y, float size, engine::Color32 box, engine::Color32 ribbon);
void Chevron(Pic& p, float x, float y, float size, engine::Color32 col);
// A jigsaw piece: the quarter (0..3, reading order) of a picture, knobs out; missing draws the
// empty socket.
void PuzzlePiece(Pic& p, int quarter, engine::Color32 col, bool missing);
void Play(Pic& p, float x, float y, float size, engine::Color32 col);
void Speech(Pic& p, float x, float y, float size, engine::Color32 col);
void Lock(Pic& p, float x, float y, float size, engine::Color32 col);
void Bag(Pic& p, float x, float y, float size, engine::Color32 col);
void Calendar(Pic& p, float x, float y, float size, engine::Color32 col);
void Magnifier(Pic& p, float x, float y, float size, engine::Color32 col);
void Door(Pic& p, float x, float y, float size, engine::Color32 col);
void Signal(Pic& p, float x, float y, float size, engine::Color32 col);
void Scroll(Pic& p, float x, float y, float size, engine::Color32 col);
void Ticket(Pic& p, float x, float y, float size, engine::Color32 col);
void Pennant(Pic& p, float x, float y, float size, engine::Color32 col);
void Fist(Pic& p, float x, float y, float size, engine::Color32 col);
void Wing(Pic& p, float x, float y, float size, engine::Color32 col);
void Swirl(Pic& p, float x, float y, float size, engine::Color32 col);
void Snowflake(Pic& p, float x, float y, float size, engine::Color32 col);
void Thorns(Pic& p, float x, float y, float size, engine::Color32 col);
void Server(Pic& p, float x, float y, float size, engine::Color32 col);
void Eye(Pic& p, float x, float y, float size, engine::Color32 col);
void Bars(Pic& p, float x, float y, float size, engine::Color32 col);
void Camera(Pic& p, float x, float y, float size, engine::Color32 col);
void Leaf(Pic& p, float x, float y, float size, engine::Color32 col);

}  // namespace artgen
