#include "multiplayer/RoomSingle.h"

#include "engine/core/Log.h"
#include "engine/net/NetworkView.h"

engine::Ref<RoomSingle> RoomSingle::instance;

void RoomSingle::Awake() {
  instance = this;
}

engine::NetworkView* RoomSingle::View() {
  auto* view = GetComponent<engine::NetworkView>();
  if (!view) engine::log::Warning("single match: the channel has no network view");
  return view;
}

void RoomSingle::OnPlayerRespaw() {
  if (engine::NetworkView* view = View()) view->RPC("PlayerSpawned");
}

void RoomSingle::OnDefeated() {
  if (engine::NetworkView* view = View()) view->RPC("Defeated");
}
