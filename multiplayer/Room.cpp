/*
 * Sends the open room's calls through the network view on the same object and publishes the loaded
 * channel as the instance. A respawn request gathers the player's data from the static components
 * and sends it as JSON texts and numbers. Missing pieces are replaced by defaults, but without the
 * static components or the view nothing is sent.
 */
#include "multiplayer/Room.h"

#include "core/StaticComponents.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkView.h"

engine::Ref<Room> Room::instance;

void Room::Awake() {
  instance = this;
}

void Room::OnDestroy() {
  // A newer channel may already have taken the place when this one is destroyed; the test keeps
  // that one published.
  if (instance.Get() == this) instance.Reset();
}

engine::NetworkView* Room::View() {
  auto* view = GetComponent<engine::NetworkView>();
  if (!view) engine::log::Warning("room: the channel has no network view");
  return view;
}

void Room::Respaw() {
  StaticComponents* statics = StaticComponents::instance.Get();
  engine::NetworkView* view = View();
  if (!statics || !view) return;
  // An empty JSON list, so that the argument is still readable as a list when there is no
  // inventory.
  std::string equipment = "[]";
  if (::Inventory* inventory = statics->Inventory.Get())
    equipment = engine::json::ToText(inventory->userEquipment);
  PlayerProperties properties;
  if (PlayerInfo* info = statics->playerAttributes.Get()) properties = info->PlayerProperties;
  std::vector<int> upgrades;
  if (UpgradeAttributesManager* manager = statics->upgradeAttributesManager.Get())
    upgrades = manager->GetUpgrades();
  // The first four arguments match those of the single match's call of the same name; the
  // equipment is added only here.
  view->RPC("RespawPlayer", engine::json::ToText(properties), engine::json::ToText(upgrades),
            int32_t(properties.selectedColorID), int32_t(0), equipment);
}

void Room::Death(int killerID) {
  if (engine::NetworkView* view = View()) view->RPC("Death", int32_t(killerID));
}
