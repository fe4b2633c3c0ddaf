/*
 * Checks the developer setting on each frame and then whether X has just gone down, so holding the
 * key gives one explosion. The pool is looked up through the arena on each press, and if any link
 * is missing a warning is logged instead.
 */
#include "fighter/effects/OnTeste.h"

#include "core/DeveloperComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "fighter/effects/BasePooling.h"
#include "multiplayer/arena/ArenaComponents.h"

void OnTeste::Update() {
  engine::World& world = gameObject()->world();
  if (!DeveloperSettings::On(world)) return;
  if (!world.Service<engine::Input>().GetKeyDown(engine::KeyCode::X)) return;
  ArenaComponents* arena = ArenaComponents::Get();
  PoolingManager* pools = arena ? arena->_pool.Get() : nullptr;
  ExplosionEffect* explosion = pools ? pools->_ExplosionEffect() : nullptr;
  if (!explosion) return engine::log::Warning("developer: no explosion pool in this scene");
  const engine::Vector3 at = transform()->position();
  explosion->Pool({at.x, at.y}, {0, 0}, transform()->localScale().x);
}
