#pragma once
// The developer scene "Economy" (`--scene Economy`): the money header of every wallet and the
// screens that earn and rank: the advert offers, the advert window and the server ranking.
// The main menu reaches the same screens once it is built.

namespace engine {
class World;
}

inline constexpr const char* kEconomyScene = "Economy";

void RegisterEconomyScene(engine::World& world);
