/*
 * Draws small pictures from circles, ellipses, rings, lines and polygons. The Pic methods scale
 * positions and lengths and pass them to the canvas; the free functions build whole symbols from
 * those methods around a centre and a size, apart from a few that take end points or a fixed
 * place. Later shapes cover earlier ones, so the order of calls decides what is seen: shadows and
 * backs first, highlights last. Most shades come from one base colour through Tone, so a symbol
 * can be recoloured with a single argument.
 */
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace artgen {

using engine::Color32;

namespace {

constexpr float kPi = 3.14159265f;
const Color32 kWhite{255, 255, 255, 255}, kSteel{205, 212, 222, 255}, kWood{140, 90, 50, 255};

uint8_t Channel(float v) {
  // Saturates instead of wrapping in the cast: 300 becomes 255 and -5 becomes 0. The long literals
  // match what lround returns, since clamp needs one type for all three arguments.
  return uint8_t(std::clamp(std::lround(v), 0l, 255l));
}

// A point at angle degrees (clockwise from up) and distance r from (x, y).
Point Polar(float x, float y, float angle, float r) {
  const float a = angle * kPi / 180;
  // y grows downwards, so the cosine is subtracted: angle 0 gives (x, y - r) and angle 90 gives (x
  // + r, y).
  return {x + r * std::sin(a), y - r * std::cos(a)};
}

}  // namespace

Color32 Tone(Color32 c, float t) {
  // Positive t moves each channel towards white and negative t towards black, by the fraction |t|.
  // A channel of 100 becomes 178 at 0.5 and 50 at -0.5. Alpha is kept.
  const float target = t > 0 ? 255.f : 0.f, k = std::fabs(t);
  auto m = [&](uint8_t v) { return Channel(float(v) + (target - float(v)) * k); };
  return {m(c.r), m(c.g), m(c.b), c.a};
}

Color32 WithAlpha(Color32 c, int alpha) {
  c.a = Channel(float(alpha));
  return c;
}

// Positions go through P and lengths through s_. Both are needed in each of these methods, or a
// shape would change its proportions with the picture's size.
void Pic::Circle(float x, float y, float r, Color32 col) {
  c_.Circle(P(x, y), r * s_, col);
}

void Pic::Ellipse(float x, float y, float rx, float ry, Color32 col) {
  c_.Ellipse(P(x, y), rx * s_, ry * s_, col);
}

void Pic::Ring(float x, float y, float r, float thickness, Color32 col) {
  c_.Ring(P(x, y), r * s_, r * s_, thickness * s_, col);
}

void Pic::Line(float x0, float y0, float x1, float y1, float width, Color32 col) {
  c_.Capsule(P(x0, y0), P(x1, y1), width * s_ / 2, col);
}

// The points are taken by value, so they can be mapped in place without changing the caller's
// list.
void Pic::Poly(std::vector<Point> points, Color32 col) {
  for (Point& q : points) q = P(q.x, q.y);
  c_.Polygon(points, col);
}

void Pic::Box(float x0, float y0, float x1, float y1, Color32 col) {
  Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, col);
}

// Two crossed boxes leave a square of side r open at each corner, and the four circles round those
// off. Keep r within half the shorter side, or the inset edges pass each other.
void Pic::RoundBox(float x0, float y0, float x1, float y1, float r, Color32 col) {
  Box(x0 + r, y0, x1 - r, y1, col);
  Box(x0, y0 + r, x1, y1 - r, col);
  for (Point q : {Point{x0 + r, y0 + r}, {x1 - r, y0 + r}, {x0 + r, y1 - r}, {x1 - r, y1 - r}})
    Circle(q.x, q.y, r, col);
}

void Pic::Star(float x, float y, float outer, float inner, int n, Color32 col) {
  std::vector<Point> points;
  // Outer and inner points alternate every 180 / n degrees, starting with an outer one straight
  // up. Five points give ten corners, 36 degrees apart.
  for (int i = 0; i < 2 * n; ++i)
    points.push_back(Polar(x, y, 180.f * float(i) / float(n), i % 2 ? inner : outer));
  Poly(points, col);
}

void Pic::Wedge(float x, float y, float r, float from, float to, Color32 col) {
  std::vector<Point> points{{x, y}};
  // About one arc point every 6 degrees: a 90 degree wedge gets 15 steps. The minimum of 2 keeps a
  // narrow wedge curved and keeps the division below from meeting zero.
  const int steps = std::max(2, int((to - from) / 6));
  for (int i = 0; i <= steps; ++i)
    points.push_back(Polar(x, y, from + (to - from) * float(i) / float(steps), r));
  Poly(points, col);
}

void Coin(Pic& p, float x, float y, float size, Color32 base) {
  const float r = size / 2;
  // The dark disc sits slightly lower than the main one, so only a crescent of it shows as the
  // coin's edge.
  p.Circle(x, y + r * 0.08f, r, Tone(base, -0.35f));
  p.Circle(x, y, r, base);
  p.Ring(x, y, r * 0.78f, r * 0.1f, Tone(base, -0.2f));
  p.Star(x, y, r * 0.45f, r * 0.2f, 5, Tone(base, 0.35f));
  p.Ellipse(x - r * 0.45f, y - r * 0.5f, r * 0.18f, r * 0.1f, Tone(base, 0.7f));
}

void Gem(Pic& p, float x, float y, float size, Color32 base) {
  // The widest line, girdle, divides the flat upper part from the point below. The stone runs from
  // 0.32 of size above y to 0.45 below it.
  const float w = size / 2, top = y - size * 0.32f, girdle = y - size * 0.08f;
  const float bottom = y + size * 0.45f;
  p.Poly({{x - w * 0.55f, top}, {x + w * 0.55f, top}, {x + w, girdle}, {x - w, girdle}},
         Tone(base, 0.3f));
  p.Poly({{x - w, girdle}, {x + w, girdle}, {x, bottom}}, base);
  // Repaints the right half of the lower part darker, so it must keep the same corner and bottom
  // point as the triangle before it.
  p.Poly({{x, girdle}, {x + w, girdle}, {x, bottom}}, Tone(base, -0.25f));
  p.Poly({{x - w * 0.25f, top}, {x + w * 0.25f, top}, {x, girdle}}, Tone(base, 0.55f));
  p.Line(x - w * 0.55f, top + size * 0.05f, x - w * 0.2f, top + size * 0.05f, size * 0.05f,
         Tone(base, 0.8f));
}

void Crystal(Pic& p, float x, float y, float size, Color32 base) {
  const float w = size * 0.3f, h = size / 2;
  p.Poly({{x, y - h},
          {x + w, y - h * 0.45f},
          {x + w, y + h * 0.45f},
          {x, y + h},
          {x - w, y + h * 0.45f},
          {x - w, y - h * 0.45f}},
         base);
  // Shades the right half by reusing the hexagon's own corners; a corner moved in one list has to
  // move in the other.
  p.Poly({{x, y - h}, {x + w, y - h * 0.45f}, {x + w, y + h * 0.45f}, {x, y + h}},
         Tone(base, -0.25f));
  p.Poly({{x - w * 0.55f, y - h * 0.35f},
          {x - w * 0.2f, y - h * 0.6f},
          {x - w * 0.2f, y + h * 0.4f},
          {x - w * 0.55f, y + h * 0.3f}},
         Tone(base, 0.5f));
}

void Shield(Pic& p, float x, float y, float size, Color32 base) {
  const float w = size * 0.42f, h = size / 2;
  // Scales the outline about (x, y), so the smaller copy leaves a dark rim all round.
  auto outline = [&](float k) {
    return std::vector<Point>{{x - w * k, y - h * k},
                              {x + w * k, y - h * k},
                              {x + w * k, y + h * 0.1f * k},
                              {x, y + h * k},
                              {x - w * k, y + h * 0.1f * k}};
  };
  p.Poly(outline(1), Tone(base, -0.3f));
  p.Poly(outline(0.8f), base);
  // The right half of the inner outline: 0.8 is the factor passed above and 0.08 is 0.1 times it.
  // Change them together, or the shading leaves the face.
  p.Poly({{x, y - h * 0.8f},
          {x + w * 0.8f, y - h * 0.8f},
          {x + w * 0.8f, y + h * 0.08f},
          {x, y + h * 0.8f}},
         Tone(base, -0.12f));
  p.Line(x - w * 0.5f, y - h * 0.55f, x - w * 0.5f, y - h * 0.1f, size * 0.06f, Tone(base, 0.5f));
}

void Flask(Pic& p, float x, float y, float size, Color32 liquid, bool tall) {
  const Color32 glass{225, 240, 250, 200};
  if (tall) {
    // The glass starts 0.18 of size above y but the liquid only at y, so the tall flask looks
    // partly filled.
    p.RoundBox(x - size * 0.22f, y - size * 0.18f, x + size * 0.22f, y + size * 0.48f, size * 0.1f,
               glass);
    p.RoundBox(x - size * 0.19f, y + size * 0.0f, x + size * 0.19f, y + size * 0.45f, size * 0.08f,
               liquid);
  } else {
    p.Circle(x, y + size * 0.15f, size * 0.33f, glass);
    p.Circle(x, y + size * 0.18f, size * 0.29f, liquid);
    // A band of translucent glass over the upper part of the liquid, drawn after it so that it
    // tints it.
    p.Box(x - size * 0.29f, y + size * 0.0f, x + size * 0.29f, y + size * 0.1f, glass);
  }
  // The neck runs down into either body and up behind the stopper, so no gap opens at the joins.
  p.Box(x - size * 0.1f, y - size * 0.38f, x + size * 0.1f, y - size * 0.12f, glass);
  p.RoundBox(x - size * 0.13f, y - size * 0.5f, x + size * 0.13f, y - size * 0.36f, size * 0.03f,
             kWood);
  p.Ellipse(x - size * 0.12f, y + size * 0.12f, size * 0.05f, size * 0.1f, Tone(liquid, 0.6f));
}

void Heart(Pic& p, float x, float y, float size, Color32 base) {
  const float r = size * 0.26f;
  p.Circle(x - r * 0.9f, y - size * 0.12f, r, base);
  p.Circle(x + r * 0.9f, y - size * 0.12f, r, base);
  // The triangle's upper corners lie 1.85 r from the middle, just inside the circles' outer reach
  // of 1.9 r, so the sides run on from the lobes without a step.
  p.Poly(
      {{x - r * 1.85f, y - size * 0.06f}, {x + r * 1.85f, y - size * 0.06f}, {x, y + size * 0.45f}},
      base);
  p.Poly({{x + r * 1.85f, y - size * 0.06f}, {x, y + size * 0.45f}, {x, y - size * 0.06f}},
         Tone(base, -0.15f));
  p.Circle(x - r * 1.1f, y - size * 0.2f, r * 0.35f, Tone(base, 0.6f));
}

void Bolt(Pic& p, float x, float y, float size, Color32 base) {
  const float s = size;
  p.Poly({{x + s * 0.08f, y - s * 0.5f},
          {x - s * 0.3f, y + s * 0.08f},
          {x - s * 0.02f, y + s * 0.08f},
          {x - s * 0.12f, y + s * 0.5f},
          {x + s * 0.3f, y - s * 0.1f},
          {x + s * 0.02f, y - s * 0.1f}},
         base);
  // The lit edge shares its first two points with the outline and follows its upper left side.
  p.Poly({{x + s * 0.08f, y - s * 0.5f},
          {x - s * 0.3f, y + s * 0.08f},
          {x - s * 0.2f, y + s * 0.08f},
          {x + s * 0.06f, y - s * 0.35f}},
         Tone(base, 0.5f));
}

void Flame(Pic& p, float x, float y, float size, Color32 base) {
  auto tongue = [&](float k, Color32 col) {
    // cy is set so that every tongue ends at y + size / 2. At k = 0.4, h is 0.2 of size and cy
    // lies 0.3 below y, so the small flame stands on the same base as the large one.
    const float w = size * 0.34f * k, h = size * 0.5f * k, cy = y + size * 0.5f - h;
    p.Poly({{x, cy - h},
            {x + w * 0.5f, cy - h * 0.3f},
            {x + w * 0.35f, cy - h * 0.55f},
            {x + w, cy + h * 0.35f},
            {x + w * 0.7f, cy + h * 0.85f},
            {x, cy + h},
            {x - w * 0.7f, cy + h * 0.85f},
            {x - w, cy + h * 0.35f},
            {x - w * 0.6f, cy - h * 0.15f}},
           col);
  };
  // Largest and darkest first; in the reverse order the outer tongue would hide the inner two.
  tongue(1, base);
  tongue(0.7f, Tone(base, 0.4f));
  tongue(0.4f, Tone(base, 0.8f));
}

void Drop(Pic& p, float x, float y, float size, Color32 base) {
  const float r = size * 0.3f;
  p.Circle(x, y + size * 0.16f, r, base);
  // The base corners fall just inside the circle, whose half width at that height is about 0.289
  // of size against 0.285 here, so the point blends into the round part.
  p.Poly(
      {{x, y - size * 0.48f}, {x + r * 0.95f, y + size * 0.08f}, {x - r * 0.95f, y + size * 0.08f}},
      base);
  p.Ellipse(x - r * 0.4f, y + size * 0.1f, r * 0.18f, r * 0.35f, Tone(base, 0.7f));
}

void Person(Pic& p, float x, float y, float size, Color32 base) {
  p.Ellipse(x, y + size * 0.32f, size * 0.36f, size * 0.24f, base);
  // Fills out the ellipse below its widest line, so that the shoulders drop straight down.
  p.Box(x - size * 0.36f, y + size * 0.32f, x + size * 0.36f, y + size * 0.5f, base);
  p.Circle(x, y - size * 0.15f, size * 0.22f, Tone(base, 0.25f));
  p.Circle(x - size * 0.08f, y - size * 0.22f, size * 0.06f, Tone(base, 0.6f));
}

void Crown(Pic& p, float x, float y, float size, Color32 base) {
  const float w = size / 2, h = size * 0.4f;
  p.Poly({{x - w, y - h * 0.5f},
          {x - w * 0.5f, y},
          {x, y - h},
          {x + w * 0.5f, y},
          {x + w, y - h * 0.5f},
          {x + w * 0.82f, y + h * 0.7f},
          {x - w * 0.82f, y + h * 0.7f}},
         base);
  p.Box(x - w * 0.82f, y + h * 0.45f, x + w * 0.82f, y + h * 0.7f, Tone(base, -0.25f));
  // The jewels stay red whatever the base colour.
  for (float k : {-1.f, 0.f, 1.f})
    p.Circle(x + k * w * 0.5f, y + h * 0.2f, size * 0.05f, Color32{220, 50, 60, 255});
  // One ball on each tip. The middle tip is twice as high as the outer ones, hence the factor of 1
  // for k = 0 and 0.5 for the others.
  for (float k : {-1.f, 0.f, 1.f})
    p.Circle(x + k * w, y - h * (k == 0 ? 1 : 0.5f), size * 0.06f, Tone(base, 0.5f));
}

void Trophy(Pic& p, float x, float y, float size, Color32 base) {
  const float s = size;
  // The handles are whole rings drawn before the cup, which then covers their inner sides.
  p.Ring(x - s * 0.28f, y - s * 0.2f, s * 0.14f, s * 0.05f, Tone(base, -0.2f));
  p.Ring(x + s * 0.28f, y - s * 0.2f, s * 0.14f, s * 0.05f, Tone(base, -0.2f));
  p.Poly({{x - s * 0.3f, y - s * 0.42f},
          {x + s * 0.3f, y - s * 0.42f},
          {x + s * 0.22f, y - s * 0.05f},
          {x, y + s * 0.1f},
          {x - s * 0.22f, y - s * 0.05f}},
         base);
  // The stem starts inside the cup and ends inside the foot, so the three parts join.
  p.Box(x - s * 0.06f, y + s * 0.05f, x + s * 0.06f, y + s * 0.3f, Tone(base, -0.2f));
  p.RoundBox(x - s * 0.24f, y + s * 0.28f, x + s * 0.24f, y + s * 0.45f, s * 0.03f, kWood);
  p.Line(x - s * 0.16f, y - s * 0.35f, x - s * 0.12f, y - s * 0.12f, s * 0.06f, Tone(base, 0.6f));
}

void Sword(Pic& p, float x0, float y0, float x1, float y1, float size) {
  // (x0, y0) is the pommel, (x1, y1) the tip.
  const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  // (ux, uy) points along the sword and (-uy, ux) across it. The two ends must differ, since len
  // is the divisor. size sets only the thickness; the length comes from the end points.
  const float ux = dx / len, uy = dy / len;
  const Point guard{x0 + ux * len * 0.25f, y0 + uy * len * 0.25f};
  // The blade stops short of the tip so that its blunt end stays behind the triangle that forms
  // the point.
  p.Line(guard.x, guard.y, x1 - ux * size * 0.04f, y1 - uy * size * 0.04f, size * 0.11f, kSteel);
  p.Poly(
      {{x1, y1},
       {x1 - ux * size * 0.12f - uy * size * 0.055f, y1 - uy * size * 0.12f + ux * size * 0.055f},
       {x1 - ux * size * 0.12f + uy * size * 0.055f, y1 - uy * size * 0.12f - ux * size * 0.055f}},
      kSteel);
  p.Line(guard.x - uy * size * 0.14f, guard.y + ux * size * 0.14f, guard.x + uy * size * 0.14f,
         guard.y - ux * size * 0.14f, size * 0.07f, Color32{220, 180, 60, 255});
  p.Line(x0, y0, guard.x, guard.y, size * 0.07f, kWood);
}

void CrossedSwords(Pic& p, float x, float y, float size) {
  const float h = size * 0.42f;
  // Each sword spans a diagonal of 0.84 of size each way, and the second lies over the first where
  // they cross.
  Sword(p, x - h, y + h, x + h, y - h, size);
  Sword(p, x + h, y + h, x - h, y - h, size);
}

void Gear(Pic& p, float x, float y, float size, Color32 base) {
  const float r = size * 0.34f;
  for (int i = 0; i < 8; ++i) {
    const float a = 45.f * float(i);
    // Each of the eight teeth is 24 degrees wide at the root and narrows to 18 at the tip. The
    // root corners lie on the body's circle, so the disc drawn next covers the straight root
    // edges.
    Point a0 = Polar(x, y, a - 12, r), a1 = Polar(x, y, a + 12, r);
    Point b0 = Polar(x, y, a - 9, size * 0.48f), b1 = Polar(x, y, a + 9, size * 0.48f);
    p.Poly({a0, b0, b1, a1}, base);
  }
  p.Circle(x, y, r, base);
  p.Circle(x, y, r * 0.75f, Tone(base, -0.15f));
  p.Circle(x, y, r * 0.4f, Tone(base, 0.6f));
}

void Globe(Pic& p, float x, float y, float size, Color32 base) {
  const float r = size * 0.45f;
  p.Circle(x, y, r, base);
  const Color32 land{90, 180, 90, 255};
  p.Ellipse(x - r * 0.3f, y - r * 0.3f, r * 0.35f, r * 0.28f, land);
  p.Ellipse(x + r * 0.35f, y + r * 0.25f, r * 0.3f, r * 0.4f, land);
  p.Ring(x, y, r, size * 0.03f, Tone(base, 0.5f));
  p.Line(x - r, y, x + r, y, size * 0.03f, Tone(base, 0.5f));
  // Pic::Ring takes a single radius but the meridian is an ellipse, so this goes to the canvas
  // directly and has to multiply each position and length by side() itself.
  p.canvas().Ring({x * p.side(), y * p.side()}, r * 0.45f * p.side(), r * p.side(),
                  size * 0.03f * p.side(), Tone(base, 0.5f));
}

void Envelope(Pic& p, float x, float y, float size, Color32 base) {
  const float w = size * 0.45f, h = size * 0.3f;
  p.Box(x - w, y - h, x + w, y + h, base);
  // The flap's lower point is also where both crease lines end, so all three must move together.
  p.Poly({{x - w, y - h}, {x + w, y - h}, {x, y + h * 0.2f}}, Tone(base, -0.15f));
  p.Line(x - w, y - h, x, y + h * 0.2f, size * 0.03f, kInk);
  p.Line(x + w, y - h, x, y + h * 0.2f, size * 0.03f, kInk);
}

void Arrow(Pic& p, float x0, float y0, float x1, float y1, float width, Color32 col) {
  const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
  const float ux = dx / len, uy = dy / len, head = width * 2.2f;
  // The shaft ends inside the head, 0.8 of its length back from the tip. The arrow should be
  // longer than that, or the shaft would start ahead of its own end; equal end points would divide
  // by zero.
  p.Line(x0, y0, x1 - ux * head * 0.8f, y1 - uy * head * 0.8f, width, col);
  p.Poly({{x1, y1},
          {x1 - ux * head - uy * head * 0.8f, y1 - uy * head + ux * head * 0.8f},
          {x1 - ux * head + uy * head * 0.8f, y1 - uy * head - ux * head * 0.8f}},
         col);
}

void Plus(Pic& p, float x, float y, float size, Color32 col) {
  // h and w are half measures, so each bar is size long and 0.34 of size thick.
  const float h = size / 2, w = size * 0.17f;
  p.Box(x - w, y - h, x + w, y + h, col);
  p.Box(x - h, y - w, x + h, y + w, col);
}

void Wheel(Pic& p, float x, float y, float size, const std::vector<Color32>& segments) {
  const float r = size / 2;
  p.Circle(x, y, r, Color32{110, 70, 40, 255});
  // Equal shares, clockwise from the top: eight segments take 45 degrees each. With an empty list
  // neither loop runs, and only the rim disc and the hub are drawn.
  const float step = 360.f / float(segments.size());
  for (size_t i = 0; i < segments.size(); ++i)
    p.Wedge(x, y, r * 0.88f, step * float(i), step * float(i + 1), segments[i]);
  // A second pass, because a wedge drawn later would cover half of the divider beside it.
  for (size_t i = 0; i < segments.size(); ++i) {
    Point q = Polar(x, y, step * float(i), r * 0.88f);
    p.Line(x, y, q.x, q.y, size * 0.02f, Tone(segments[i], -0.4f));
    // The studs sit at 0.94 r, midway across the rim left free between the wedges at 0.88 r and
    // the edge.
    Point stud = Polar(x, y, step * float(i), r * 0.94f);
    p.Circle(stud.x, stud.y, size * 0.025f, Color32{250, 220, 120, 255});
  }
  p.Circle(x, y, r * 0.16f, Color32{250, 220, 120, 255});
  p.Circle(x, y, r * 0.08f, Color32{190, 140, 40, 255});
}

void Pointer(Pic& p, float x, float y, float size, Color32 col) {
  p.Poly({{x - size * 0.3f, y - size * 0.45f},
          {x + size * 0.3f, y - size * 0.45f},
          {x, y + size * 0.5f}},
         col);
  // Darkens the right half along the line from the top middle to the tip, which points down at y +
  // size / 2.
  p.Poly({{x, y - size * 0.45f}, {x + size * 0.3f, y - size * 0.45f}, {x, y + size * 0.5f}},
         Tone(col, -0.25f));
  p.Circle(x, y - size * 0.2f, size * 0.1f, Tone(col, 0.6f));
}

void Flower(Pic& p, float x, float y, float size, Color32 petals, Color32 heart) {
  const float r = size * 0.2f;
  for (int i = 0; i < 5; ++i) {
    Point q = Polar(x, y, 72.f * float(i), size * 0.25f);
    // Petals 0, 2 and 4 are the lighter ones, so with five of them the last and the first are
    // neighbours of the same shade.
    p.Circle(q.x, q.y, r, i % 2 ? petals : Tone(petals, 0.2f));
  }
  p.Circle(x, y, size * 0.15f, heart);
  p.Circle(x - size * 0.04f, y - size * 0.04f, size * 0.05f, Tone(heart, 0.6f));
}

void Gift(Pic& p, float x, float y, float size, Color32 box, Color32 ribbon) {
  const float w = size * 0.42f;
  p.Box(x - w * 0.9f, y - size * 0.05f, x + w * 0.9f, y + size * 0.45f, box);
  p.Box(x - w, y - size * 0.2f, x + w, y + size * 0.02f, Tone(box, 0.2f));
  // Drawn after the box and its lid so that the ribbon runs unbroken over both.
  p.Box(x - size * 0.07f, y - size * 0.2f, x + size * 0.07f, y + size * 0.45f, ribbon);
  p.Ellipse(x - size * 0.15f, y - size * 0.3f, size * 0.14f, size * 0.1f, ribbon);
  p.Ellipse(x + size * 0.15f, y - size * 0.3f, size * 0.14f, size * 0.1f, ribbon);
  p.Circle(x, y - size * 0.25f, size * 0.06f, Tone(ribbon, -0.2f));
}

void Chevron(Pic& p, float x, float y, float size, Color32 col) {
  const float w = size / 2, h = size * 0.22f;
  // Each lower point lies h below the upper one, which keeps the band equally thick from end to
  // end.
  p.Poly({{x - w, y}, {x, y - h}, {x + w, y}, {x + w, y + h}, {x, y}, {x - w, y + h}}, col);
}

// Takes no position: the piece fills fixed fractions of the picture. quarter counts from 0 and
// shows as quarter + 1 pips centred on the piece, so 3 puts them at -0.21, -0.07, 0.07 and 0.21. A
// missing piece ignores quarter and col.
void PuzzlePiece(Pic& p, int quarter, Color32 col, bool missing) {
  // A square piece with a knob on its right side and one on its bottom side.
  const float x0 = 0.12f, y0 = 0.12f, x1 = 0.74f, y1 = 0.74f, knob = 0.1f;
  const Color32 fill = missing ? Color32{0, 0, 0, 0} : col;
  if (!missing) {
    p.Box(x0, y0, x1, y1, fill);
    p.Circle(x1 + knob * 0.6f, (y0 + y1) / 2, knob, fill);
    p.Circle((x0 + x1) / 2, y1 + knob * 0.6f, knob, fill);
    // The piece's number in pips, so that the four tell apart without their colours.
    for (int i = 0; i <= quarter; ++i)
      p.Circle((x0 + x1) / 2 + 0.14f * (float(i) - float(quarter) / 2), (y0 + y1) / 2, 0.055f,
               Tone(col, 0.6f));
    p.Ellipse(x0 + 0.08f, y0 + 0.07f, 0.05f, 0.03f, Tone(col, 0.7f));
  } else {
    const Color32 dash{170, 170, 180, 255};
    // Dashes start every 0.14 of a side and cover half of that step. One loop serves all four
    // sides because the square's sides are equal.
    for (float t = 0; t < 1; t += 0.14f) {
      p.Line(x0 + (x1 - x0) * t, y0, x0 + (x1 - x0) * (t + 0.07f), y0, 0.04f, dash);
      p.Line(x0 + (x1 - x0) * t, y1, x0 + (x1 - x0) * (t + 0.07f), y1, 0.04f, dash);
      p.Line(x0, y0 + (y1 - y0) * t, x0, y0 + (y1 - y0) * (t + 0.07f), 0.04f, dash);
      p.Line(x1, y0 + (y1 - y0) * t, x1, y0 + (y1 - y0) * (t + 0.07f), 0.04f, dash);
    }
    p.Ring(x1 + knob * 0.6f, (y0 + y1) / 2, knob, 0.035f, dash);
    p.Ring((x0 + x1) / 2, y1 + knob * 0.6f, knob, 0.035f, dash);
  }
}

void Play(Pic& p, float x, float y, float size, Color32 col) {
  p.RoundBox(x - size * 0.48f, y - size * 0.34f, x + size * 0.48f, y + size * 0.34f, size * 0.1f,
             col);
  // The triangle reaches further right than left because its weight lies near the flat side, which
  // puts its centre close to x.
  p.Poly({{x - size * 0.13f, y - size * 0.18f},
          {x + size * 0.2f, y},
          {x - size * 0.13f, y + size * 0.18f}},
         kWhite);
}

void Speech(Pic& p, float x, float y, float size, Color32 col) {
  p.RoundBox(x - size * 0.46f, y - size * 0.38f, x + size * 0.46f, y + size * 0.2f, size * 0.14f,
             col);
  // The tail begins above the bubble's lower edge, so the two merge into one outline.
  p.Poly({{x - size * 0.2f, y + size * 0.15f},
          {x - size * 0.3f, y + size * 0.45f},
          {x + size * 0.05f, y + size * 0.15f}},
         col);
  for (float k : {-1.f, 0.f, 1.f})
    p.Circle(x + k * size * 0.2f, y - size * 0.09f, size * 0.06f, Tone(col, -0.45f));
}

void Lock(Pic& p, float x, float y, float size, Color32 col) {
  // A full ring, whose lower part the body covers to leave the shackle.
  p.Ring(x, y - size * 0.12f, size * 0.24f, size * 0.08f, kSteel);
  p.RoundBox(x - size * 0.34f, y - size * 0.08f, x + size * 0.34f, y + size * 0.44f, size * 0.06f,
             col);
  p.Circle(x, y + size * 0.12f, size * 0.07f, kInk);
  p.Box(x - size * 0.03f, y + size * 0.14f, x + size * 0.03f, y + size * 0.3f, kInk);
}

void Bag(Pic& p, float x, float y, float size, Color32 col) {
  // Drawn before the bag so that only the handle's upper part stays visible.
  p.Ring(x, y - size * 0.2f, size * 0.18f, size * 0.06f, Tone(col, -0.3f));
  p.Poly({{x - size * 0.36f, y - size * 0.14f},
          {x + size * 0.36f, y - size * 0.14f},
          {x + size * 0.44f, y + size * 0.46f},
          {x - size * 0.44f, y + size * 0.46f}},
         col);
  p.Box(x - size * 0.36f, y - size * 0.14f, x + size * 0.36f, y - size * 0.04f, Tone(col, 0.3f));
  Coin(p, x, y + size * 0.18f, size * 0.3f, Color32{250, 200, 50, 255});
}

void Calendar(Pic& p, float x, float y, float size, Color32 col) {
  p.RoundBox(x - size * 0.42f, y - size * 0.34f, x + size * 0.42f, y + size * 0.44f, size * 0.06f,
             kWhite);
  // The header's square corners cover the page's rounded ones at the top.
  p.Box(x - size * 0.42f, y - size * 0.34f, x + size * 0.42f, y - size * 0.12f, col);
  for (float k : {-1.f, 1.f})
    p.Line(x + k * size * 0.2f, y - size * 0.44f, x + k * size * 0.2f, y - size * 0.26f,
           size * 0.07f, kInk);
  // Two rows of three cells, each 0.14 of size wide with a gap of 0.08. The middle cell of the
  // second row takes the header's colour as the marked day.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      p.Box(x + size * (-0.3f + 0.22f * float(c)), y + size * (-0.02f + 0.22f * float(r)),
            x + size * (-0.16f + 0.22f * float(c)), y + size * (0.12f + 0.22f * float(r)),
            r == 1 && c == 1 ? col : Color32{190, 195, 205, 255});
}

void Magnifier(Pic& p, float x, float y, float size, Color32 col) {
  // The handle starts within the lens frame's radius and is drawn first, so the frame hides its
  // end.
  p.Line(x + size * 0.12f, y + size * 0.12f, x + size * 0.42f, y + size * 0.42f, size * 0.14f,
         kWood);
  p.Circle(x - size * 0.08f, y - size * 0.08f, size * 0.3f, Color32{200, 230, 250, 220});
  p.Ring(x - size * 0.08f, y - size * 0.08f, size * 0.32f, size * 0.08f, col);
  p.Ellipse(x - size * 0.18f, y - size * 0.18f, size * 0.07f, size * 0.04f, kWhite);
}

void Door(Pic& p, float x, float y, float size, Color32 col) {
  p.Box(x - size * 0.36f, y - size * 0.46f, x + size * 0.36f, y + size * 0.46f,
        Color32{120, 110, 110, 255});
  // The leaf's top edge slopes and its right edge stops short of the frame, which makes the door
  // look ajar.
  p.Poly({{x - size * 0.28f, y - size * 0.4f},
          {x + size * 0.2f, y - size * 0.3f},
          {x + size * 0.2f, y + size * 0.46f},
          {x - size * 0.28f, y + size * 0.46f}},
         col);
  p.Circle(x + size * 0.08f, y + size * 0.06f, size * 0.05f, Color32{250, 210, 80, 255});
}

void Signal(Pic& p, float x, float y, float size, Color32 col) {
  for (int i = 0; i < 4; ++i) {
    // Heights run 0.25, 0.47, 0.69 and 0.91 of size, all measured up from the same baseline. The
    // last bar is lighter.
    const float h = size * (0.25f + 0.22f * float(i));
    const float x0 = x - size * 0.44f + size * 0.24f * float(i);
    p.Box(x0, y + size * 0.45f - h, x0 + size * 0.16f, y + size * 0.45f,
          i < 3 ? col : Tone(col, 0.45f));
  }
}

void Scroll(Pic& p, float x, float y, float size, Color32 col) {
  p.Box(x - size * 0.32f, y - size * 0.36f, x + size * 0.32f, y + size * 0.36f, col);
  for (float k : {-1.f, 1.f})
    p.Ellipse(x, y + k * size * 0.38f, size * 0.4f, size * 0.08f, Tone(col, -0.25f));
  for (int i = 0; i < 3; ++i)
    p.Line(x - size * 0.2f, y + size * (-0.16f + 0.16f * float(i)), x + size * 0.2f,
           y + size * (-0.16f + 0.16f * float(i)), size * 0.05f, Tone(col, -0.5f));
  // The two strokes of the tick share the point (0.12, 0.3) and come last, over the sheet.
  p.Line(x + size * 0.02f, y + size * 0.22f, x + size * 0.12f, y + size * 0.3f, size * 0.06f,
         Color32{60, 170, 80, 255});
  p.Line(x + size * 0.12f, y + size * 0.3f, x + size * 0.3f, y + size * 0.08f, size * 0.06f,
         Color32{60, 170, 80, 255});
}

void Ticket(Pic& p, float x, float y, float size, Color32 col) {
  p.RoundBox(x - size * 0.46f, y - size * 0.28f, x + size * 0.46f, y + size * 0.28f, size * 0.06f,
             col);
  p.Star(x, y, size * 0.2f, size * 0.09f, 5, Tone(col, 0.55f));
  // Four short marks form the tear line, to the right of the star's widest reach of about 0.19 of
  // size.
  for (int i = 0; i < 4; ++i)
    p.Box(x + size * 0.26f, y - size * 0.22f + size * 0.12f * float(i), x + size * 0.3f,
          y - size * 0.16f + size * 0.12f * float(i), Tone(col, -0.35f));
}

void Pennant(Pic& p, float x, float y, float size, Color32 col) {
  p.Line(x - size * 0.3f, y - size * 0.46f, x - size * 0.3f, y + size * 0.46f, size * 0.07f, kWood);
  p.Poly({{x - size * 0.27f, y - size * 0.42f},
          {x + size * 0.42f, y - size * 0.22f},
          {x - size * 0.27f, y}},
         col);
  // The lower half of the cloth, darker; it shares the tip and the lower corner with the triangle
  // above.
  p.Poly({{x - size * 0.27f, y - size * 0.21f},
          {x + size * 0.42f, y - size * 0.22f},
          {x - size * 0.27f, y}},
         Tone(col, -0.2f));
}

void Fist(Pic& p, float x, float y, float size, Color32 col) {
  p.RoundBox(x - size * 0.3f, y - size * 0.22f, x + size * 0.3f, y + size * 0.3f, size * 0.1f, col);
  // The knuckles are spaced 0.147 of size apart, which spreads four of them evenly from -0.22 to
  // 0.22.
  for (int i = 0; i < 4; ++i)
    p.Circle(x - size * 0.22f + size * 0.147f * float(i), y - size * 0.24f, size * 0.09f,
             Tone(col, 0.15f));
  p.RoundBox(x - size * 0.42f, y - size * 0.05f, x - size * 0.18f, y + size * 0.15f, size * 0.07f,
             Tone(col, -0.1f));
  p.Box(x - size * 0.22f, y + size * 0.3f, x + size * 0.22f, y + size * 0.46f,
        Color32{200, 60, 50, 255});
}

void Wing(Pic& p, float x, float y, float size, Color32 col) {
  for (int i = 0; i < 4; ++i) {
    // Each feather is shorter, lower and further left than the one before: the first has a half
    // length of 0.4 of size, the second 0.28, the last 0.04.
    const float k = float(i) * 0.12f;
    p.Ellipse(x + size * (0.05f - k * 0.6f), y + size * (-0.22f + k * 1.1f), size * (0.4f - k),
              size * 0.09f, i % 2 ? Tone(col, -0.1f) : col);
  }
  p.Circle(x + size * 0.34f, y - size * 0.22f, size * 0.12f, Tone(col, -0.2f));
}

void Swirl(Pic& p, float x, float y, float size, Color32 col) {
  Point last = {x, y};
  for (int i = 1; i <= 40; ++i) {
    // Forty steps of 15 degrees make one and two thirds turns while the radius and the width grow
    // steadily. Each step starts where the last ended, and the shade changes every four steps.
    const float t = float(i) / 40, a = t * 600, r = size * 0.46f * t;
    Point q = Polar(x, y, a, r);
    p.Line(last.x, last.y, q.x, q.y, size * (0.05f + 0.07f * t), i % 8 < 4 ? col : Tone(col, 0.3f));
    last = q;
  }
}

void Snowflake(Pic& p, float x, float y, float size, Color32 col) {
  for (int i = 0; i < 6; ++i) {
    const float a = 60.f * float(i);
    Point tip = Polar(x, y, a, size * 0.46f), mid = Polar(x, y, a, size * 0.28f);
    p.Line(x, y, tip.x, tip.y, size * 0.07f, col);
    // Angles are absolute, so the twigs reuse the arm's angle with 45 added or taken away,
    // measured from mid. They reach about 0.37 of size along the arm and stay behind its tip at
    // 0.46.
    Point l = Polar(mid.x, mid.y, a - 45, size * 0.13f),
          r = Polar(mid.x, mid.y, a + 45, size * 0.13f);
    p.Line(mid.x, mid.y, l.x, l.y, size * 0.05f, col);
    p.Line(mid.x, mid.y, r.x, r.y, size * 0.05f, col);
  }
  p.Circle(x, y, size * 0.08f, Tone(col, 0.5f));
}

void Thorns(Pic& p, float x, float y, float size, Color32 col) {
  Point last{x - size * 0.45f, y + size * 0.3f};
  for (int i = 1; i <= 6; ++i) {
    // Odd steps rise to -0.05 and even ones fall to 0.2, giving a zigzag. The spines point up from
    // the high corners and down from the low ones, always outwards.
    Point q{x - size * 0.45f + size * 0.15f * float(i), y + size * (i % 2 ? -0.05f : 0.2f)};
    p.Line(last.x, last.y, q.x, q.y, size * 0.09f, col);
    const float up = i % 2 ? -1.f : 1.f;
    p.Poly({{q.x - size * 0.05f, q.y}, {q.x + size * 0.05f, q.y}, {q.x, q.y + up * size * 0.18f}},
           Tone(col, -0.2f));
    last = q;
  }
  p.Circle(x + size * 0.3f, y - size * 0.28f, size * 0.12f, Color32{210, 60, 80, 255});
}

void Server(Pic& p, float x, float y, float size, Color32 col) {
  for (int i = 0; i < 3; ++i) {
    // Units are 0.26 of size high and 0.3 apart, which leaves a gap of 0.04 between them.
    const float top = y - size * 0.44f + size * 0.3f * float(i);
    p.RoundBox(x - size * 0.38f, top, x + size * 0.38f, top + size * 0.26f, size * 0.04f, col);
    p.Circle(x + size * 0.24f, top + size * 0.13f, size * 0.045f, Color32{90, 230, 110, 255});
    p.Line(x - size * 0.26f, top + size * 0.13f, x + size * 0.06f, top + size * 0.13f, size * 0.04f,
           Tone(col, -0.4f));
  }
}

void Eye(Pic& p, float x, float y, float size, Color32 col) {
  // Painted from the back forwards: white, iris, pupil, then the glint, which would vanish if
  // drawn before the pupil.
  p.Ellipse(x, y, size * 0.46f, size * 0.28f, kWhite);
  p.Circle(x, y, size * 0.2f, col);
  p.Circle(x, y, size * 0.09f, kInk);
  p.Circle(x - size * 0.06f, y - size * 0.06f, size * 0.04f, kWhite);
}

void Bars(Pic& p, float x, float y, float size, Color32 col) {
  const float heights[] = {0.45f, 0.8f, 0.62f};
  for (int i = 0; i < 3; ++i) {
    // Bars are 0.24 of size wide and start every 0.3, so the group is centred on x. The tallest,
    // in the middle, alone has the full colour.
    const float x0 = x - size * 0.42f + size * 0.3f * float(i);
    p.Box(x0, y + size * 0.45f - size * heights[i], x0 + size * 0.24f, y + size * 0.45f,
          i == 1 ? col : Tone(col, -0.25f));
  }
}

void Camera(Pic& p, float x, float y, float size, Color32 col) {
  p.RoundBox(x - size * 0.46f, y - size * 0.24f, x + size * 0.3f, y + size * 0.3f, size * 0.06f,
             col);
  p.Poly({{x + size * 0.3f, y - size * 0.02f},
          {x + size * 0.48f, y - size * 0.18f},
          {x + size * 0.48f, y + size * 0.24f},
          {x + size * 0.3f, y + size * 0.08f}},
         Tone(col, -0.2f));
  // Both reels rest on the body: their centres lie 0.36 of size above y and their radius is 0.12,
  // which meets its top edge at 0.24.
  p.Circle(x - size * 0.24f, y - size * 0.36f, size * 0.12f, Tone(col, 0.3f));
  p.Circle(x + size * 0.04f, y - size * 0.36f, size * 0.12f, Tone(col, 0.3f));
  p.Circle(x - size * 0.3f, y + size * 0.02f, size * 0.06f, Color32{230, 60, 60, 255});
}

void Leaf(Pic& p, float x, float y, float size, Color32 col) {
  p.Poly({{x - size * 0.4f, y + size * 0.4f},
          {x - size * 0.3f, y - size * 0.1f},
          {x + size * 0.05f, y - size * 0.38f},
          {x + size * 0.42f, y - size * 0.42f},
          {x + size * 0.36f, y - size * 0.02f},
          {x + size * 0.05f, y + size * 0.3f}},
         col);
  // The vein stops short of both ends of the leaf, so it stays within the outline.
  p.Line(x - size * 0.36f, y + size * 0.36f, x + size * 0.3f, y - size * 0.34f, size * 0.05f,
         Tone(col, -0.35f));
}

}  // namespace artgen
