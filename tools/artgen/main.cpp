// artgen: draws the placeholder art of the sample roster and maps into an assets folder: per
// map its room strip, background and ground; per character
// one sprite sheet per outfit layer (body with face, hair at three form levels, tops and their
// trims, legs, extras), the aura sheets, a controller per drawn piece with one state per pose,
// a composed sheet per character for single-sprite use, and face portraits.
//
//   artgen [assets-folder]      (default: assets)
//
// Layers are drawn in light greys so that the outfit colours tint them; the composed sheets
// and portraits are drawn in each character's own colours.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/ImageFile.h"
#include "tools/artgen/ArenaArt.h"
#include "tools/artgen/Figure.h"
#include "tools/artgen/Interface.h"
#include "tools/artgen/Maps.h"
#include "tools/artgen/Output.h"

namespace fs = std::filesystem;
using namespace artgen;
using engine::Color32;
using Json = engine::json::Json;

namespace {

using Layer = std::function<void(Canvas&, const Skeleton&, int frame)>;

// Hides artgen's five-argument function of the same name within this unnamed namespace, so the
// call below has to be qualified. The last argument turns kFeetY into a fraction of the cell
// counted from the opposite edge; the cast to double keeps the division from being done in
// integers, which would lose the fraction.
void WriteSheetInfo(const std::string& path) {
  artgen::WriteSheetInfo(path, kCell, kCell, 0.5, double(kCell - kFeetY) / kCell);
}

// A sheet of every pose frame in order, one cell each.
bool Sheet(const std::string& path, const Layer& draw) {
  // All cells lie in a single row, so FrameCount() has to equal the number of frames the loops
  // below visit.
  Canvas sheet(kCell * FrameCount(), kCell);
  // Runs on across poses and is never reset: with poses of 2 and 3 frames, the second pose fills
  // cells 2 to 4. PoseController counts its sprite indices the same way, so both must walk kPoses
  // in the same order.
  int cell = 0;
  for (const Pose& pose : kPoses)
    for (size_t f = 0; f < pose.frames.size(); ++f, ++cell) {
      // A fresh canvas per frame lets the callback draw in cell coordinates, without knowing where
      // on the sheet the frame will land.
      Canvas c(kCell, kCell);
      // The callback receives the frame's number within its pose, not its cell number on the
      // sheet.
      draw(c, pose.frames[f], int(f));
      sheet.Draw(c, cell * kCell, 0, {255, 255, 255, 255});
    }
  WriteSheetInfo(path);
  return WritePng(path, sheet);
}

// A sheet of the two aura frames of the idle pose.
bool AuraSheet(const std::string& path, AuraStyle style, int level, AuraPart part) {
  // Two cells, matching the count of 2 that AuraController asks of Frames.
  Canvas sheet(kCell * 2, kCell);
  for (int f = 0; f < 2; ++f) {
    Canvas c(kCell, kCell);
    // Both cells use the same skeleton and a default Build, so the frame number f is the only
    // thing that differs between them, and one aura sheet serves characters of different builds.
    DrawAura(c, kPoses[0].frames[0], Build{}, style, level, part, f);
    sheet.Draw(c, f * kCell, 0, {255, 255, 255, 255});
  }
  WriteSheetInfo(path);
  return WritePng(path, sheet);
}

// Lists count key frames for one track. Times restart at 0 for each clip while the index goes on
// from first: first 4, count 3 and fps 6 give times 0, 0.167 and 0.333 with indices 4, 5 and 6.
// Dividing as double matters, since integer division would put the first fps frames all at time 0.
Json Frames(const std::string& sheet, int first, int count, int fps) {
  Json frames = Json::array();
  for (int i = 0; i < count; ++i)
    frames.push_back({{"time", double(i) / fps}, {"sprite", sheet}, {"index", first + i}});
  return frames;
}

// One state per pose, reached from any state by the pose's trigger; each track (child "F<i>",
// or the object itself when a track path is "") shows its sheet.
void PoseController(const std::string& path, const std::vector<std::string>& sheets,
                    bool ownRenderer = false) {
  Json states = Json::array(), clips = Json::array(), transitions = Json::array();
  // The sheet cell where the current pose begins.
  int first = 0;
  for (const Pose& pose : kPoses) {
    const int n = int(pose.frames.size());
    Json tracks = Json::array();
    // All the sheets share the cell layout that Sheet writes, so the same first and n address the
    // same pose in each track and the pieces move in step. With ownRenderer each track's path is
    // empty, so callers that set it pass a single sheet.
    for (size_t t = 0; t < sheets.size(); ++t)
      tracks.push_back({{"path", ownRenderer ? std::string() : "F" + std::to_string(t)},
                        {"frames", Frames(sheets[t], first, n, 6)}});
    // The 6 here has to agree with the fps given to Frames above, which spaces the key times.
    clips.push_back(
        {{"name", pose.name}, {"loop", pose.loop}, {"frameRate", 6}, {"tracks", tracks}});
    states.push_back({{"name", pose.name}, {"clip", pose.name}});
    transitions.push_back({{"from", "Any"}, {"to", pose.name}, {"trigger", pose.trigger}});
    // Must come after the tracks are built, as they need the pose's own start: poses of 2, 3 and 1
    // frames start at 0, 2 and 5.
    first += n;
  }
  // The default is the first pose in kPoses, the same one that Portrait and AuraSheet take their
  // skeleton from.
  Json j{{"defaultState", kPoses[0].name},
         {"states", states},
         {"clips", clips},
         {"transitions", transitions}};
  WriteText(path + ".json", j.dump(1));
}

// The aura's loop, started again at once by the trigger "Force".
void AuraController(const std::string& path, const std::vector<std::string>& sheets) {
  // The position in sheets decides the child a sheet plays on: sheets[0] goes to F0, sheets[1] to
  // F1.
  Json tracks = Json::array();
  for (size_t t = 0; t < sheets.size(); ++t)
    tracks.push_back({{"path", "F" + std::to_string(t)}, {"frames", Frames(sheets[t], 0, 2, 8)}});
  Json j{{"defaultState", "Aura"},
         {"states", Json::array({{{"name", "Aura"}, {"clip", "Aura"}}})},
         {"clips",
          Json::array({{{"name", "Aura"}, {"loop", true}, {"frameRate", 8}, {"tracks", tracks}}})},
         {"transitions", Json::array({{{"from", "Any"}, {"to", "Aura"}, {"trigger", "Force"}}})}};
  WriteText(path + ".json", j.dump(1));
}

// The tints Compose lays over the grey layers. Skin colours both body and arm, and top colours
// both the torso piece and its sleeve. The initialisers in main are positional, so a change of
// order here would silently swap colours there.
struct Colours {
  Color32 skin, hair, top, trim, legs;
};

// Filled by position in main, so new fields belong at the end with a default. The name becomes a
// folder in the output paths. Both tops and skins need at least one entry, because the composed
// sheets and portraits read tops[0] and the face sheet reads skins[0].
struct Hero {
  std::string name;
  Build build;
  std::vector<TopStyle> tops;  // one per alternative
  std::vector<Colours> skins;  // composed sheets and portraits
  bool band = false, horns = false;
  bool beast = false;  // a single-sprite beast form: composed art only
};

// The result becomes part of file names, such as TopShirt, TrimShirt and SleeveShirt, so changing
// a string renames the art. A new style needs its own case: styles that fall through to the last
// return would share one set of files.
const char* TopName(TopStyle s) {
  switch (s) {
    case TopStyle::Shirt:
      return "Shirt";
    case TopStyle::Armour:
      return "Armour";
    case TopStyle::Vest:
      return "Vest";
    case TopStyle::Robe:
      return "Robe";
    case TopStyle::Sleeveless:
      return "Sleeveless";
    case TopStyle::Hood:
      return "Hood";
  }
  return "Top";
}

// Also part of file names, followed by the level: Flame at level 1 gives the controller Flame1.
const char* AuraName(AuraStyle s) {
  switch (s) {
    case AuraStyle::Flame:
      return "Flame";
    case AuraStyle::Ring:
      return "Ring";
    case AuraStyle::Spark:
      return "Spark";
    case AuraStyle::Storm:
      return "Storm";
  }
  return "Aura";
}

// Every layer of a frame in the character's colours.
void Compose(Canvas& out, const Hero& h, const Colours& k, const Skeleton& s, TopStyle top,
             int hairLevel = 0) {
  // Draws one layer on an empty canvas of its own and then copies it over the result with the
  // tint. Drawing straight onto out would give the tint nothing to act on separately from the
  // layers already there.
  auto layer = [&](const std::function<void(Canvas&)>& draw, Color32 tint) {
    Canvas c(kCell, kCell);
    draw(c);
    out.Draw(c, 0, 0, tint);
  };
  // The calls run from back to front, and each later layer covers the earlier ones.
  layer([&](Canvas& c) { DrawBody(c, s, h.build); }, k.skin);
  layer([&](Canvas& c) { DrawLegs(c, s, h.build); }, k.legs);
  layer([&](Canvas& c) { DrawTop(c, s, h.build, top); }, k.top);
  layer([&](Canvas& c) { DrawTopTrim(c, s, h.build, top); }, k.trim);
  // The arm is separate from the body so that it can pass in front of the torso's clothing; its
  // sleeve must then follow it, or bare skin would cover the cloth.
  layer([&](Canvas& c) { DrawArm(c, s, h.build); }, k.skin);
  layer([&](Canvas& c) { DrawSleeve(c, s, h.build, top); }, k.top);
  layer([&](Canvas& c) { DrawHair(c, s, h.build, hairLevel); }, k.hair);
  // Horns take a fixed bone tint rather than one from Colours, and come after the hair so that
  // they show over it.
  if (h.horns) layer([&](Canvas& c) { DrawHorns(c, s, h.build); }, {230, 220, 200, 255});
}

// A portrait zoomed from the idle pose.
Canvas Portrait(const Hero& h, const Colours& k, TopStyle top, int hairLevel) {
  Canvas full(kCell, kCell);
  const Skeleton& idle = kPoses[0].frames[0];
  Compose(full, h, k, idle, top, hairLevel);
  // The head's place depends on the build, so it is worked out for each hero; a fixed point would
  // miss the heads of tall or broad figures.
  Point head = HeadCentre(idle, h.build);
  // The 64 by 64 result has to match the cell size in FaceSheet.
  return full.Zoom(3, {head.x, head.y}, 64, 64);
}

// The head-up display's faces of a character, one cell per form level (its first skin).
void FaceSheet(const Hero& h, int levels) {
  const std::string path = "Character/" + h.name + "/[Face]";
  Canvas sheet(64 * levels, 64);
  // The level is passed on as the hair level, so the cells of one sheet differ in the hair alone.
  for (int level = 0; level < levels; ++level)
    sheet.Draw(Portrait(h, h.skins[0], h.tops[0], level), 64 * level, 0, {255, 255, 255, 255});
  artgen::WriteSheetInfo(path, 64, 64, 0.5, 0.5);
  WritePng(path, sheet);
}

// Writes everything for a character with changeable outfits. Each piece gets its sheets under Art
// and a controller under Anim that refers to them by the same path strings, so a sheet's name has
// to change in both calls together.
void HeroArt(const Hero& h) {
  const std::string art = "Outfits/Art/" + h.name + "/", anim = "Outfits/Anim/" + h.name + "/";
  // The callbacks capture by reference, including loop variables further down; this works because
  // Sheet runs them before it returns.
  Sheet(art + "Body", [&](Canvas& c, const Skeleton& s, int) { DrawBody(c, s, h.build); });
  Sheet(art + "Arm", [&](Canvas& c, const Skeleton& s, int) { DrawArm(c, s, h.build); });
  // Body and arm share one controller, as tracks F0 and F1, so one trigger moves both.
  PoseController(anim + "Body", {art + "Body", art + "Arm"});
  Sheet(art + "Legs", [&](Canvas& c, const Skeleton& s, int) { DrawLegs(c, s, h.build); });
  PoseController(anim + "Legs", {art + "Legs"});
  // Levels 0 to 2, the same three that the FaceSheet call at the end covers.
  for (int level = 0; level < 3; ++level) {
    std::string name = "Hair" + std::to_string(level);
    Sheet(art + name, [&](Canvas& c, const Skeleton& s, int) { DrawHair(c, s, h.build, level); });
    PoseController(anim + name, {art + name});
  }
  for (TopStyle top : h.tops) {
    std::string t = std::string("Top") + TopName(top), trim = std::string("Trim") + TopName(top);
    Sheet(art + t, [&](Canvas& c, const Skeleton& s, int) { DrawTop(c, s, h.build, top); });
    std::string sleeve = std::string("Sleeve") + TopName(top);
    Sheet(art + trim, [&](Canvas& c, const Skeleton& s, int) { DrawTopTrim(c, s, h.build, top); });
    Sheet(art + sleeve, [&](Canvas& c, const Skeleton& s, int) { DrawSleeve(c, s, h.build, top); });
    // One controller drives three sheets: F0 is the top, F1 the trim and F2 the sleeve. They stay
    // separate sheets because the trim has its own tint and the sleeve has to go over the arm.
    PoseController(anim + t, {art + t, art + trim, art + sleeve});
  }
  if (h.band) {
    Sheet(art + "Band", [&](Canvas& c, const Skeleton& s, int) { DrawBand(c, s, h.build); });
    PoseController(anim + "Band", {art + "Band"});
  }
  if (h.horns) {
    Sheet(art + "Horns", [&](Canvas& c, const Skeleton& s, int) { DrawHorns(c, s, h.build); });
    PoseController(anim + "Horns", {art + "Horns"});
  }
  // Composed sheets and portraits, one per skin.
  for (size_t k = 0; k < h.skins.size(); ++k) {
    const std::string folder = "Character/" + h.name + "/";
    // The first skin has no number and later ones do: [Pose], then [Pose]1. The controllers follow
    // suit with Single and Single1, whereas the portraits below are numbered from Face0.
    const std::string pose = folder + (k == 0 ? "[Pose]" : "[Pose]" + std::to_string(k));
    Sheet(pose,
          [&](Canvas& c, const Skeleton& s, int) { Compose(c, h, h.skins[k], s, h.tops[0]); });
    // The true gives the track an empty path, so the sheet shows on the object itself instead of
    // on a child F0.
    PoseController(folder + (k == 0 ? "Single" : "Single" + std::to_string(k)), {pose}, true);
    WritePng(folder + "Face" + std::to_string(k), Portrait(h, h.skins[k], h.tops[0], 0));
  }
  FaceSheet(h, 3);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before anything is written, since the output paths are resolved under Root().
  if (argc > 1) Root() = argv[1];
  const Color32 white{255, 255, 255, 255};
  // Each entry follows the field order of Hero, and each block of five colours reads skin, hair,
  // top, trim, legs. The closing flags are band, horns and beast; those left out stay false, so
  // Kael's true, false means a band, no horns and no beast.
  const std::vector<Hero> heroes = {
      {"Kael",
       {1, 1, HairStyle::Spiky, false},
       {TopStyle::Shirt, TopStyle::Armour},
       {{{255, 210, 170, 255},
         {40, 40, 50, 255},
         {230, 120, 30, 255},
         {40, 80, 200, 255},
         {40, 80, 200, 255}},
        {{255, 210, 170, 255},
         {200, 60, 40, 255},
         {60, 60, 70, 255},
         {230, 200, 60, 255},
         {60, 60, 70, 255}}},
       true,
       false},
      {"Mira",
       {0.95f, 0.85f, HairStyle::Long, false},
       {TopStyle::Vest, TopStyle::Robe},
       {{{240, 190, 150, 255},
         {120, 60, 160, 255},
         {40, 160, 120, 255},
         {250, 250, 250, 255},
         {60, 60, 90, 255}},
        {{240, 190, 150, 255},
         {250, 230, 140, 255},
         {50, 100, 200, 255},
         {250, 250, 250, 255},
         {40, 50, 80, 255}}},
       false,
       false},
      {"Torv",
       {1.08f, 1.3f, HairStyle::Crest, true},
       {TopStyle::Sleeveless, TopStyle::Hood},
       {{{170, 210, 150, 255},
         {150, 30, 40, 255},
         {90, 40, 110, 255},
         {200, 180, 60, 255},
         {50, 40, 60, 255}},
        {{170, 210, 150, 255},
         {240, 240, 240, 255},
         {30, 30, 40, 255},
         {150, 40, 200, 255},
         {30, 30, 40, 255}}},
       false,
       true},
      {"KaelBeast",
       {1.25f, 1.8f, HairStyle::Crest, true},
       {TopStyle::Sleeveless},
       {{{150, 90, 60, 255},
         {90, 40, 20, 255},
         {60, 30, 20, 255},
         {200, 160, 40, 255},
         {60, 30, 20, 255}},
        {{120, 120, 130, 255},
         {230, 230, 230, 255},
         {50, 50, 60, 255},
         {90, 160, 230, 255},
         {50, 50, 60, 255}}},
       false,
       false,
       true},
      {"MiraBeast",
       {1.15f, 1.5f, HairStyle::Long, false},
       {TopStyle::Robe},
       {{{110, 150, 170, 255},
         {30, 60, 110, 255},
         {20, 90, 110, 255},
         {120, 230, 220, 255},
         {20, 40, 70, 255}},
        {{200, 170, 210, 255},
         {250, 240, 250, 255},
         {90, 40, 120, 255},
         {240, 120, 200, 255},
         {60, 30, 80, 255}}},
       true,
       false,
       true},
      {"TorvBeast",
       {1.3f, 2.0f, HairStyle::Crest, true},
       {TopStyle::Sleeveless},
       {{{90, 130, 80, 255},
         {60, 20, 20, 255},
         {50, 30, 40, 255},
         {220, 90, 30, 255},
         {40, 30, 30, 255}},
        {{70, 60, 90, 255},
         {20, 20, 30, 255},
         {30, 20, 40, 255},
         {170, 60, 230, 255},
         {30, 20, 40, 255}}},
       false,
       true,
       true},
  };
  for (const Hero& h : heroes) {
    // Beasts get composed sheets, single-sprite controllers and faces, but no outfit layers; the
    // continue at the end of this branch keeps them out of HeroArt.
    if (h.beast) {
      Hero beast = h;
      for (size_t k = 0; k < beast.skins.size(); ++k) {
        const std::string folder = "Character/" + h.name + "/";
        const std::string pose = folder + (k == 0 ? "[Pose]" : "[Pose]" + std::to_string(k));
        Sheet(pose, [&](Canvas& c, const Skeleton& s, int) {
          Compose(c, beast, beast.skins[k], s, beast.tops[0]);
        });
        PoseController(folder + (k == 0 ? "Single" : "Single" + std::to_string(k)), {pose}, true);
        WritePng(folder + "Face" + std::to_string(k),
                 Portrait(beast, beast.skins[k], beast.tops[0], 0));
      }
      // The fighter's single-sprite look of beast form 0 ("<n>) Form" by form level).
      PoseController("Character/" + h.name + "/0) Form", {"Character/" + h.name + "/[Pose]"}, true);
      // A single cell, for hair level 0, where HeroArt asks for three.
      FaceSheet(beast, 1);
      continue;
    }
    HeroArt(h);
  }
  for (AuraStyle style : {AuraStyle::Flame, AuraStyle::Ring, AuraStyle::Spark, AuraStyle::Storm})
    for (int level = 0; level < 3; ++level) {
      // One fragment more at every level, so that each level takes an aura of its own.
      std::string base = std::string("Outfits/Art/Aura/") + AuraName(style) + std::to_string(level);
      std::vector<std::string> sheets;
      const std::pair<AuraPart, const char*> parts[] = {
          {AuraPart::Outer, "Outer"}, {AuraPart::Inner, "Inner"}, {AuraPart::Core, "Core"}};
      // Level 0 takes Outer, level 1 adds Inner and level 2 adds Core. That makes 1 + 2 + 3 = 6
      // sheets per style, so 24 sheets and 12 controllers for the four styles.
      for (int k = 0; k <= level; ++k) {
        // The sheet's name carries style, level and part, as in Flame1Inner, so a part is drawn
        // anew for each level and not shared between them.
        AuraSheet(base + parts[k].second, style, level, parts[k].first);
        sheets.push_back(base + parts[k].second);
      }
      AuraController(std::string("Outfits/Anim/Aura/") + AuraName(style) + std::to_string(level),
                     sheets);
    }
  for (const MapPicture& m : MapPictures()) {
    // Only pictures with a positive scale get a sheet file beside them; for the others just the
    // image is written.
    if (m.pixelsPerUnit > 0)
      WriteText(m.path + ".sheet.json", Json{{"pixelsPerUnit", m.pixelsPerUnit}}.dump(1));
    WritePng(m.path, m.canvas);
  }
  (void)white;
  // The content creators' portraits, drawn as the roster's faces are.
  const std::vector<Hero> creators = {
      {"Oruk",
       {1.1f, 1.2f, HairStyle::Crest, false},
       {TopStyle::Hood},
       {{{200, 150, 110, 255},
         {30, 30, 30, 255},
         {60, 110, 70, 255},
         {220, 200, 120, 255},
         {50, 50, 50, 255}}}},
      {"Vessa",
       {0.95f, 0.85f, HairStyle::Long, false},
       {TopStyle::Vest},
       {{{250, 215, 185, 255},
         {220, 90, 40, 255},
         {50, 120, 200, 255},
         {250, 250, 250, 255},
         {40, 40, 70, 255}}}},
  };
  for (const Hero& h : creators)
    WritePng("Icons/Creators/" + h.name, Portrait(h, h.skins[0], h.tops[0], 0));
  ArenaArt();
  InterfaceArt();
  // Comes last so that FilesWritten() takes in the arena and interface art as well.
  std::printf("artgen: %d files written under %s\n", FilesWritten(), Root().string().c_str());
  return 0;
}
