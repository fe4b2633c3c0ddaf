#pragma once
// The arena, scene "Multiplayer" (build index 3): the arena's standing objects, the room's
// channel, the screen groups (0 the respawn button before the first spawn, 1 the fight
// screen, 2 the spectator screen), the team scores, the kill feed and banner, and the respawn
// dialog. The network client builds the room into it once it has loaded.

namespace engine {
class World;
}

void BuildArenaScene(engine::World& world);
