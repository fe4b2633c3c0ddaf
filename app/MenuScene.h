#pragma once
// The main menu, scene "Game": the player's name, the connect control, the room browser and a
// button for each screen the client has (options, account changes, privacy notice), over the
// shared dialogs. Its locator is `GameComponents`; its lobby channel `MenuServer` is made once
// and then kept across scene loads.

namespace engine {
class World;
}

// The build indices of the client's scenes, in one place: a connection lost during a match
// or in the store returns to index 1, the main menu; the network client builds the arena when
// index 3 has loaded.
namespace sceneindex {
inline constexpr int kStart = 0;
inline constexpr int kGame = 1;
inline constexpr int kPatcher = 2;
inline constexpr int kMultiplayer = 3;
inline constexpr int kCadastro = 4;
inline constexpr int kLoja = 5;
}  // namespace sceneindex

void BuildMenuScene(engine::World& world);
