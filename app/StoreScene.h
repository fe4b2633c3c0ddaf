#pragma once
// The store scene "Loja": the money header, the character store with its page and the
// character's technique, attribute upgrade and ability screens, the upper buttons (item store,
// item inventory, advert offers, information panel), and the way back to the main menu. Its
// locator is LojaComponents.

namespace engine {
class World;
}

inline constexpr const char* kStoreScene = "Loja";
// The flag of the store's one-time welcome gift of 150 yellow.
inline constexpr const char* kStoreGiftKey = "storeWelcomeGift";

void BuildStoreScene(engine::World& world);
