#pragma once
// The core's templates and scene contents: the locator template "Static Components", built
// from the configuration assets under Config/, and the start-up scene's objects.

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Registers the template "Static Components".
void RegisterCoreTemplates(engine::World& world);
// Registers the loaders the core's resource helpers ask for beyond the engine's own: the
// sprite sheets VResources reads one sprite of.
void RegisterCoreResources(engine::World& world);
// Builds the locator object with every manager wired; missing assets are logged and leave
// their managers empty.
engine::GameObject* BuildStaticComponents(engine::World& world);
// The start-up scene: makes the locator and, after 0.2 s, loads "Patcher".
void BuildStartupScene(engine::World& world);
