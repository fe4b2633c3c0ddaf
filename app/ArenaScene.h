#pragma once
// The arena, scene "Multiplayer" (build index 3): the room the server placed the player in.

namespace engine {
class World;
}

void BuildArenaScene(engine::World& world);
