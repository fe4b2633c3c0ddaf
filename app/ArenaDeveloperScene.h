#pragma once
// The developer scene "Arena" (`--scene Arena`): the arena with the first sample map, joined
// on the game server named by GAME_SERVER_ADDRESS (or the configuration's first host): the
// scene connects, enters the server's first open room, joins its group and asks for a spawn,
// so the local fighter appears with its outfit, name plate and follow camera. A/D walk and
// Space jumps; a second client started the same way shows the first one's copy.

namespace engine {
class World;
}

inline constexpr const char* kArenaDeveloperScene = "Arena";

void RegisterArenaDeveloperScene(engine::World& world);
