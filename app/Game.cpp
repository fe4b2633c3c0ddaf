#include "app/Game.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

void RegisterGame(engine::World& world) {
  // The start-up scene (build index 0).
  world.scenes().Register(kStartupScene, 0, [](engine::World&) {});
}
