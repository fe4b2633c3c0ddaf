/*
 * Each picture is computed pixel by pixel: a colour function of position is handed to Fill, which
 * paints a new canvas with it row by row. The scenery functions take the height as well, so one
 * scene serves a thin strip and a full background. MapPictures runs them all and pairs each canvas
 * with its resource path and scale.
 */
#include "tools/artgen/Maps.h"

#include <cmath>
#include <functional>

namespace artgen {

using engine::Color32;

namespace {

Color32 Mix(Color32 a, Color32 b, float t) {
  // Clamping lets callers pass a distance that runs past the end of a gradient. Halfway from 70 to
  // 40 gives 55, and the result is opaque whatever alpha a and b had.
  t = std::fmin(std::fmax(t, 0.f), 1.f);
  auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

Canvas Fill(int w, int h, const std::function<Color32(int x, int y)>& colour) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Blend(x, y, colour(x, y));
  return c;
}

// Rolling hills under a pale sky; s scales the waves to the picture's height.
Color32 Plains(int x, int y, int h) {
  const float s = float(h) / 32;
  // At h = 32 the ridge swings at most 8 rows around 19.84. It therefore stays above zero at every
  // height, which the division by hill below relies on.
  const float hill = h * 0.62f + 5 * s * std::sin(x / (18 * s)) + 3 * s * std::sin(x / (7 * s));
  if (y > hill) return Mix({70, 140, 60, 255}, {40, 95, 40, 255}, (y - hill) / (12 * s));
  return Mix({120, 170, 220, 255}, {190, 215, 235, 255}, y / hill);
}

// Broken columns on warm stone.
Color32 Ruins(int x, int y, int h) {
  const float s = float(h) / 32;
  if (y > h - 5 * s) return {80, 65, 50, 255};
  // Columns are 8 scaled units wide, one every 40, and their tops step through 6, 10 and 14 units
  // before repeating.
  const bool column = int(x / s) % 40 < 8 && y > 6 * s + 4 * s * (int(x / (40 * s)) % 3);
  return column ? Mix({170, 165, 150, 255}, {120, 115, 105, 255}, float(y) / h)
                : Mix({150, 120, 90, 255}, {90, 70, 55, 255}, float(y) / h);
}

// The ground, 40 by 3 world units at 20 pixels a unit.
Canvas Ground(Color32 top, Color32 body) {
  return Fill(800, 60, [&](int x, int y) {
    if (y < 4) return top;
    // Integer division makes 20 by 5 pixel bricks, with every other one darkened.
    return (x / 20 + y / 5) % 2 ? body : Mix(body, {0, 0, 0, 255}, 0.15f);
  });
}

// A platform or pillar: a face with a dark rim and a lit top edge.
Canvas Slab(int w, int h, Color32 face, Color32 rim) {
  return Fill(w, h, [&](int x, int y) {
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return rim;
    return y < 4 ? Mix(face, {255, 255, 255, 255}, 0.3f) : face;
  });
}

}  // namespace

std::vector<MapPicture> MapPictures() {
  std::vector<MapPicture> out;
  out.push_back(
      {"Maps/PlainsRoom", 0, Fill(256, 32, [](int x, int y) { return Plains(x, y, 32); })});
  out.push_back({"Maps/RuinsRoom", 0, Fill(256, 32, [](int x, int y) { return Ruins(x, y, 32); })});
  out.push_back(
      {"Maps/PlainsIcon", 0, Fill(128, 72, [](int x, int y) { return Plains(x, y, 72); })});
  out.push_back({"Maps/DefaultRoom", 0, Fill(256, 32, [](int, int y) {
                   return Mix({45, 55, 75, 255}, {30, 35, 50, 255}, y / 32.f);
                 })});
  out.push_back({"Maps/PlainsBackground", 50,
                 Fill(640, 360, [](int x, int y) { return Plains(x, y, 360); })});
  out.push_back(
      {"Maps/RuinsBackground", 50, Fill(640, 360, [](int x, int y) { return Ruins(x, y, 360); })});
  out.push_back({"Maps/PlainsGround", 20, Ground({90, 170, 70, 255}, {110, 80, 50, 255})});
  out.push_back({"Maps/RuinsGround", 20, Ground({150, 145, 130, 255}, {100, 85, 70, 255})});
  out.push_back({"Maps/PlainsPlatform", 0, Slab(64, 8, {150, 110, 70, 255}, {70, 50, 30, 255})});
  out.push_back({"Maps/RuinsPlatform", 0, Slab(64, 8, {150, 145, 140, 255}, {60, 55, 60, 255})});
  out.push_back({"Maps/RuinsPillar", 0, Slab(16, 40, {150, 145, 140, 255}, {60, 55, 60, 255})});
  return out;
}

}  // namespace artgen
