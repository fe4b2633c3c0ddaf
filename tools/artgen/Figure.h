#pragma once
// The placeholder fighter: a jointed stick figure with a face, posed by a few angles, drawn
// one outfit layer at a time in light greys so that the renderer's colour tints it.
//
// Adding a pose is one row of kPoses: its name, the animation trigger that plays it, whether
// it loops, and one Skeleton per frame. Every piece's controller gets a state for it.

#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

// A frame of a pose. Angles in degrees from hanging straight down, positive forward (the
// figure faces right); lean tilts the torso forward; crouch lowers the hip in pixels; lift
// raises the whole figure (a jump).
struct Skeleton {
  float lean = 0;
  float armFront = 10, armBack = -10;
  float legFront = 4, legBack = -4;
  float crouch = 0, lift = 0;
};

struct Pose {
  std::string name;
  std::string trigger;
  bool loop = true;
  std::vector<Skeleton> frames;
};

// Idle, run, jump, fall, fly, dash, teleport, guard, energy, transformation, hit, three melee
// steps, special, death.
extern const std::vector<Pose> kPoses;

enum class HairStyle { Spiky, Long, Crest };
enum class TopStyle { Shirt, Armour, Vest, Robe, Sleeveless, Hood };
enum class AuraStyle { Flame, Ring, Spark, Storm };
// The aura's fragments, from the widest and faintest to the smallest and brightest.
enum class AuraPart { Outer, Inner, Core };

// What sets one character's figure apart.
struct Build {
  float scale = 1;  // height
  float bulk = 1;   // width of torso and limbs
  HairStyle hair = HairStyle::Spiky;
  bool villain = false;  // frowning brows
};

// Cells of the sheets: one per frame, in pose order.
inline constexpr int kCell = 80;
inline constexpr int kFeetY = 74;  // feet row in a cell (the pivot)

int FrameCount();

// Each draws one layer of one frame into a cell-sized canvas, in greys; colour channel 1
// unless said otherwise.
void DrawBody(Canvas& c, const Skeleton& s, const Build& b);  // skin and face
void DrawArm(Canvas& c, const Skeleton& s, const Build& b);   // the front arm, over the top
void DrawHair(Canvas& c, const Skeleton& s, const Build& b, int level);
void DrawTop(Canvas& c, const Skeleton& s, const Build& b, TopStyle style);
void DrawTopTrim(Canvas& c, const Skeleton& s, const Build& b, TopStyle style);  // channel 2
void DrawSleeve(Canvas& c, const Skeleton& s, const Build& b, TopStyle style);   // over the arm
void DrawLegs(Canvas& c, const Skeleton& s, const Build& b);
void DrawHorns(Canvas& c, const Skeleton& s, const Build& b);
void DrawBand(Canvas& c, const Skeleton& s, const Build& b);
// The aura's outer glow (inner false) or its core (inner true, channel 2), bigger per level;
// frame flickers it.
void DrawAura(Canvas& c, const Skeleton& s, const Build& b, AuraStyle style, int level,
              AuraPart part, int frame);

// The head's centre in a cell, for portraits.
Point HeadCentre(const Skeleton& s, const Build& b);

}  // namespace artgen
