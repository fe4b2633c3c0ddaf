/*
 * Applies the fighter's team to its layer, tag and melee test, then marks it initialized. userTeam
 * and isProxy must be set beforehand, since both are read once here.
 */
#include "fighter/PlayerComponent.h"

#include "engine/core/GameObject.h"
#include "fighter/FighterEnums.h"
#include "fighter/PlayerTransformController.h"

void PlayerComponent::InitializePlayer() {
  engine::GameObject& self = *gameObject();
  PlayerTransformController* controller = _transformController.Get();
  if (userTeam == kNoTeam) {
    self.SetLayer(isProxy ? FighterLayer::kRemoteNoTeam : FighterLayer::kLocalNoTeam);
    if (controller) controller->ConfigureTeam(PlayerTeam::None);
  } else if (userTeam == kTeam1Code || userTeam == kTeam2Code) {
    const bool team1 = userTeam == kTeam1Code;
    // For team 1, a local fighter lies on kTeam1 and tests kTeam2, while a copy uses kTeam1 for
    // both.
    const int own = team1 ? FighterLayer::kTeam1 : FighterLayer::kTeam2;
    const int other = team1 ? FighterLayer::kTeam2 : FighterLayer::kTeam1;
    // The local fighter's melee also tests the other team; a copy's hit box lies on its own.
    ConfigureCombatLayer(isProxy ? own : other);
    self.SetLayer(own);
    self.SetTag(team1 ? "team 1" : "team 2");
    if (controller) controller->ConfigureTeam(team1 ? PlayerTeam::Team1 : PlayerTeam::Team2);
  }
  // Reached for an unknown team code too.
  Initialized = true;
}
