#include "core/DeveloperComponents.h"

#include <cstdlib>
#include <string_view>

#include "economy/Upgrades.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"

DeveloperSettings::DeveloperSettings(engine::World&) {
  const char* flag = std::getenv("GAME_DEVELOPER_KEYS");
  enabled = flag && std::string_view(flag) == "1";
}

void Ignore::XXX() {
  ++UpgradeAttribute::abc;
}

void ResoucesXD::Update() {
  engine::World& world = gameObject()->world();
  if (!DeveloperSettings::On(world)) return;
  if (world.Service<engine::Input>().GetKeyUp(engine::KeyCode::N))
    world.resources().UnloadUnusedAssets();
}
