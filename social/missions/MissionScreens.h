#pragma once
// The mission board as a template built in code ("UI/MissionMenu": icon and title, objective
// and reward lines, the arrows, the confirm and close buttons), and placing it in a scene wired
// to the scene's shared selection screen, message dialog and reward window, with the
// categories, messages and labels of "Config/MissionBoard"; and the store's mission page on
// the same widgets ("UI/StoreMissionMenu").
#include "engine/core/World.h"

class MessageMenu;
class MissionSelection;
class MissionStore;
class MultipleImageMenu;
class SelectionMenu;
class Store;

namespace missionscreens {

inline constexpr const char* kMissionMenu = "UI/MissionMenu";
inline constexpr const char* kStoreMissionMenu = "UI/StoreMissionMenu";
inline constexpr int kObjectiveLines = 3;
inline constexpr int kRewardLines = 3;

void Register(engine::World& world);
// Makes the board under parent; returns its category dialog, null (logged) when the template
// is missing.
MissionSelection* Add(engine::World& world, engine::Transform* parent, SelectionMenu* selection,
                      MessageMenu* message, MultipleImageMenu* rewards);
// Makes the store's mission page under parent for the store's character, its messages from
// the store catalogue of "Config/MissionBoard"; null (logged) when the template is missing.
MissionStore* AddStorePage(engine::World& world, engine::Transform* parent, Store* store,
                           MessageMenu* message, MultipleImageMenu* rewards);

}  // namespace missionscreens
