#pragma once
// The mission board as a template built in code ("UI/MissionMenu": icon and title, objective
// and reward lines, the arrows, the confirm and close buttons), and placing it in a scene wired
// to the scene's shared selection screen, message dialog and reward window, with the
// categories, messages and labels of "Config/MissionBoard".
#include "engine/core/World.h"

class MessageMenu;
class MissionSelection;
class MultipleImageMenu;
class SelectionMenu;

namespace missionscreens {

inline constexpr const char* kMissionMenu = "UI/MissionMenu";
inline constexpr int kObjectiveLines = 3;
inline constexpr int kRewardLines = 3;

void Register(engine::World& world);
// Makes the board under parent; returns its category dialog, null (logged) when the template
// is missing.
MissionSelection* Add(engine::World& world, engine::Transform* parent, SelectionMenu* selection,
                      MessageMenu* message, MultipleImageMenu* rewards);

}  // namespace missionscreens
