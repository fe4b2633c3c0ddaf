/*
 * Keeps the list of fighters a spectator can follow and points the arena camera at one of them.
 * Fighters enter and leave through their PlayerInspector; a change of view first prunes dead
 * entries, so the index is worked out on a list of living ones.
 */
#include "multiplayer/arena/PlayerInspector.h"

#include <algorithm>

#include "core/StaticComponents.h"
#include "engine/core/Transform.h"
#include "fighter/look/PlayerCamera.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/connection/NetworkClient.h"

namespace {
InspectorManager* Manager() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->_inspectorManager.Get() : nullptr;
}

bool Spectating() {
  StaticComponents* s = StaticComponents::instance.Get();
  NetworkClient* client = s ? s->networkClient.Get() : nullptr;
  return client && client->asSpectator;
}

PlayerCamera* Camera() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->playerCamera.Get() : nullptr;
}
}  // namespace

void PlayerInspector::Register() {
  if (InspectorManager* manager = Manager()) manager->Register(this);
}

void PlayerInspector::DeRegister() {
  if (InspectorManager* manager = Manager()) manager->DeRegister(this);
}

void InspectorManager::Register(PlayerInspector* player) {
  if (!player) return;
  for (const auto& entry : data)
    if (entry.Get() == player) return;
  data.emplace_back(player);
  if (!currentView && Spectating()) ChangeView();
}

void InspectorManager::DeRegister(PlayerInspector* player) {
  const bool followed = player && currentView.Get() == player;
  Prune(player);
  if (followed) ChangeView();
}

// Does not touch currentView, and leaves index in place when the followed entry itself goes;
// ChangeView then settles both.
void InspectorManager::Prune(PlayerInspector* player) {
  const int followed = index;
  int position = 0;
  std::erase_if(data, [&](const engine::Ref<PlayerInspector>& entry) {
    const bool gone = !entry || entry.Get() == player;
    // Entries before the followed one move its position down as they go.
    if (gone && position < followed) --index;
    ++position;
    return gone;
  });
}

void InspectorManager::ChangeView() {
  Prune(nullptr);
  PlayerCamera* camera = Camera();
  if (data.empty()) {
    index = 0;
    currentView.Reset();
    if (camera) camera->GoodByeCamera();
    return;
  }
  const int count = int(data.size());
  // After the followed B leaves A, B, C, index is still 1 and the step gives 0, so A is next. From
  // index 0 the view wraps to the last entry.
  index = count == 1 || index <= 0 ? count - 1 : std::min(index, count) - 1;
  currentView = data[size_t(index)];
  if (camera) camera->OwnerIt(currentView->transform());
}
