/*
 * Draws the interface's icons, small sheets and match banners and writes them out as picture
 * files. A drawing is a function that paints on a fresh Pic in fractions of the picture's side, so
 * the same shapes work at 24, 64 or 256 pixels. Icon, IconSheet and Banner run that function,
 * outline the result and save it under a path. The groups below mostly pair such paths with
 * drawings, often as tables whose names become file names. Inside a drawing the order of calls
 * matters, since later shapes cover earlier ones.
 */
#include "tools/artgen/Interface.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/Output.h"
#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

using engine::Color32;

constexpr int kIcon = 64;

// The shared palette. Reusing a colour ties pictures together: gold, ruby and sapphire mark the
// yellow, red and blue money, and ruby and sapphire also stand for teams 1 and 2. Changing one
// here recolours the icons that use it across the groups.
const Color32 kGold{250, 200, 50, 255}, kRuby{220, 50, 60, 255}, kSapphire{60, 120, 230, 255},
    kSilver{200, 205, 215, 255}, kCopper{200, 120, 60, 255}, kGreen{70, 180, 90, 255},
    kPurple{150, 80, 210, 255}, kTeal{50, 180, 180, 255}, kPink{240, 120, 180, 255},
    kOrange{240, 140, 40, 255}, kIce{170, 220, 250, 255}, kGrey{130, 130, 140, 255},
    kSkin{250, 205, 165, 255}, kWhite{250, 250, 250, 255}, kSky{120, 190, 250, 255};

using Draw = std::function<void(Pic&)>;

// One outlined picture of side pixels.
void Icon(const std::string& path, const Draw& draw, int side = kIcon) {
  // The drawing is called before Icon returns and is not kept, which is why callers may capture
  // loop variables by reference.
  Pic p(side);
  draw(p);
  // After the drawing, so that the line runs round the finished silhouette and not round the
  // separate shapes.
  p.Outline();
  WritePng(path, p.canvas());
}

// A sheet of outlined cells, one drawing each, cut by its sheet file.
void IconSheet(const std::string& path, const std::vector<Draw>& cells, int side) {
  // One row, with a cell's index equal to its place in the list: six drawings of side 64 make a
  // sheet of 384 by 64. Inserting a drawing in the middle renumbers the ones after it.
  Canvas sheet(side * int(cells.size()), side);
  for (size_t i = 0; i < cells.size(); ++i) {
    // A separate picture per cell keeps a drawing and its outline from spilling into the
    // neighbouring cell.
    Pic p(side);
    cells[i](p);
    p.Outline();
    // White as the tint leaves the colours unchanged, since each channel is multiplied by 255 and
    // divided by 255.
    sheet.Draw(p.canvas(), int(i) * side, 0, {255, 255, 255, 255});
  }
  WriteSheetInfo(path, side, side, 0.5, 0.5);
  WritePng(path, sheet);
}

// ---- money and currencies

void Universal(Pic& p, float x, float y, float size) {
  const float r = size / 2;
  // The gold disc is the third sector: the wedges cover 120 to 240 and 240 to 360 degrees, and
  // what they leave free stays gold. The three parts repeat the colours of the single currencies.
  p.Circle(x, y, r, kGold);
  p.Wedge(x, y, r, 120, 240, kRuby);
  p.Wedge(x, y, r, 240, 360, kSapphire);
  p.Circle(x, y, r * 0.45f, kWhite);
  // The star's radius of 0.38 stays inside the white disc's 0.45, so its points do not touch the
  // sectors.
  p.Star(x, y, r * 0.38f, r * 0.16f, 4, kPurple);
  p.Ellipse(x - r * 0.45f, y - r * 0.5f, r * 0.16f, r * 0.09f, Tone(kWhite, 0.5f));
}

void Advert(Pic& p, float x, float y, float size) {
  // One place for the video sign's colour, as the money icon, the text sheet and the menu entry
  // all draw it from here.
  Play(p, x, y, size, Color32{230, 70, 70, 255});
}

void MoneyArt() {
  Icon("Icons/Money/Yellow", [](Pic& p) { Coin(p, 0.5f, 0.5f, 0.84f, kGold); });
  Icon("Icons/Money/Red", [](Pic& p) { Gem(p, 0.5f, 0.5f, 0.84f, kRuby); });
  Icon("Icons/Money/Blue", [](Pic& p) { Crystal(p, 0.5f, 0.5f, 0.88f, kSapphire); });
  Icon("Icons/Money/Universal", [](Pic& p) { Universal(p, 0.5f, 0.5f, 0.84f); });
  Icon("Icons/Money/SilverCoin", [](Pic& p) { Coin(p, 0.5f, 0.5f, 0.84f, kSilver); });
  Icon("Icons/Money/Advertsing", [](Pic& p) { Advert(p, 0.5f, 0.5f, 0.86f); });
  // The reward window's sheet: experience, a gift, then yellow, red, blue and universal.
  IconSheet("Generic Reward Icon",
            {[](Pic& p) { p.Star(0.5f, 0.52f, 0.44f, 0.2f, 5, kTeal); },
             [](Pic& p) { Gift(p, 0.5f, 0.52f, 0.84f, kPurple, kGold); },
             [](Pic& p) { Coin(p, 0.5f, 0.5f, 0.84f, kGold); },
             [](Pic& p) { Gem(p, 0.5f, 0.5f, 0.84f, kRuby); },
             [](Pic& p) { Crystal(p, 0.5f, 0.5f, 0.88f, kSapphire); },
             [](Pic& p) { Universal(p, 0.5f, 0.5f, 0.84f); }},
            kIcon);
  // Icons inside texts: 0 a video, 1 the battle pass score.
  IconSheet("Icons/BattlePass/Score",
            {[](Pic& p) { Advert(p, 0.5f, 0.5f, 0.9f); },
             [](Pic& p) { p.Star(0.5f, 0.54f, 0.46f, 0.21f, 5, kGold); }},
            32);
  // Indexed by the piece's number, so there must be as many colours as pieces. The shapes count
  // from 0 while the file names count from 1.
  const Color32 pieces[] = {kOrange, kTeal, kPurple, kGreen};
  for (int i = 0; i < 4; ++i)
    Icon("Icons/Currency/Piece" + std::to_string(i + 1),
         [&](Pic& p) { PuzzlePiece(p, i, pieces[i], false); });
  Icon("Icons/Currency/PieceMissing", [](Pic& p) { PuzzlePiece(p, 0, kGrey, true); });
  Icon("Icons/Currency/Flower", [](Pic& p) { Flower(p, 0.5f, 0.5f, 0.9f, kPink, kGold); });
  Icon("Icons/Events/Spring", [](Pic& p) {
    // The leaf comes first, so the flower lies over its upper end.
    Leaf(p, 0.32f, 0.7f, 0.42f, kGreen);
    Flower(p, 0.56f, 0.42f, 0.74f, kPink, kGold);
  });
}

// ---- menu entries, options and flags

void MenuArt() {
  struct Entry {
    const char* name;
    Draw draw;
  };
  // A new menu picture is one more row; its name becomes the file name under Icons/Menu. Entries
  // with two symbols shrink the main one and shift it left, to leave a corner for the small one.
  const std::vector<Entry> entries = {
      {"Connect", [](Pic& p) { Signal(p, 0.5f, 0.5f, 0.84f, kGreen); }},
      {"Rooms", [](Pic& p) { Door(p, 0.5f, 0.5f, 0.84f, kCopper); }},
      {"Create",
       [](Pic& p) {
         // The door is smaller than in the Rooms entry and sits left of the middle, which gives
         // the plus its corner while the two icons still look related.
         Door(p, 0.42f, 0.52f, 0.76f, kCopper);
         Plus(p, 0.74f, 0.3f, 0.36f, kGreen);
       }},
      {"FindDuel",
       [](Pic& p) {
         CrossedSwords(p, 0.42f, 0.44f, 0.7f);
         Magnifier(p, 0.68f, 0.68f, 0.5f, kSky);
       }},
      {"CreateDuel",
       [](Pic& p) {
         CrossedSwords(p, 0.44f, 0.5f, 0.76f);
         Plus(p, 0.78f, 0.76f, 0.34f, kGreen);
       }},
      {"Videos", [](Pic& p) { Advert(p, 0.5f, 0.5f, 0.86f); }},
      {"Ranking", [](Pic& p) { Trophy(p, 0.5f, 0.5f, 0.86f, kGold); }},
      {"Options", [](Pic& p) { Gear(p, 0.5f, 0.5f, 0.86f, kSilver); }},
      {"Account",
       [](Pic& p) {
         p.RoundBox(0.08f, 0.2f, 0.92f, 0.8f, 0.06f, kSky);
         Person(p, 0.32f, 0.46f, 0.4f, kSapphire);
         // Three lines of text beside the portrait, at heights 0.36, 0.49 and 0.62.
         for (int i = 0; i < 3; ++i)
           p.Line(0.56f, 0.36f + 0.13f * float(i), 0.82f, 0.36f + 0.13f * float(i), 0.05f,
                  Tone(kSky, -0.45f));
       }},
      {"Privacy", [](Pic& p) { Lock(p, 0.5f, 0.5f, 0.84f, kGold); }},
      {"Friends",
       [](Pic& p) {
         Person(p, 0.34f, 0.5f, 0.56f, kTeal);
         Person(p, 0.64f, 0.52f, 0.62f, kSapphire);
       }},
      {"Chat", [](Pic& p) { Speech(p, 0.5f, 0.5f, 0.86f, kWhite); }},
      {"Clan", [](Pic& p) { Pennant(p, 0.5f, 0.5f, 0.88f, kRuby); }},
      {"Creators", [](Pic& p) { Camera(p, 0.5f, 0.54f, 0.86f, kGrey); }},
      {"Store", [](Pic& p) { Bag(p, 0.5f, 0.5f, 0.84f, kCopper); }},
      {"Events", [](Pic& p) { Flower(p, 0.5f, 0.5f, 0.86f, kPink, kGold); }},
      {"Missions",
       [](Pic& p) {
         Scroll(p, 0.5f, 0.5f, 0.84f, Color32{240, 225, 180, 255});
       }},
      {"GiftCode", [](Pic& p) { Gift(p, 0.5f, 0.55f, 0.82f, kRuby, kGold); }},
      {"DailyReward", [](Pic& p) { Calendar(p, 0.5f, 0.52f, 0.84f, kRuby); }},
      {"Profile", [](Pic& p) { Person(p, 0.5f, 0.5f, 0.8f, kOrange); }},
      {"LuckyWheel",
       [](Pic& p) {
         Wheel(p, 0.5f, 0.56f, 0.8f, {kRuby, kGold, kSapphire, kGreen, kPurple, kOrange});
         // Drawn after the wheel and above its middle, so the pointer overlaps the rim; the wheel
         // sits at 0.56 to make room for it.
         Pointer(p, 0.5f, 0.12f, 0.2f, kWhite);
       }},
      {"BattlePass", [](Pic& p) { Ticket(p, 0.5f, 0.5f, 0.86f, kPurple); }},
      {"FortuneWheel",
       [](Pic& p) {
         Wheel(p, 0.5f, 0.56f, 0.8f, {kGold, Tone(kGold, -0.25f), kGold, Tone(kGold, -0.25f)});
         Pointer(p, 0.5f, 0.12f, 0.2f, kRuby);
       }},
  };
  for (const Entry& e : entries) Icon(std::string("Icons/Menu/") + e.name, e.draw);

  Icon("Icons/Options/Language", [](Pic& p) { Globe(p, 0.5f, 0.5f, 0.86f, kSky); });
  Icon("Icons/Options/General", [](Pic& p) { Gear(p, 0.5f, 0.5f, 0.86f, kSilver); });
  Icon("Icons/Options/Report", [](Pic& p) {
    Pennant(p, 0.5f, 0.5f, 0.88f, kOrange);
    p.Box(0.36f, 0.2f, 0.42f, 0.34f, kInk);
    p.Circle(0.39f, 0.4f, 0.035f, kInk);
  });
  Icon("Icons/Flags/en", [](Pic& p) {
    // Layers from back to front: blue field, wide white diagonals, narrow red ones on top, then
    // the upright cross in the same way. The white cross is 0.16 wide and the red 0.10, leaving a
    // white edge of 0.03 on both sides.
    p.Box(0.04f, 0.2f, 0.96f, 0.8f, Color32{30, 60, 140, 255});
    p.Line(0.06f, 0.22f, 0.94f, 0.78f, 0.1f, kWhite);
    p.Line(0.94f, 0.22f, 0.06f, 0.78f, 0.1f, kWhite);
    p.Line(0.06f, 0.22f, 0.94f, 0.78f, 0.04f, kRuby);
    p.Line(0.94f, 0.22f, 0.06f, 0.78f, 0.04f, kRuby);
    p.Box(0.42f, 0.2f, 0.58f, 0.8f, kWhite);
    p.Box(0.04f, 0.42f, 0.96f, 0.58f, kWhite);
    p.Box(0.45f, 0.2f, 0.55f, 0.8f, kRuby);
    p.Box(0.04f, 0.45f, 0.96f, 0.55f, kRuby);
  });
  Icon("Icons/Flags/pt", [](Pic& p) {
    p.Box(0.04f, 0.2f, 0.96f, 0.8f, Color32{40, 150, 70, 255});
    // The rhombus, the disc and the band are stacked in that order. The band spans 0.26 of the
    // disc's 0.30 width, so its ends stay inside.
    p.Poly({{0.5f, 0.26f}, {0.9f, 0.5f}, {0.5f, 0.74f}, {0.1f, 0.5f}}, Color32{250, 215, 40, 255});
    p.Circle(0.5f, 0.5f, 0.15f, Color32{30, 60, 150, 255});
    p.Line(0.37f, 0.47f, 0.63f, 0.52f, 0.03f, kWhite);
  });
  Icon("Icons/Hosts/Local", [](Pic& p) { Server(p, 0.5f, 0.5f, 0.86f, kGrey); });
  Icon("Icons/Roster", [](Pic& p) {
    Person(p, 0.24f, 0.56f, 0.44f, kOrange);
    Person(p, 0.76f, 0.56f, 0.44f, kPurple);
    // The middle person comes last and is larger, so it stands in front of the other two.
    Person(p, 0.5f, 0.5f, 0.56f, kGreen);
  });
}

// ---- rewards, missions, ranking, items, upgrades

void ProgressArt() {
  Icon("Icons/Rewards/Experience", [](Pic& p) { p.Star(0.5f, 0.53f, 0.46f, 0.2f, 5, kTeal); });
  Icon("Icons/Rewards/Vip", [](Pic& p) { Crown(p, 0.5f, 0.56f, 0.86f, kGold); });
  Icon("Icons/Missions/Exp", [](Pic& p) {
    p.Star(0.44f, 0.56f, 0.4f, 0.18f, 5, kTeal);
    Plus(p, 0.8f, 0.22f, 0.3f, kGreen);
  });
  Icon("Icons/Missions/Defeat", [](Pic& p) {
    p.Circle(0.5f, 0.5f, 0.46f, Tone(kRuby, -0.2f));
    CrossedSwords(p, 0.5f, 0.5f, 0.72f);
  });
  Icon("Icons/Missions/Form", [](Pic& p) {
    Flame(p, 0.5f, 0.5f, 0.9f, kOrange);
    // An arrow runs from its first point to its second; here from 0.8 up to 0.3, as y grows
    // downward.
    Arrow(p, 0.5f, 0.8f, 0.5f, 0.3f, 0.12f, kWhite);
  });
  Icon("Icons/Ranking/Best", [](Pic& p) { Trophy(p, 0.5f, 0.5f, 0.86f, kGold); });
  Icon("Icons/Ranking/Total", [](Pic& p) { Bars(p, 0.5f, 0.5f, 0.84f, kTeal); });

  Icon("Icons/Items/Potion", [](Pic& p) { Flask(p, 0.5f, 0.5f, 0.86f, kRuby, false); });
  Icon("Icons/Items/Tonic", [](Pic& p) { Flask(p, 0.5f, 0.5f, 0.86f, kGreen, true); });
  Icon("Icons/Items/Shield", [](Pic& p) { Shield(p, 0.5f, 0.5f, 0.84f, kSapphire); });
  Icon("Icons/Items/Empty", [](Pic& p) {
    p.RoundBox(0.1f, 0.1f, 0.9f, 0.9f, 0.1f, Color32{90, 95, 110, 160});
    p.RoundBox(0.18f, 0.18f, 0.82f, 0.82f, 0.06f, Color32{60, 64, 78, 160});
  });
  Icon("Icons/Items/Switch", [](Pic& p) {
    Arrow(p, 0.2f, 0.36f, 0.82f, 0.36f, 0.13f, kWhite);
    Arrow(p, 0.8f, 0.66f, 0.18f, 0.66f, 0.13f, kSky);
  });

  Icon("Icons/Upgrades/Power", [](Pic& p) { Fist(p, 0.5f, 0.5f, 0.86f, kSkin); });
  Icon("Icons/Upgrades/Defense", [](Pic& p) { Shield(p, 0.5f, 0.5f, 0.84f, kSilver); });
  Icon("Icons/Upgrades/Energy", [](Pic& p) { Bolt(p, 0.5f, 0.5f, 0.9f, kGold); });
  Icon("Icons/Upgrades/Speed", [](Pic& p) { Wing(p, 0.5f, 0.5f, 0.9f, kWhite); });
  Icon("Icons/Upgrades/Empty", [](Pic& p) { p.Ring(0.5f, 0.5f, 0.36f, 0.08f, kGrey); });
  Icon("Icons/Upgrades/Full", [](Pic& p) {
    // A darker gold behind the star, which would vanish on a disc of its own colour.
    p.Circle(0.5f, 0.5f, 0.42f, Tone(kGold, -0.3f));
    p.Star(0.5f, 0.52f, 0.36f, 0.16f, 5, kGold);
  });
  Icon("Icons/Upgrades/Off", [](Pic& p) {
    // The same grey as the empty slot's ring but thicker, with a stroke across it to tell the two
    // apart.
    p.Ring(0.5f, 0.5f, 0.4f, 0.1f, kGrey);
    p.Line(0.24f, 0.76f, 0.76f, 0.24f, 0.1f, kGrey);
  });
  // Levels 0 to 5: five pips, that many lit.
  for (int level = 0; level <= 5; ++level)
    Icon("Icons/Upgrades/Level" + std::to_string(level), [level](Pic& p) {
      // All five pips are drawn whatever the level, so the row keeps its width and the icons can
      // replace one another without a jump. Level 3 lights pips 0, 1 and 2.
      for (int i = 0; i < 5; ++i) {
        // The centres run from 0.14 to 0.86 in steps of 0.18. A pip is 0.16 wide, which leaves a
        // gap of 0.02.
        const float x = 0.14f + 0.18f * float(i);
        p.Poly({{x, 0.34f}, {x + 0.08f, 0.5f}, {x, 0.66f}, {x - 0.08f, 0.5f}},
               i < level ? kGold : Color32{80, 84, 96, 255});
      }
    });
}

// ---- abilities, techniques, game types

void FightArt() {
  Icon("Icons/Abilities/Agressive", [](Pic& p) {
    // A wide burst behind the fist; its inner radius of 0.3 is large, so the points stay short and
    // the middle is filled.
    p.Star(0.5f, 0.5f, 0.48f, 0.3f, 8, kOrange);
    Fist(p, 0.5f, 0.52f, 0.6f, kRuby);
  });
  Icon("Icons/Abilities/Passive", [](Pic& p) { Leaf(p, 0.5f, 0.5f, 0.86f, kGreen); });
  Icon("Icons/Abilities/Unique", [](Pic& p) { p.Star(0.5f, 0.53f, 0.46f, 0.2f, 6, kPurple); });
  Icon("Icons/Abilities/Blink", [](Pic& p) {
    // A trail that grows toward the arrow: radii 0.04, 0.06 and 0.08 with alpha 140, 180 and 220.
    for (int i = 0; i < 3; ++i)
      p.Circle(0.16f + 0.14f * float(i), 0.62f, 0.04f + 0.02f * float(i),
               WithAlpha(kSky, 140 + 40 * i));
    Arrow(p, 0.2f, 0.62f, 0.78f, 0.38f, 0.12f, kSky);
    p.Star(0.78f, 0.3f, 0.18f, 0.06f, 4, kWhite);
  });
  Icon("Icons/Abilities/Frenzy", [](Pic& p) {
    Flame(p, 0.5f, 0.5f, 0.9f, kRuby);
    // Three parallel slashes over the flame, 0.14 apart, each moving 0.08 to the left on its way
    // down.
    for (int i = 0; i < 3; ++i)
      p.Line(0.32f + 0.14f * float(i), 0.3f, 0.24f + 0.14f * float(i), 0.74f, 0.06f, kWhite);
  });
  Icon("Icons/Abilities/KaelSurge", [](Pic& p) {
    Flame(p, 0.5f, 0.5f, 0.92f, kOrange);
    Bolt(p, 0.52f, 0.56f, 0.5f, kWhite);
  });
  Icon("Icons/Abilities/Mending", [](Pic& p) {
    p.Circle(0.5f, 0.5f, 0.44f, kWhite);
    Plus(p, 0.5f, 0.5f, 0.56f, kGreen);
  });
  Icon("Icons/Abilities/MiraWellspring", [](Pic& p) {
    // The puddle goes under the drop, in a darker shade of the same teal so that the two stay
    // distinct.
    p.Ellipse(0.5f, 0.82f, 0.4f, 0.1f, Tone(kTeal, -0.2f));
    Drop(p, 0.5f, 0.46f, 0.78f, kTeal);
  });
  Icon("Icons/Abilities/TorvWrath", [](Pic& p) {
    p.Ring(0.5f, 0.5f, 0.44f, 0.08f, kPurple);
    Bolt(p, 0.5f, 0.5f, 0.8f, Tone(kPurple, 0.3f));
  });
  // The transformation button: a level up, a level down.
  Icon("Icons/Fight/FormUp", [](Pic& p) {
    Flame(p, 0.5f, 0.5f, 0.9f, kOrange);
    Arrow(p, 0.5f, 0.8f, 0.5f, 0.24f, 0.14f, kWhite);
  });
  Icon("Icons/Fight/FormDown", [](Pic& p) {
    Flame(p, 0.5f, 0.5f, 0.9f, kSky);
    // The same arrow as in FormUp with its two ends swapped, over a blue flame instead of an
    // orange one.
    Arrow(p, 0.5f, 0.24f, 0.5f, 0.8f, 0.14f, kWhite);
  });
  Icon("Icons/Techniques/DriftVeil", [](Pic& p) { Swirl(p, 0.5f, 0.5f, 0.9f, kIce); });
  Icon("Icons/Techniques/InnerBlaze", [](Pic& p) { Flame(p, 0.5f, 0.5f, 0.92f, kRuby); });
  Icon("Icons/GameType/FFA", [](Pic& p) { CrossedSwords(p, 0.5f, 0.5f, 0.86f); });
  Icon("Icons/GameType/TM", [](Pic& p) {
    // The shields overlap, the second in front and a little lower; their colours are those of the
    // team marks in WheelArt.
    Shield(p, 0.36f, 0.48f, 0.62f, kRuby);
    Shield(p, 0.64f, 0.54f, 0.62f, kSapphire);
  });
  Icon("Icons/GameType/GV", [](Pic& p) {
    p.Circle(0.5f, 0.5f, 0.44f, Color32{70, 40, 90, 255});
    for (int i = 0; i < 3; ++i)
      p.Line(0.3f + 0.16f * float(i), 0.22f, 0.2f + 0.16f * float(i), 0.78f, 0.08f, kRuby);
  });
}

// ---- clans, friends, creators' frames

void SocialArt() {
  struct Badge {
    const char* name;
    Color32 shield;
    Draw emblem;
  };
  // A clan badge is one row: file name, shield colour and emblem. Where emblem and shield share a
  // hue, as in Frost and Thorn, the shield is darkened to keep the emblem readable. Emblems sit a
  // little above the middle and are about half the shield's size.
  const std::vector<Badge> badges = {
      {"Crown", kSapphire, [](Pic& p) { Crown(p, 0.5f, 0.46f, 0.5f, kGold); }},
      {"Ember", kRuby, [](Pic& p) { Flame(p, 0.5f, 0.42f, 0.5f, kOrange); }},
      {"Frost", Tone(kSapphire, -0.2f), [](Pic& p) { Snowflake(p, 0.5f, 0.42f, 0.5f, kIce); }},
      {"Thorn", Tone(kGreen, -0.3f), [](Pic& p) { Thorns(p, 0.5f, 0.42f, 0.56f, kGreen); }},
  };
  for (const Badge& b : badges)
    Icon(std::string("Icons/Clan/") + b.name, [&](Pic& p) {
      Shield(p, 0.5f, 0.5f, 0.9f, b.shield);
      b.emblem(p);
    });
  // The order is the rank: the index gives both the file name and the number of chevrons.
  const char* patents[] = {"Member", "Veteran", "Officer"};
  for (int rank = 0; rank < 3; ++rank)
    Icon(std::string("Icons/Clan/") + patents[rank], [rank](Pic& p) {
      // Rank 0 gets one chevron and rank 2 gets three, stacked upward at 0.62, 0.42 and 0.22. A
      // fourth would land at 0.02, on the picture's edge, so this spacing has no room for more.
      for (int i = 0; i <= rank; ++i) Chevron(p, 0.5f, 0.62f - 0.2f * float(i), 0.7f, kGold);
    });
  Icon("Icons/Clan/Leader", [](Pic& p) {
    // A single chevron set lower than the others, making room for the star that marks this rank.
    Chevron(p, 0.5f, 0.7f, 0.7f, kGold);
    p.Star(0.5f, 0.36f, 0.3f, 0.13f, 5, kGold);
  });
  Icon("Icons/Friends/List", [](Pic& p) {
    Person(p, 0.34f, 0.5f, 0.56f, kTeal);
    Person(p, 0.64f, 0.52f, 0.62f, kSapphire);
  });
  Icon("Icons/Friends/Invite", [](Pic& p) {
    Person(p, 0.42f, 0.52f, 0.7f, kSapphire);
    Plus(p, 0.8f, 0.26f, 0.32f, kGreen);
  });
  Icon("Icons/Friends/Received", [](Pic& p) {
    Envelope(p, 0.5f, 0.6f, 0.8f, kWhite);
    // This arrow points down into the envelope, while the one for Sent leaves it toward the upper
    // right.
    Arrow(p, 0.72f, 0.08f, 0.72f, 0.42f, 0.1f, kGreen);
  });
  Icon("Icons/Friends/Sent", [](Pic& p) {
    Envelope(p, 0.5f, 0.6f, 0.8f, kWhite);
    Arrow(p, 0.6f, 0.36f, 0.9f, 0.08f, 0.1f, kSky);
  });
}

// ---- wheels, pickups, team marks

void WheelArt() {
  struct Kind {
    const char* name;
    std::vector<Color32> segments;
  };
  const std::vector<Kind> kinds = {
      {"Copper", {kCopper, Tone(kCopper, -0.25f)}},
      {"Gold", {kGold, Tone(kGold, -0.25f)}},
      {"Ember", {kRuby, kOrange}},
      {"Storm", {kPurple, kGrey}},
      {"Tide", {kSapphire, kTeal}},
  };
  for (const Kind& k : kinds)
    Icon(std::string("Icons/Wheels/") + k.name, [&](Pic& p) {
      std::vector<Color32> s;
      // Repeats the kind's colours until there are eight. With two colours they alternate, and the
      // eighth differs from the first where the circle closes. The list must not be empty, because
      // its size is the divisor.
      for (int i = 0; i < 8; ++i) s.push_back(k.segments[size_t(i) % k.segments.size()]);
      Wheel(p, 0.5f, 0.56f, 0.82f, s);
      Pointer(p, 0.5f, 0.12f, 0.2f, kWhite);
    });
  // The big wheels' disc, under the prizes that travel round it (a picture does not turn).
  Icon(
      "UI/Wheel",
      [](Pic& p) {
        // The rim is what remains of this disc after the next one covers it, a band from 0.43 to
        // 0.48.
        p.Circle(0.5f, 0.5f, 0.48f, Color32{110, 70, 40, 255});
        p.Circle(0.5f, 0.5f, 0.43f, Color32{60, 70, 110, 255});
        p.Ring(0.5f, 0.5f, 0.3f, 0.01f, Color32{90, 100, 150, 255});
        for (int i = 0; i < 24; ++i) {
          const float a = 3.14159265f * 2 * float(i) / 24;
          // The 24 studs stand 15 degrees apart at radius 0.455, the middle of the rim. The first
          // is at the top, and the minus before the cosine makes them run clockwise, as y grows
          // downward: stud 6 is at (0.955, 0.5).
          p.Circle(0.5f + 0.455f * std::sin(a), 0.5f - 0.455f * std::cos(a), 0.012f,
                   Color32{250, 220, 120, 255});
        }
        p.Circle(0.5f, 0.5f, 0.08f, Color32{250, 220, 120, 255});
        p.Circle(0.5f, 0.5f, 0.04f, Color32{190, 140, 40, 255});
      },
      256);
  Icon("UI/WheelPointer", [](Pic& p) { Pointer(p, 0.5f, 0.5f, 0.9f, kGold); });

  // Pickups in the arena: the prize inside a bubble.
  struct Pickup {
    const char* name;
    Draw prize;
  };
  const std::vector<Pickup> pickups = {
      {"Life", [](Pic& p) { Heart(p, 0.5f, 0.52f, 0.56f, kRuby); }},
      {"Transform", [](Pic& p) { Flame(p, 0.5f, 0.5f, 0.6f, kOrange); }},
      {"Energy", [](Pic& p) { Bolt(p, 0.5f, 0.5f, 0.6f, kGold); }},
      {"Money", [](Pic& p) { Coin(p, 0.5f, 0.5f, 0.52f, kSilver); }},
      {"Yellow", [](Pic& p) { Coin(p, 0.5f, 0.5f, 0.52f, kGold); }},
      {"Red", [](Pic& p) { Gem(p, 0.5f, 0.5f, 0.54f, kRuby); }},
      {"Blue", [](Pic& p) { Crystal(p, 0.5f, 0.5f, 0.6f, kSapphire); }},
  };
  for (const Pickup& k : pickups)
    Icon(std::string("Gadgets/") + k.name, [&](Pic& p) {
      // A translucent fill, a stronger rim and a highlight make the bubble. The prize comes after
      // them, so the tint does not dull it, and the sizes of 0.52 to 0.6 keep it well within the
      // bubble's width of 0.88.
      p.Circle(0.5f, 0.5f, 0.44f, Color32{200, 235, 255, 90});
      p.Ring(0.5f, 0.5f, 0.44f, 0.05f, Color32{230, 245, 255, 230});
      p.Ellipse(0.34f, 0.28f, 0.09f, 0.05f, kWhite);
      k.prize(p);
    });

  // The team marks beside a fighter's name: a small shield in the team's colour, one or two
  // pips for its number.
  for (int team = 1; team <= 2; ++team)
    Icon(
        "Teams/T" + std::to_string(team),
        [team](Pic& p) {
          // Drawn at 24 pixels, so the mark consists of large plain shapes. Team 1 has its pip in
          // the middle at 0.5, team 2 has two at 0.36 and 0.64.
          Shield(p, 0.5f, 0.5f, 0.92f, team == 1 ? kRuby : kSapphire);
          for (int i = 0; i < team; ++i)
            p.Circle(team == 1 ? 0.5f : 0.36f + 0.28f * float(i), 0.42f, 0.1f, kWhite);
        },
        24);
}

// ---- match banners: a ribbon with its emblem on the left; the caption is the client's, in
// the player's language, on the ribbon's right part (from 0.34 of the width on).

constexpr float kEmblemX = 0.44f, kEmblemY = 0.52f;  // in the banner's units (x in [0, 2.5])

// Builds a banner from back to front: folded tails, ribbon, medal, emblem, then the outline round
// them all. The emblem is drawn in banner units, so it has to place itself around kEmblemX and
// kEmblemY and fit within the medal's radius.
void Banner(const std::string& name, Color32 ribbon, Color32 medal, const Draw& emblem) {
  // The height is the unit: 128 pixels count as 1, so the 320 pixels of width are 2.5.
  Pic p(320, 128);
  const Color32 dark = Tone(ribbon, -0.35f);
  // The tails go first, so the ribbon hides their inner ends. They reach down to 0.88, past the
  // ribbon's lower edge at 0.8, and so seem to hang behind it. The last point cuts the notch.
  p.Poly({{0.04f, 0.4f}, {0.4f, 0.4f}, {0.4f, 0.88f}, {0.04f, 0.88f}, {0.16f, 0.64f}}, dark);
  p.Poly({{2.46f, 0.4f}, {2.1f, 0.4f}, {2.1f, 0.88f}, {2.46f, 0.88f}, {2.34f, 0.64f}}, dark);
  p.Box(0.2f, 0.3f, 2.3f, 0.8f, ribbon);
  // A light strip along the top and a dark one along the bottom give the flat ribbon some
  // roundness.
  p.Box(0.2f, 0.3f, 2.3f, 0.38f, Tone(ribbon, 0.3f));
  p.Box(0.2f, 0.73f, 2.3f, 0.8f, Tone(ribbon, -0.2f));
  // The same disc, darker and 0.03 lower, shows as a thin shadow beneath the medal.
  p.Circle(kEmblemX, kEmblemY + 0.03f, 0.42f, Tone(medal, -0.35f));
  p.Circle(kEmblemX, kEmblemY, 0.42f, medal);
  p.Ring(kEmblemX, kEmblemY, 0.36f, 0.03f, Tone(medal, -0.15f));
  emblem(p);
  p.Outline();
  WritePng("Banners/" + name, p.canvas());
}

void BannerArt() {
  const float x = kEmblemX, y = kEmblemY;
  Banner("Ready", kSapphire, kWhite, [&](Pic& p) {
    // An hourglass: two triangles whose tips meet at the medal's centre, closed by a copper bar
    // above and below.
    p.Poly({{x - 0.18f, y - 0.24f}, {x + 0.18f, y - 0.24f}, {x, y}}, kGold);
    p.Poly({{x - 0.18f, y + 0.24f}, {x + 0.18f, y + 0.24f}, {x, y}}, kGold);
    p.Box(x - 0.22f, y - 0.3f, x + 0.22f, y - 0.24f, kCopper);
    p.Box(x - 0.22f, y + 0.24f, x + 0.22f, y + 0.3f, kCopper);
  });
  auto rounds = [&](const char* name, int pips) {
    Banner(name, kOrange, kWhite, [&, pips](Pic& p) {
      // Centres the row of stars on the medal. One star lands on x itself, and two land 0.13 to
      // the left and right of it.
      for (int i = 0; i < pips; ++i)
        p.Star(x + 0.26f * (float(i) - float(pips - 1) / 2), y + 0.02f, 0.17f, 0.075f, 5, kGold);
    });
  };
  rounds("Round1", 1);
  rounds("Round2", 2);
  Banner("FinalRound", kRuby, kWhite, [&](Pic& p) { Flame(p, x, y, 0.6f, kOrange); });
  Banner("Fight", kRuby, kGold, [&](Pic& p) { CrossedSwords(p, x, y, 0.62f); });
  Banner("Victory", kGold, kSapphire, [&](Pic& p) {
    // Side mirrors the same four leaves to both sides of the crown. They climb from 0.2 below the
    // centre to 0.19 above it and close in slightly, from 0.26 to 0.215.
    for (float side : {-1.f, 1.f})
      for (int i = 0; i < 4; ++i)
        p.Ellipse(x + side * (0.26f - 0.015f * float(i)), y + 0.2f - 0.13f * float(i), 0.07f,
                  0.035f, kGreen);
    Crown(p, x, y, 0.42f, kGold);
  });
  Banner("Defeat", kGrey, Tone(kGrey, -0.3f), [&](Pic& p) {
    Shield(p, x - 0.03f, y + 0.02f, 0.56f, kSilver);
    // Two dark strokes that meet at one point form a crack through the shield, so they must come
    // after it.
    p.Line(x + 0.02f, y - 0.26f, x - 0.06f, y - 0.02f, 0.04f, kInk);
    p.Line(x - 0.06f, y - 0.02f, x + 0.05f, y + 0.26f, 0.04f, kInk);
  });
}

}  // namespace

// The groups share the palette and helpers but no state, and each draws on pictures of its own, so
// their order does not matter. A new group needs a call here to be written.
void InterfaceArt() {
  MoneyArt();
  MenuArt();
  ProgressArt();
  FightArt();
  SocialArt();
  WheelArt();
  BannerArt();
}

}  // namespace artgen
