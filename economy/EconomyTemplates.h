#pragma once
// The economy's screens as templates built in code and registered under their resource
// paths: the reward popup, the advert offers screen and the advert window.
#include "engine/core/World.h"

namespace economytemplates {

inline constexpr const char* kRewardWindow = "UI/RewardWindow";

// Registers every template of the economy in the world (again is harmless).
void Register(engine::World& world);

}  // namespace economytemplates
