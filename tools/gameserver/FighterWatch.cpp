/*
 * Keeps a record per fighter view and judges what its owner sends against it. Add starts the
 * record, Sample checks and may rewrite each movement sample, and Call limits the rate of strikes
 * and teleports. Strikes noted by Call are matched with later falls of life, and Struck answers
 * from those matches whether one owner recently hit another. Times come from the caller as seconds
 * on one shared clock.
 */
#include "tools/gameserver/FighterWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace gameserver {

using engine::Vector3;
namespace log = engine::log;

namespace {
// The longest frame of an honest client, over which a sample's displacement per frame is
// measured: a client drawing 10 frames a second still moves its fighter at its full speed.
constexpr float kFrame = 1.f / 10;

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float Cut(float v, float bound) {
  return std::clamp(v, -bound, bound);
}
}  // namespace

Vector3 ArenaBox::Clamp(Vector3 p) const {
  return {std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY), 0};
}

// A token bucket: tokens grow by one per interval up to burst, and a call costs one. With interval
// 2, burst 3 and 0.5 tokens left, 3 seconds later there are 2, and taking one leaves 1. A clock
// that steps back adds nothing.
bool FighterWatch::Bucket::Take(double now, double interval, double burst) {
  tokens = std::min(burst, tokens + std::max(now - at, 0.0) / interval);
  at = now;
  if (tokens < 1) return false;
  tokens -= 1;
  return true;
}

void FighterWatch::Add(int view, int owner, int group, Vector3 at, double now) {
  // Any earlier record under this view is replaced, so old hits and strikes do not carry over.
  // Movement allowances and buckets start full.
  Fighter& f = fighters_[view] = Fighter{};
  f.owner = owner;
  f.group = group;
  f.position = kArena.Clamp(at);
  f.sampledAt = now;
  f.side = kMaxSideSpeed * float(kMaxSampleGap) + kSlack;
  f.fall = kMaxFallSpeed * float(kMaxSampleGap) + kSlack;
  for (Bucket* b : {&f.melee, &f.special, &f.teleport, &f.ownTeleport}) b->at = now;
  f.melee.tokens = kMeleeBurst;
  f.special.tokens = kSpecialBurst;
  f.teleport.tokens = kTeleportBurst;
  f.ownTeleport.tokens = kOwnTeleportBurst;
}

void FighterWatch::Remove(int view) {
  fighters_.erase(view);
}

FighterWatch::Fighter* FighterWatch::Find(int view) {
  auto it = fighters_.find(view);
  return it == fighters_.end() ? nullptr : &it->second;
}

const FighterWatch::Fighter* FighterWatch::FindByOwner(int owner) const {
  for (const auto& [view, f] : fighters_)
    if (f.owner == owner) return &f;
  return nullptr;
}

Vector3 FighterWatch::Position(int view) const {
  auto it = fighters_.find(view);
  return it == fighters_.end() ? Vector3{} : it->second.position;
}

// Position and displacement are edited in place inside values, so after a Cut the caller holds the
// corrected sample. An unknown view is accepted unchecked.
FighterWatch::Verdict FighterWatch::Sample(int view, engine::NetValues& values, double now,
                                           std::string& why) {
  Fighter* f = Find(view);
  auto* position = values.empty() ? nullptr : std::get_if<Vector3>(&values[0]);
  if (!f) return Verdict::Accepted;
  // Refusal comes before any state changes, so the next sample is still measured from the last
  // accepted position and time.
  if (!position || !Finite(*position) || !kArena.Contains(*position)) {
    why = "a position outside the arena";
    return Verdict::Refused;
  }
  Verdict verdict = Verdict::Accepted;
  const float elapsed = float(std::max(now - f->sampledAt, 0.0));
  // The allowances refill with time but are capped, so a long silence does not save up an
  // unlimited move.
  f->side =
      std::min(f->side + kMaxSideSpeed * elapsed, kMaxSideSpeed * float(kMaxSampleGap) + kSlack);
  f->fall =
      std::min(f->fall + kMaxFallSpeed * elapsed, kMaxFallSpeed * float(kMaxSampleGap) + kSlack);
  const Vector3 move = *position - f->position;
  // A landing is excused once, when a sample arrives near the announced point; until then samples
  // are measured from the old position as usual.
  const bool landed = f->landing && Vector3::Distance(*position, f->landingAt) <= kSlack;
  if (landed) f->landing = false;
  const bool jump = landed || Vector3::Distance(*position, kResetPoint) <= kSlack;
  // Each axis is cut to its own allowance: with 3 units of side left, a move of -5 becomes -3 and
  // leaves 0.
  if (!jump && (std::fabs(move.x) > f->side || std::fabs(move.y) > f->fall)) {
    why = log::Cat("a move of ", move.Magnitude(), " units at once");
    *position = f->position + Vector3{Cut(move.x, f->side), Cut(move.y, f->fall), 0};
    verdict = Verdict::Cut;
  }
  if (!jump) {
    f->side -= std::fabs(position->x - f->position.x);
    f->fall -= std::fabs(position->y - f->position.y);
  }
  position->z = 0;
  if (values.size() > 1)
    if (auto* perFrame = std::get_if<Vector3>(&values[1])) {
      // A non-finite displacement becomes zero, since clamping would not remove a NaN.
      const Vector3 bounded = Finite(*perFrame)
                                  ? Vector3{Cut(perFrame->x, kMaxSideSpeed * kFrame),
                                            Cut(perFrame->y, kMaxFallSpeed * kFrame), 0}
                                  : Vector3{};
      if (!(bounded == *perFrame)) {
        if (verdict == Verdict::Accepted) why = "a displacement per frame past the speed bound";
        *perFrame = bounded;
        verdict = Verdict::Cut;
      }
    }
  f->position = *position;
  f->sampledAt = now;
  return verdict;
}

// To be called before the sample that lands, or that sample is cut as too long a move. A second
// call replaces the awaited point.
void FighterWatch::Teleported(int view, Vector3 to) {
  if (Fighter* f = Find(view)) {
    f->landing = true;
    f->landingAt = kArena.Clamp(to);
  }
}

// Returns false, with why filled in, when the call is to be turned down; names without a rule here
// pass. Arguments are read by index and type, so they must already match the call's declared
// types.
bool FighterWatch::Call(int view, std::string_view name, const engine::NetValues& args, double now,
                        std::string& why) {
  Fighter* f = Find(view);
  if (!f) return true;
  if (name == "EnableMelee" || name == "SynTechnique") {
    const bool melee = name == "EnableMelee";
    const bool taken = melee ? f->melee.Take(now, kMeleeInterval, kMeleeBurst)
                             : f->special.Take(now, kSpecialInterval, kSpecialBurst);
    if (!taken) {
      why = melee ? "melee strikes faster than the combo allows"
                  : "specials faster than their cooldown allows";
      return false;
    }
    f->struckAt = now;
    f->meleeStrike = melee;
  } else if (name == "Teleport") {
    if (!f->teleport.Take(now, kTeleportInterval, kTeleportBurst)) {
      why = "teleport requests faster than a teleport's cooldown";
      return false;
    }
  } else if (name == "TeleportToPosition") {
    // The token is spent before the target is checked, so a refused target still counts against
    // the rate.
    if (!f->ownTeleport.Take(now, kOwnTeleportInterval, kOwnTeleportBurst)) {
      why = "teleports faster than a teleport takes";
      return false;
    }
    const auto* to = std::get_if<engine::Vector2>(&args[0]);
    const Vector3 target = to ? Vector3{*to} : Vector3{};
    if (!to || !std::isfinite(to->x) || !std::isfinite(to->y) || !kArena.Contains(target) ||
        Vector3::Distance(target, f->position) > kMaxOwnTeleport + kSlack) {
      why = "a teleport of its own beyond its reach";
      return false;
    }
    // Moving the record at once makes the next sample measure from the target, without using up
    // its movement allowance.
    f->position = target;
    f->sampledAt = now;
  } else if (name == "UpdateLife") {
    const float life = std::get<float>(args[0]);
    if (std::isfinite(life)) {
      // The margin ignores rounding: 0.5 to 0.4995 is no hit, 0.5 to 0.49 is.
      if (life < f->life - 1e-3f) LifeFell(*f, now);
      f->life = std::clamp(life, 0.f, 1.f);
    }
  }
  return true;
}

// Credits every fighter of another owner in the victim's group whose last strike is recent enough,
// so one fall of life can credit several.
void FighterWatch::LifeFell(Fighter& victim, double now) {
  for (const auto& [view, other] : fighters_) {
    if (&other == &victim || other.group != victim.group || other.owner == victim.owner) continue;
    if (other.struckAt < 0 || now - other.struckAt > kHitWindow) continue;
    // Only melee needs closeness; a special counts at any distance.
    if (other.meleeStrike && Vector3::Distance(other.position, victim.position) > kMeleeReach)
      continue;
    victim.hitBy[other.owner] = now;
  }
}

// Tells whether attackerOwner was credited within kKillWindow before now; a newer hit by the same
// owner overwrites the older time.
bool FighterWatch::Struck(int attackerOwner, int victimOwner, double now) const {
  const Fighter* victim = FindByOwner(victimOwner);
  if (!victim) return false;
  auto it = victim->hitBy.find(attackerOwner);
  return it != victim->hitBy.end() && now - it->second <= kKillWindow;
}

}  // namespace gameserver
