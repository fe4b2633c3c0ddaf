#pragma once
// Registers the client's scenes and templates in a world, and names the start-up scene.

namespace engine {
class World;
}

inline constexpr const char* kStartupScene = "Start";

void RegisterGame(engine::World& world);
