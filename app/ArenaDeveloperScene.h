#pragma once
// The developer scene "Arena" (`--scene Arena`): a shortcut to the arena of the game server's
// first open room (the server named by GAME_SERVER_ADDRESS, or the configuration's first
// host). It connects and asks the lobby channel for the room, as the room browser does, and
// the lobby channel's answer loads the arena; there the respawn button spawns the player's
// fighter. Every failure stays on this scene as a line saying what went wrong.

namespace engine {
class World;
}

inline constexpr const char* kArenaDeveloperScene = "Arena";

void RegisterArenaDeveloperScene(engine::World& world);
