#pragma once
// The ranking screen as a template built in code ("UI/RankingMenu": a title, the feedback
// line, ten rows and a close button), and placing it in a scene wired to the scene's shared
// selection screen and message dialog, with the ranking types of "Config/Ranking".
#include "engine/core/World.h"

class MessageMenu;
class RankingMenu;
class SelectionMenu;

namespace rankingscreens {

inline constexpr const char* kRankingMenu = "UI/RankingMenu";
inline constexpr int kRows = 10;

void Register(engine::World& world);
// Makes the ranking screens under parent; null (logged) when the template is missing.
RankingMenu* Add(engine::World& world, engine::Transform* parent, SelectionMenu* selection,
                 MessageMenu* message);

}  // namespace rankingscreens
