#pragma once
// Who may hit whom in a match. In team play a fighter's melee hit boxes and specials never
// touch its own team: the arena's collision matrix keeps a team's layer apart from itself and
// from that team's specials, and the hit detector refuses a teammate's strike as a second
// guard. Without teams ("NT") everyone may hit everyone else.

#include <string>

namespace engine {
class Physics2D;
}

namespace teamrules {
// The collision matrix of a match; the arena's builder sets it.
void ApplyLayerCollisions(engine::Physics2D& physics);
// Both team codes name the same team ("T1" or "T2").
bool SameTeam(const std::string& a, const std::string& b);
// The layer of the specials of that team ("T1" or "T2"); -1 without a team.
int SpecialLayerOfTeam(const std::string& team);
}  // namespace teamrules
