#pragma once
// The sample arenas' scenery, one template per map (under the map's `Path`): the ground the
// fighters stand on, a few platforms, walls at the sides and the death zone below, drawn with
// the map's pictures ("Maps/PlainsGround", ...). The sky is the map's background, which the
// arena hangs on its camera. The ground layer is the one the fighters' ground probe tests.

namespace engine {
class World;
}

// Registers "Maps/Plains" and "Maps/Ruins".
void RegisterMapTemplates(engine::World& world);
