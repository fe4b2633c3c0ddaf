#pragma once
// The scene objects of the sample maps, registered under the resource paths the maps name
// ("Maps/Plains", "Maps/Ruins"): the ground the fighters stand on, drawn with the map's
// ground picture, and walls at the map's ends.

namespace engine {
class World;
}

void RegisterMapTemplates(engine::World& world);
