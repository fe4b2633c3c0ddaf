#include "app/Game.h"

#include "core/GameSetup.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

void RegisterGame(engine::World& world) {
  RegisterCoreTemplates(world);
  // The start-up scene (build index 0): makes the locator and leads into "Patcher".
  world.scenes().Register(kStartupScene, 0, &BuildStartupScene);
  // Version check, news and sign-in: an empty stand-in until the patcher is built.
  world.scenes().Register("Patcher", 1, [](engine::World&) {});
}
