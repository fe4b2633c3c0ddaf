#pragma once
// The store scene "Loja": the money header, the item store and the item inventory, the advert
// offers, and the way back to the main menu. Its locator is LojaComponents.

namespace engine {
class World;
}

inline constexpr const char* kStoreScene = "Loja";

void BuildStoreScene(engine::World& world);
