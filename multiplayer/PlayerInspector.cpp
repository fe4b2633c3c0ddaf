/*
 * Keeps the list of fighters that can be followed. A fighter's entry finds the list through the
 * arena's locator and passes itself in; without an arena or a list the call does nothing. Adding
 * the same entry twice leaves one, and its place in the order is that of the first call.
 */
#include "multiplayer/PlayerInspector.h"

#include <algorithm>

#include "multiplayer/ArenaComponents.h"

namespace {
InspectorManager* Manager() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->_inspectorManager.Get() : nullptr;
}
}  // namespace

void PlayerInspector::Register() {
  if (InspectorManager* manager = Manager()) manager->Register(this);
}

void PlayerInspector::DeRegister() {
  if (InspectorManager* manager = Manager()) manager->DeRegister(this);
}

void InspectorManager::Register(PlayerInspector* inspector) {
  for (const auto& entry : data)
    if (entry.Get() == inspector) return;
  data.emplace_back(inspector);
}

void InspectorManager::DeRegister(PlayerInspector* inspector) {
  std::erase_if(data, [inspector](const engine::Ref<PlayerInspector>& entry) {
    // Empty references are dropped along with the requested one, so each removal also clears out
    // entries whose object is gone.
    return !entry || entry.Get() == inspector;
  });
}
