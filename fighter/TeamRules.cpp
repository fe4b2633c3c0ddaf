/*
 * Expresses team membership as physics layers that must not collide and as comparisons of team
 * codes.
 */
#include "fighter/TeamRules.h"

#include "engine/physics/Physics2D.h"
#include "fighter/FighterEnums.h"
#include "fighter/specials/SpecialConfiguration.h"

namespace teamrules {

void ApplyLayerCollisions(engine::Physics2D& physics) {
  physics.SetLayerCollision(FighterLayer::kTeam1, FighterLayer::kTeam1, false);
  physics.SetLayerCollision(FighterLayer::kTeam2, FighterLayer::kTeam2, false);
  physics.SetLayerCollision(FighterLayer::kTeam1, SpecialConfiguration::kTeam1Layer, false);
  physics.SetLayerCollision(FighterLayer::kTeam2, SpecialConfiguration::kTeam2Layer, false);
}

bool SameTeam(const std::string& a, const std::string& b) {
  // Two fighters with "NT" have equal codes but are no teammates, hence the second test.
  return a == b && (a == kTeam1Code || a == kTeam2Code);
}

int SpecialLayerOfTeam(const std::string& team) {
  if (team == kTeam1Code) return SpecialConfiguration::kTeam1Layer;
  if (team == kTeam2Code) return SpecialConfiguration::kTeam2Layer;
  // No layer has the number -1, so callers must test for it before using the result.
  return -1;
}

}  // namespace teamrules
