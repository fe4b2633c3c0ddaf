#pragma once
// What the stand-in holds every fighter to, whatever its owner's client sends: the fighter
// stays inside the arena, moves no faster than its movement allows (walk, dash, flight, a fall,
// a short teleport of its own or one the server answered), strikes no faster than its melee
// and special cooldowns, and a kill is credited only to a fighter that was seen striking the
// victim shortly before the victim's life fell.
//
// A position past the arena is refused; a move past the speed bound, or a displacement per
// frame past it, is cut to the bound (the copies glide at most that fast); a strike or a
// teleport past its cooldown is refused. Each refusal or cut is reported through `why` for one
// log line. The speed bound is a budget of distance that refills at the top speed, so sending
// samples faster gains nothing.
//
// Times are seconds of the fight clock (GameServer::FightTime).

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/net/NetValue.h"

namespace gameserver {

// The extent of every arena the stand-in hosts, with room for flight and for a fall into the
// death zone.
struct ArenaBox {
  float minX, maxX, minY, maxY;
  bool Contains(engine::Vector3 p) const {
    return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
  }
  engine::Vector3 Clamp(engine::Vector3 p) const;
};
inline constexpr ArenaBox kArena{-40, 40, -40, 80};

class FighterWatch {
 public:
  // Fastest legitimate motion of the sample roster, in units per second: a dash with every
  // speed bonus sideways, a fall from the top of a flight downwards (and a jump up).
  static constexpr float kMaxSideSpeed = 15, kMaxFallSpeed = 45;
  // The distance budget holds what this long at top speed covers, plus what rounding and the
  // owner's frame timing add, so that samples the network bunches up still pass.
  static constexpr double kMaxSampleGap = 0.25;
  static constexpr float kSlack = 0.5f;
  // A teleport of the fighter's own ("TeleportToPosition") reaches this far.
  static constexpr float kMaxOwnTeleport = 3;
  // Where a reset zone puts a fighter.
  static constexpr engine::Vector3 kResetPoint{-4.61f, 9, 0};
  // Strikes: one per interval, with a short burst for the network's jitter.
  static constexpr double kMeleeInterval = 0.25, kSpecialInterval = 0.3;
  static constexpr double kMeleeBurst = 3, kSpecialBurst = 2;
  static constexpr double kTeleportInterval = 1, kOwnTeleportInterval = 0.25;
  static constexpr double kTeleportBurst = 1, kOwnTeleportBurst = 2;
  // A fall of the victim's life counts against every fighter that struck within this window
  // (a melee only from within kMeleeReach); a kill is credited for a hit this recent.
  static constexpr double kHitWindow = 3, kKillWindow = 10;
  static constexpr float kMeleeReach = 3;

  void Add(int view, int owner, int group, engine::Vector3 at, double now);
  void Remove(int view);

  enum class Verdict { Accepted, Cut, Refused };
  // A state sample (position, displacement per frame): cut in place to the bounds, or refused.
  Verdict Sample(int view, engine::NetValues& values, double now, std::string& why);
  // A call of the fighter's owner, already of the right types: false refuses it.
  bool Call(int view, std::string_view name, const engine::NetValues& args, double now,
            std::string& why);
  // The server answered a teleport request with this position: the fighter may land there at
  // once, while samples sent before the answer arrived still come from where it was.
  void Teleported(int view, engine::Vector3 to);

  // Where the fighter last was, as far as the server accepted it.
  engine::Vector3 Position(int view) const;
  // The attacker's fighter hit the victim's within kKillWindow.
  bool Struck(int attackerOwner, int victimOwner, double now) const;

 private:
  struct Bucket {
    double tokens = 0, at = 0;
    bool Take(double now, double interval, double burst);
  };
  struct Fighter {
    int owner = 0, group = 0;
    engine::Vector3 position;
    double sampledAt = 0;
    float side = 0, fall = 0;  // distance budgets
    bool landing = false;      // a teleport answered, not yet landed
    engine::Vector3 landingAt;
    Bucket melee, special, teleport, ownTeleport;
    double struckAt = -1;  // the last strike, and whether it was a melee
    bool meleeStrike = false;
    float life = 1;
    std::map<int, double> hitBy;  // attacker owner → when a fall of life was put on it
  };
  void LifeFell(Fighter& victim, double now);
  Fighter* Find(int view);
  const Fighter* FindByOwner(int owner) const;

  std::map<int, Fighter> fighters_;  // by first view id
};

}  // namespace gameserver
