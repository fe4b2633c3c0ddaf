/*
 * Turns a row of pose angles into joint positions and draws one layer of the figure from them.
 * Solve is the shared step: each layer function calls it with the same skeleton and build, so
 * body, hair, clothes and aura line up although they are drawn separately. The clothing radii are
 * the body's radii plus a small margin, which is what makes a garment cover the limb beneath.
 * Apart from the aura, a layer ends with one outline round its whole silhouette. That outline
 * covers everything on the canvas, so a layer expects an empty one.
 */
#include "tools/artgen/Figure.h"

#include <cmath>

namespace artgen {

using engine::Color32;

// Inside a frame the numbers are lean, front arm, back arm, front leg, back leg, crouch and lift.
// Run's first frame leans 12 degrees, with the front arm 35 back and the front leg 35 forward; its
// second frame swaps the limbs. The order of rows decides the order of cells, so a row put in the
// middle moves the cells of the poses after it.
const std::vector<Pose> kPoses = {
    {"Idle", "I", true, {{0, 10, -10, 4, -4, 0, 0}, {0, 12, -8, 4, -4, 1, 0}}},
    {"Run", "R", true, {{12, -35, 30, 35, -30, 1, 0}, {12, 30, -35, -30, 35, 0, 1}}},
    {"Jump", "J", false, {{0, 150, 130, 20, -25, 0, 8}}},
    {"Fall", "J2", false, {{0, 60, -40, 12, -12, 0, 5}}},
    {"Fly", "F", true, {{25, -30, -45, -25, -35, 0, 8}, {25, -35, -50, -28, -38, 0, 9}}},
    {"Dash", "DA", false, {{30, -60, -75, -35, 45, 2, 0}}},
    {"DashBack", "DB", false, {{-20, 40, 60, 30, -30, 2, 0}}},
    {"Teleport", "T", false, {{0, 0, 0, 0, 0, 6, 0}}},
    {"Guard", "B", true, {{-5, 95, 80, 20, -20, 3, 0}}},
    {"Energize", "E", true, {{0, 45, -45, 20, -20, 4, 0}, {0, 50, -50, 22, -22, 5, 0}}},
    {"PowerUp", "L", true, {{-5, 140, -140, 25, -25, 2, 0}, {-5, 150, -150, 25, -25, 3, 0}}},
    {"Hit", "H", false, {{-20, -40, -60, 15, -10, 0, 0}}},
    {"Melee1", "CO1", false, {{15, 95, -30, 30, -25, 2, 0}, {20, 80, -20, 35, -30, 2, 0}}},
    {"Melee2", "CO2", false, {{10, -60, 95, 25, -30, 2, 0}, {15, -70, 88, 30, -35, 2, 0}}},
    {"Melee3", "CO3", false, {{-10, 40, -40, 95, -15, 0, 2}, {-15, 30, -50, 110, -10, 0, 3}}},
    {"Special", "ES1", false, {{5, 90, 70, 20, -20, 1, 0}}},
    {"Death", "D", false, {{-35, -80, -100, 40, 20, 14, 0}}},
};

int FrameCount() {
  int n = 0;
  for (const Pose& p : kPoses) n += int(p.frames.size());
  return n;
}

namespace {

constexpr float kRad = 3.14159265f / 180;

const Color32 kFront{245, 245, 245, 255}, kBack{190, 190, 190, 255}, kDark{40, 34, 40, 255},
    kBoot{120, 120, 120, 255};

Color32 Grey(int v, int a = 255) {
  return {uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(a)};
}

// Where the joints of a frame are.
struct Joints {
  Point hip, shoulder, head, handFront, handBack, footFront, footBack, elbowFront, elbowBack;
  float headR, torsoR, limbR;
};

// Angle 0 points down, 90 to the right and 180 up, because y grows downward. Length 15 at 150
// degrees therefore goes 7.5 right and about 13 up.
Point Along(Point from, float angleDeg, float length) {
  return {from.x + length * std::sin(angleDeg * kRad), from.y + length * std::cos(angleDeg * kRad)};
}

// Works from the ground upward: feet, hip, shoulder, head, then the limbs from hip and shoulder.
// An upright figure of scale 1 has its feet line at 74, hip at 54, shoulder at 39 and head centre
// at 26. The head grows much less than the limbs: scale 1.4 makes the legs 40 percent longer but
// the head radius only 10.6 instead of 10.
Joints Solve(const Skeleton& s, const Build& b) {
  Joints j;
  const float feet = kFeetY - s.lift;
  const float leg = 20 * b.scale, torso = 15 * b.scale, arm = 15 * b.scale;
  j.headR = 10 * (0.85f + 0.15f * b.scale);
  j.torsoR = 5.5f * b.bulk;
  j.limbR = 2.6f * b.bulk;
  j.hip = {kCell / 2.f - s.lean * 0.1f, feet - leg + s.crouch};
  j.shoulder = Along(j.hip, 180 - s.lean, torso);
  j.head = Along(j.shoulder, 180 - s.lean * 0.6f, j.headR + 3);
  auto foot = [&](float a) {
    Point f = Along(j.hip, a, leg);
    // A lowered hip would push the feet through the ground: with crouch 6 the hip is at 60 and a
    // straight leg of 20 would end at 80. Holding y at the feet line shortens the leg instead of
    // bending a knee.
    if (f.y > feet) f.y = feet;
    return f;
  };
  j.footFront = foot(s.legFront);
  j.footBack = foot(s.legBack);
  j.handFront = Along(j.shoulder, s.armFront, arm);
  j.handBack = Along(j.shoulder, s.armBack, arm);
  // The arm is straight, so the elbow is just the point 45 percent along it, where sleeves end.
  j.elbowFront = Along(j.shoulder, s.armFront, arm * 0.45f);
  j.elbowBack = Along(j.shoulder, s.armBack, arm * 0.45f);
  return j;
}

void Face(Canvas& c, const Joints& j, const Build& b) {
  const float r = j.headR;
  // The features sit right of the head's middle, since the figure looks to the right.
  Point eye{j.head.x + r * 0.38f, j.head.y - r * 0.05f};
  c.Ellipse(eye, 1.2f, 1.8f, kDark);
  c.Ellipse({j.head.x - r * 0.12f, eye.y}, 1.0f, 1.6f, kDark);
  c.Capsule({j.head.x + r * 0.15f, j.head.y + r * 0.5f},
            {j.head.x + r * 0.5f, j.head.y + r * 0.45f}, 0.6f, kDark);
  float tilt = b.villain ? 1.6f : -0.6f;  // a frown slopes down to the nose
  // For a villain the brow runs from 3.8 above the eye's centre on the left to 1.4 above it on the
  // right; otherwise it rises gently, from 2.7 to 3.6.
  c.Capsule({eye.x - 2, eye.y - 3 - tilt * 0.5f}, {eye.x + 2, eye.y - 3 + tilt}, 0.55f, kDark);
}

}  // namespace

Point HeadCentre(const Skeleton& s, const Build& b) {
  return Solve(s, b).head;
}

void DrawBody(Canvas& c, const Skeleton& s, const Build& b) {
  Joints j = Solve(s, b);
  // The back limbs go first, in the darker grey, so that torso and front leg cover them. The front
  // arm is left to DrawArm, because clothes have to fit between the two.
  c.Capsule(j.shoulder, j.handBack, j.limbR, kBack);
  c.Capsule(j.hip, j.footBack, j.limbR + 0.6f, kBack);
  c.Capsule(j.hip, j.shoulder, j.torsoR, kFront);
  c.Capsule(j.shoulder, j.head, 2.4f * b.bulk, kFront);
  c.Circle(j.head, j.headR, kFront);
  c.Capsule(j.hip, j.footFront, j.limbR + 0.6f, kFront);
  c.Outline(kDark);
  Face(c, j, b);
}

void DrawArm(Canvas& c, const Skeleton& s, const Build& b) {
  Joints j = Solve(s, b);
  c.Capsule(j.shoulder, j.handFront, j.limbR, kFront);
  c.Circle(j.handFront, j.limbR + 0.8f, kFront);
  c.Outline(kDark);
}

void DrawHair(Canvas& c, const Skeleton& s, const Build& b, int level) {
  Joints j = Solve(s, b);
  const Point h = j.head;
  // Higher levels stretch the hair by 35 percent of the base each. What reaches past the cell is
  // clipped by the canvas.
  const float r = j.headR, grow = 1 + 0.35f * float(level);
  // A cap over the crown and the back of the head, leaving the face free.
  c.Polygon({{h.x - r * 1.05f, h.y + r * 0.35f},
             {h.x - r * 1.05f, h.y - r * 0.45f},
             {h.x - r * 0.4f, h.y - r * 1.08f},
             {h.x + r * 0.55f, h.y - r * 1.0f},
             {h.x + r * 1.02f, h.y - r * 0.35f},
             {h.x + r * 0.2f, h.y - r * 0.42f},
             {h.x - r * 0.2f, h.y + r * 0.05f},
             {h.x - r * 0.55f, h.y + r * 0.4f}},
            kFront);
  switch (b.hair) {
    case HairStyle::Spiky: {
      int spikes = 4 + 2 * level;
      for (int i = 0; i < spikes; ++i) {
        // Level 0 has 4 spikes at -70, -23.3, 23.3 and 70 degrees from straight up. The divisor
        // needs at least two spikes, which holds from level 0 on. Below, the tip's angle loses 10
        // degrees, turning the spikes toward the face, and the two greys keep overlapping spikes
        // apart.
        float a = -70 + 140.f * float(i) / float(spikes - 1);  // fan over the top
        Point base = Along(h, 180 + a, r * 0.6f);
        Point tip = Along(h, 180 + a * 1.15f - 10, r * (1.2f + 0.45f * grow));
        Point side = Along(h, 180 + a + 16, r * 0.7f);
        c.Polygon({base, tip, side}, i % 2 ? kFront : Grey(225));
      }
      break;
    }
    case HairStyle::Long: {
      float len = r * (1.6f + 0.9f * float(level));
      c.Capsule({h.x - r * 0.6f, h.y - r * 0.3f}, {h.x - r * 0.9f, h.y + len}, r * 0.55f * grow,
                kBack);
      if (level > 0) c.Circle({h.x - r * 0.7f, h.y - r * 1.0f}, r * 0.35f * grow, kFront);
      break;
    }
    case HairStyle::Crest: {
      // With a head radius of 10, level 0 puts the tall peak 19 above the head's centre and the
      // second one 16.3; a level adds 6 to the first.
      float height = r * (0.9f + 0.6f * float(level));
      c.Polygon({{h.x - r * 0.8f, h.y - r * 0.5f},
                 {h.x - r * 0.3f, h.y - r - height},
                 {h.x + r * 0.1f, h.y - r * 0.8f},
                 {h.x + r * 0.5f, h.y - r - height * 0.7f},
                 {h.x + r * 0.8f, h.y - r * 0.4f}},
                kFront);
      break;
    }
  }
  c.Outline(kDark);
}

void DrawTop(Canvas& c, const Skeleton& s, const Build& b, TopStyle style) {
  Joints j = Solve(s, b);
  // One pixel wider than the body's torso, so no skin shows at the sides.
  const float tr = j.torsoR + 1.0f;
  Point waist{j.hip.x, j.hip.y - 1};
  bool sleeves = style == TopStyle::Shirt || style == TopStyle::Armour || style == TopStyle::Robe ||
                 style == TopStyle::Hood;
  if (sleeves) c.Capsule(j.shoulder, j.elbowBack, j.limbR + 1.1f, kBack);
  if (style == TopStyle::Robe || style == TopStyle::Hood)
    c.Polygon({{waist.x - tr, waist.y},
               {waist.x + tr, waist.y},
               {j.footFront.x + 4, j.hip.y + 14},
               {j.footBack.x - 4, j.hip.y + 14}},
              Grey(225));
  c.Capsule(waist, j.shoulder, tr, kFront);
  if (style == TopStyle::Armour)
    c.Circle({j.shoulder.x - 3, j.shoulder.y + 1}, 4.0f * b.bulk, kBack);
  // The ring's inner radius equals the head's, so the hood frames the face without covering it.
  if (style == TopStyle::Hood) c.Ring(j.head, j.headR + 3, j.headR + 3, 3, Grey(215));
  c.Outline(kDark);
  if (style == TopStyle::Vest)
    c.Capsule({j.shoulder.x + 1, j.shoulder.y + 2}, {waist.x + 1, waist.y - 2}, 0.6f, kDark);
}

void DrawSleeve(Canvas& c, const Skeleton& s, const Build& b, TopStyle style) {
  Joints j = Solve(s, b);
  // This list of styles has to match the sleeves test in DrawTop, which draws the back sleeve;
  // otherwise a top would have one sleeve. For the other styles the canvas stays empty.
  if (style == TopStyle::Shirt || style == TopStyle::Armour || style == TopStyle::Robe ||
      style == TopStyle::Hood)
    c.Capsule(j.shoulder, j.elbowFront, j.limbR + 1.1f, kFront);
  if (style == TopStyle::Armour)
    c.Circle({j.shoulder.x + 2, j.shoulder.y + 1}, 4.5f * b.bulk, Grey(215));
  c.Outline(kDark);
}

void DrawTopTrim(Canvas& c, const Skeleton& s, const Build& b, TopStyle style) {
  Joints j = Solve(s, b);
  const float w = (j.torsoR + 1.5f);
  c.Capsule({j.hip.x - w, j.hip.y - 2}, {j.hip.x + w, j.hip.y - 2}, 1.8f, kFront);
  if (style == TopStyle::Armour)
    c.Capsule({j.shoulder.x - 2, j.shoulder.y + 3}, {j.hip.x + 2, j.hip.y - 5}, 1.4f, kFront);
  // The hem lies one pixel above the skirt's lower edge in DrawTop, at 14 below the hip; the two
  // offsets move together.
  if (style == TopStyle::Robe || style == TopStyle::Hood)
    c.Capsule({j.footBack.x - 3, j.hip.y + 13}, {j.footFront.x + 3, j.hip.y + 13}, 1.4f, kFront);
  c.Outline(kDark);
}

void DrawLegs(Canvas& c, const Skeleton& s, const Build& b) {
  Joints j = Solve(s, b);
  // Twice the margin that DrawBody adds to its legs, so the trousers hide them.
  const float r = j.limbR + 1.2f;
  c.Capsule(j.hip, j.footBack, r, kBack);
  c.Capsule({j.footBack.x, j.footBack.y - 3}, {j.footBack.x + 2, j.footBack.y}, r + 0.4f, kBoot);
  c.Capsule(j.hip, j.footFront, r, kFront);
  c.Capsule({j.footFront.x, j.footFront.y - 3}, {j.footFront.x + 2.5f, j.footFront.y}, r + 0.5f,
            kBoot);
  c.Outline(kDark);
}

void DrawHorns(Canvas& c, const Skeleton& s, const Build& b) {
  Joints j = Solve(s, b);
  const Point h = j.head;
  const float r = j.headR;
  c.Polygon({{h.x + r * 0.2f, h.y - r * 0.7f},
             {h.x + r * 0.9f, h.y - r * 1.9f},
             {h.x + r * 0.7f, h.y - r * 0.6f}},
            kFront);
  c.Polygon({{h.x - r * 0.6f, h.y - r * 0.7f},
             {h.x - r * 0.9f, h.y - r * 1.8f},
             {h.x - r * 0.2f, h.y - r * 0.8f}},
            kBack);
  c.Outline(kDark);
}

void DrawBand(Canvas& c, const Skeleton& s, const Build& b) {
  Joints j = Solve(s, b);
  const Point h = j.head;
  const float r = j.headR;
  c.Capsule({h.x - r * 0.9f, h.y - r * 0.45f}, {h.x + r * 0.95f, h.y - r * 0.35f}, 1.6f, kFront);
  // The loose end of the band trails behind the head, on the side away from the face.
  c.Capsule({h.x - r * 0.9f, h.y - r * 0.45f}, {h.x - r * 1.8f, h.y + r * 0.3f}, 1.0f, kBack);
  c.Outline(kDark);
}

void DrawAura(Canvas& c, const Skeleton& s, const Build& b, AuraStyle style, int level,
              AuraPart part, int frame) {
  const bool inner = part != AuraPart::Outer;
  // The three parts share one shape at different sizes and strengths, so that stacking them
  // brightens toward the middle.
  const float size = part == AuraPart::Outer ? 1 : part == AuraPart::Inner ? 0.72f : 0.45f;
  const int alpha = part == AuraPart::Outer ? 95 : part == AuraPart::Inner ? 150 : 210;
  Joints j = Solve(s, b);
  const float top = j.head.y - j.headR, bottom = kFeetY - s.lift + 2;
  Point centre{j.hip.x, (top + bottom) / 2 - 2};
  // Half the span from the crown to just below the feet, plus 5. An upright figure of scale 1 gets
  // 35 for the outer part at level 0, 25.2 for the inner and 15.75 for the core. No outline
  // follows, as a glow has no edge.
  float ry = ((bottom - top) / 2 + 5) * (1 + 0.12f * float(level)) * size;
  float rx = ry * 0.6f;
  const Color32 glow = Grey(255, alpha);
  const float flicker = frame % 2 ? 1.06f : 0.96f;
  switch (style) {
    case AuraStyle::Flame: {
      c.Ellipse(centre, rx, ry * 0.92f, glow);
      int tongues = 3 + level;
      for (int i = 0; i < tongues; ++i) {
        float x = centre.x - rx * 0.7f + rx * 1.4f * float(i) / float(tongues - 1);
        // Long and short tongues alternate, and the next frame swaps them. Where they overlap the
        // ellipse the translucent white adds up and looks denser.
        float h = ry * (0.45f + 0.2f * float((i + frame) % 2)) * flicker;
        c.Polygon({{x - rx * 0.3f, centre.y - ry * 0.6f},
                   {x, centre.y - ry * 0.6f - h},
                   {x + rx * 0.3f, centre.y - ry * 0.6f}},
                  glow);
      }
      break;
    }
    case AuraStyle::Ring:
      c.Ring(centre, rx * flicker, ry * flicker, inner ? 5 : 3, glow);
      if (level > 0) c.Ring(centre, rx * 0.75f, ry * 0.75f, 2, glow);
      break;
    case AuraStyle::Spark: {
      c.Ellipse(centre, rx, ry, Grey(255, inner ? alpha * 3 / 5 : 50));
      for (int i = 0; i < 5 + 2 * level; ++i) {
        // Steps of 137.5 degrees scatter the sparks (0, 137.5, 275, then 52.5) instead of lining
        // them up, and a frame turns the whole set by 40.
        float a = float(i) * 137.5f + float(frame) * 40;
        Point p = Along(centre, a, ry * 0.8f);
        c.Capsule({p.x - 3, p.y}, {p.x + 3, p.y}, 0.9f, glow);
        c.Capsule({p.x, p.y - 3}, {p.x, p.y + 3}, 0.9f, glow);
      }
      break;
    }
    case AuraStyle::Storm: {
      std::vector<Point> jagged;
      const int points = 14;
      // An even count lets long and short points alternate across the seam too; the frame swaps
      // which are long.
      for (int i = 0; i < points; ++i) {
        float k = (i + frame) % 2 ? 1.0f : 0.82f;
        float a = float(i) * 6.2831853f / points;
        jagged.push_back({centre.x + rx * k * std::sin(a), centre.y - ry * k * std::cos(a)});
      }
      c.Polygon(jagged, glow);
      break;
    }
  }
}

}  // namespace artgen
