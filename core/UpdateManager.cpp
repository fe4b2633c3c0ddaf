/*
 * Forwards the engine's frame and physics steps to registered objects through two separate
 * dispatch lists. Null and repeated registrations are ignored. The lists hold plain pointers, so a
 * registrant that is not an engine object must be removed before it is destroyed.
 */
#include "core/UpdateManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

void UpdateManager::RegisterUpdate(IUpdate* update) {
  objectList_.Add(update);
}

void UpdateManager::RegisterFixedUpdate(IFixedUpdate* update) {
  fixedObjectList_.Add(update);
}

// Takes effect at once, even during a pass: a registrant not yet reached is no longer called.
void UpdateManager::Remove(IUpdate* update) {
  objectList_.Remove(update);
}

void UpdateManager::DeRegister(IFixedUpdate* update) {
  fixedObjectList_.Remove(update);
}

size_t UpdateManager::updateCount() const {
  return objectList_.Count();
}

size_t UpdateManager::fixedUpdateCount() const {
  return fixedObjectList_.Count();
}

void UpdateManager::Update() {
  if (gameObject()->world().Service<engine::Input>().GetKeyDown(engine::KeyCode::F12))
    engine::log::Info(engine::log::Cat(updateCount(), " ", fixedUpdateCount()));
  objectList_.Pass([](IUpdate* u) { u->DoUpdate(); });
}

void UpdateManager::FixedUpdate() {
  fixedObjectList_.Pass([](IFixedUpdate* u) { u->DoFixedUpdate(); });
}
