/*
 * Draws the arena's effect and special-move pictures in code and writes them out as PNG files.
 * Effects are sheets of square cells, each with a JSON controller that names the cells as timed
 * frames; the specials are single pictures without one. Drawing functions receive a blank cell and
 * the frame number, and derive size, position and opacity from it. The cell size, frame index and
 * sprite path must agree between the sheet and its controller, so both are written by the same
 * function.
 */
#include "tools/artgen/ArenaArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tools/artgen/Output.h"

namespace artgen {
namespace {

using engine::Color32;
using Json = engine::json::Json;
constexpr float kPi = 3.14159265f;
constexpr int kEffectCell = 64;

// ---- effects

using Frame = std::function<void(Canvas&, int frame, int frames)>;

// A sheet of effect cells and a controller playing them once (or looping).
void Effect(const std::string& name, int frames, int fps, bool loop, const Frame& draw) {
  // The same path serves the PNG, its sheet info and the sprite references in the track, which
  // keeps them pointing at one sheet.
  const std::string art = "Effects/Art/" + name;
  Canvas sheet(kEffectCell * frames, kEffectCell);
  for (int f = 0; f < frames; ++f) {
    // A fresh canvas per frame lets the drawing function use coordinates from 0 to 64 wherever the
    // cell ends up in the sheet.
    Canvas c(kEffectCell, kEffectCell);
    draw(c, f, frames);
    sheet.Draw(c, f * kEffectCell, 0, {255, 255, 255, 255});
  }
  WriteSheetInfo(art, kEffectCell, kEffectCell, 0.5, 0.5);
  WritePng(art, sheet);
  Json track = Json::array();
  // The cast keeps the division from being done in integers, which would put every frame of a 12
  // fps effect at time 0. Frame 3 at 12 fps starts at 0.25 seconds.
  for (int f = 0; f < frames; ++f)
    track.push_back({{"time", double(f) / fps}, {"sprite", art}, {"index", f}});
  Json clip{{"name", name},
            {"loop", loop},
            {"frameRate", fps},
            {"tracks", Json::array({{{"path", ""}, {"frames", track}}})}};
  Json j{{"defaultState", name},
         {"states", Json::array({{{"name", name}, {"clip", name}}})},
         {"clips", Json::array({clip})},
         {"transitions", Json::array()}};
  WriteText("Effects/Anim/" + name + ".json", j.dump(1));
}

// Draws the rays as separate four-cornered shapes: two base corners 0.3 radians either side of the
// ray, the tip at the outer radius, and a point nearer the centre halfway to the next ray. With 8
// rays they are 45 degrees apart and that last point lies 22.5 degrees further on.
void Burst(Canvas& c, int rays, float inner, float outer, Color32 col) {
  const float cx = kEffectCell / 2.f;
  for (int i = 0; i < rays; ++i) {
    float a = 2 * kPi * float(i) / float(rays);
    float b = a + kPi / float(rays);
    c.Polygon({{cx + inner * std::cos(a - 0.3f), cx + inner * std::sin(a - 0.3f)},
               {cx + outer * std::cos(a), cx + outer * std::sin(a)},
               {cx + inner * std::cos(a + 0.3f), cx + inner * std::sin(a + 0.3f)},
               {cx + inner * 0.6f * std::cos(b), cx + inner * 0.6f * std::sin(b)}},
              col);
  }
}

void Effects() {
  const Color32 dust{200, 190, 170, 220};
  // Five puffs, 10 apart, grow from radius 3 to 7.5 while their alpha falls 220, 175, 130, 85. The
  // frame count limits such fades: a sixth frame would give -5, which uint8_t wraps to 251.
  // Capturing by reference works because Effect calls the function before it returns.
  Effect("Dust", 4, 12, false, [&](Canvas& c, int f, int) {
    for (int i = 0; i < 5; ++i)
      c.Circle({12.f + 10 * i, 52 - 2.f * f - (i % 2) * 3}, 3.f + 1.5f * f,
               {dust.r, dust.g, dust.b, uint8_t(220 - 45 * f)});
  });
  Effect("Block", 3, 12, false, [](Canvas& c, int f, int) {
    c.Ring({32, 32}, 14.f + 6 * f, 22.f + 6 * f, 4, {140, 210, 255, uint8_t(230 - 60 * f)});
    c.Ring({32, 32}, 8.f + 6 * f, 12.f + 6 * f, 2, {255, 255, 255, uint8_t(230 - 60 * f)});
  });
  // Six shards sit 60 degrees apart and fly outwards at radius 8, 17 and 26, so they stay inside
  // the 32 from centre to edge.
  Effect("GuardBreak", 3, 12, false, [](Canvas& c, int f, int) {
    for (int i = 0; i < 6; ++i) {
      float a = kPi / 3 * float(i), r = 8.f + 9 * f;
      Point p{32 + r * std::cos(a), 32 + r * std::sin(a)};
      c.Polygon({{p.x - 3, p.y}, {p.x, p.y - 5}, {p.x + 4, p.y + 2}}, {255, 150, 40, 255});
    }
  });
  Effect("Technique", 4, 10, false, [](Canvas& c, int f, int) {
    c.Ring({32, 48.f - 8 * f}, 20, 6, 2, {190, 90, 255, 230});
    c.Ring({32, 56.f - 8 * f}, 14, 4, 2, {240, 200, 255, 200});
  });
  // The rays grow from 18 to 30 while the core drawn over them shrinks from 6 to 4.
  Effect("SpecialHit", 3, 12, false, [](Canvas& c, int f, int) {
    Burst(c, 8, 6.f + 3 * f, 18.f + 6 * f, {255, 230, 80, 255});
    c.Circle({32, 32}, 6.f - f, {255, 255, 230, 255});
  });
  // The smaller yellow burst is drawn second so that it covers the middle of the white one.
  Effect("HitSpark", 3, 15, false, [](Canvas& c, int f, int) {
    Burst(c, 6, 4.f + 2 * f, 14.f + 5 * f, {255, 255, 255, 255});
    Burst(c, 6, 2.f + f, 9.f + 3 * f, {255, 220, 60, 255});
  });
  // The inner disc loses alpha faster than the outer, 50 against 40 a frame, so the bright core
  // fades first.
  Effect("Explosion", 4, 12, false, [](Canvas& c, int f, int) {
    c.Circle({32, 32}, 8.f + 6 * f, {255, 140, 30, uint8_t(240 - 40 * f)});
    c.Circle({32, 32}, 5.f + 4 * f, {255, 230, 120, uint8_t(240 - 50 * f)});
  });
  // Two frames loop: the puffs shift by 2 and the raised ones swap places with the lower ones.
  Effect("AuraDust", 2, 8, true, [&](Canvas& c, int f, int) {
    for (int i = 0; i < 4; ++i)
      c.Ellipse({14.f + 12 * i + 2 * f, 56.f - 3 * ((i + f) % 2)}, 5, 2.5f, dust);
  });
  // Only the start of the streaks moves between the two frames; their ends differ by 6 from one
  // streak to the next.
  Effect("DashTrail", 2, 12, true, [](Canvas& c, int f, int) {
    for (int i = 0; i < 4; ++i)
      c.Capsule({4.f + 4 * f, 20.f + 8 * i}, {30.f + 6 * (i % 2), 20.f + 8 * i}, 1.5f,
                {255, 255, 255, 170});
  });
}

// The aura's lightning, brighter and denser per upgrade level; the int parameter "id" picks it.
void Spark() {
  const int levels = 3, frames = 2;
  const std::string art = "Effects/Art/Spark";
  // The levels lie side by side in one row of 3 * 2 = 6 cells, so level 2, frame 1 is cell 2 * 2 +
  // 1 = 5, the same index its track uses below.
  Canvas sheet(kEffectCell * levels * frames, kEffectCell);
  for (int level = 0; level < levels; ++level)
    for (int f = 0; f < frames; ++f) {
      Canvas c(kEffectCell, kEffectCell);
      // A level has one bolt more than its number. The last bolt of level 2 in frame 1 starts at x
      // = 18 + 28 + 4 = 50 and reaches 57, still inside the cell.
      for (int bolt = 0; bolt <= level; ++bolt) {
        float x = 18.f + 14 * bolt + 4 * f;
        c.Polygon(
            {{x, 8}, {x + 6, 8}, {x + 1, 26}, {x + 7, 26}, {x - 4, 50}, {x + 1, 30}, {x - 5, 30}},
            {180, 230, 255, 230});
      }
      sheet.Draw(c, (level * frames + f) * kEffectCell, 0, {255, 255, 255, 255});
    }
  WriteSheetInfo(art, kEffectCell, kEffectCell, 0.5, 0.5);
  WritePng(art, sheet);
  // The first two levels are entered when id equals 1 or 2, the last when it is greater than 2.
  // These transitions start from any state, so canTransitionToSelf is off to keep a playing level
  // from being entered again while id stays the same.
  Json states = Json::array(), clips = Json::array(), transitions = Json::array();
  for (int level = 0; level < levels; ++level) {
    const std::string name = "Level" + std::to_string(level);
    Json track = Json::array();
    for (int f = 0; f < frames; ++f)
      track.push_back({{"time", double(f) / 8}, {"sprite", art}, {"index", level * frames + f}});
    clips.push_back({{"name", name},
                     {"loop", true},
                     {"frameRate", 8},
                     {"tracks", Json::array({{{"path", ""}, {"frames", track}}})}});
    states.push_back({{"name", name}, {"clip", name}});
    // Upgrade levels 1, 2 and 3 and above.
    transitions.push_back(
        {{"from", "Any"},
         {"to", name},
         {"canTransitionToSelf", false},
         {"conditions", Json::array({{{"parameter", "id"},
                                      {"mode", level < levels - 1 ? "Equals" : "Greater"},
                                      {"value", level < levels - 1 ? level + 1 : levels - 1}}})}});
  }
  // The starting id of 0 meets none of the conditions, so the controller stays in Level0 until id
  // is set to 2 or more.
  Json j{{"defaultState", "Level0"},
         {"parameters", Json::array({{{"name", "id"}, {"type", "Int"}, {"value", 0}}})},
         {"states", states},
         {"clips", clips},
         {"transitions", transitions}};
  WriteText("Effects/Anim/Spark.json", j.dump(1));
}

// The bodies of the specials: a glowing ball, a wave's crescent, a trail's head, a volley's
// bolt.
void Specials() {
  // The discs go from wide and faint to small and opaque; in another order the wide ones would
  // tint the white core.
  Canvas blast(32, 32);
  blast.Circle({16, 16}, 13, {120, 200, 255, 120});
  blast.Circle({16, 16}, 9, {170, 230, 255, 230});
  blast.Circle({16, 16}, 5, {255, 255, 255, 255});
  WritePng("Specials/Art/Blast", blast);
  Canvas wave(32, 64);
  // The ring's centre is near the left edge, so most of its left half falls off the canvas and the
  // right half remains as the crescent, reaching x = 4 + 24 = 28.
  wave.Ring({4, 32}, 24, 30, 6, {255, 200, 80, 230});
  WritePng("Specials/Art/Wave", wave);
  Canvas trail(64, 24);
  trail.Capsule({4, 12}, {52, 12}, 5, {255, 120, 200, 160});
  // The head is drawn over the end of the tail and stops at x = 61 of 64, with the tail behind it
  // on the left; the bolt below is built the same way.
  trail.Circle({52, 12}, 9, {255, 200, 240, 240});
  WritePng("Specials/Art/Trail", trail);
  Canvas bolt(32, 16);
  bolt.Capsule({4, 8}, {22, 8}, 3, {150, 255, 170, 150});
  bolt.Circle({24, 8}, 5, {220, 255, 220, 240});
  WritePng("Specials/Art/Volley", bolt);
}

}  // namespace

// The three steps write separate files and share no state, so their order does not matter.
void ArenaArt() {
  Effects();
  Spark();
  Specials();
}

}  // namespace artgen
