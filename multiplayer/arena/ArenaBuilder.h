#pragma once
// Builds the arena's standing objects: the locator with the dispatcher, the arena
// configuration, the head-up display and screens, the effect pool, the spectator list, the
// input router and the follow camera, wired to each other, and sets the match's layer
// collisions (teams never touch their own hit boxes and specials). The scene that holds a match
// builds these first, then the map.

#include <memory>

namespace engine {
class World;
}
class ArenaComponents;
struct Map;

ArenaComponents* BuildArenaObjects(engine::World& world, std::shared_ptr<const Map> map);
