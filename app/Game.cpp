#include "app/Game.h"

#include "core/GameSetup.h"
#include "core/OlderStartup.h"
#include "core/Patcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

void RegisterGame(engine::World& world) {
  RegisterCoreTemplates(world);
  // The start-up scene (build index 0): makes the locator and leads into "Patcher".
  world.scenes().Register(kStartupScene, 0, &BuildStartupScene);
  // Version check, news and sign-in.
  world.scenes().Register("Patcher", 1, &BuildPatcherScene);
  // The main menu: an empty stand-in until the menu is built.
  world.scenes().Register("Game", 2, [](engine::World&) { engine::log::Info("main menu"); });
  // The older sign-in flow.
  world.scenes().Register("Cadastro", 3, &BuildCadastroScene);
}
