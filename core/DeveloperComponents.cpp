/*
 * Reads the developer switch from the environment and runs the developer keys while it is on.
 */
#include "core/DeveloperComponents.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"

DeveloperSettings::DeveloperSettings(engine::World&) {
  // Read once, at construction; only the exact text "1" switches it on, so "true" does not.
  const char* flag = std::getenv("GAME_DEVELOPER_KEYS");
  enabled = flag && std::string_view(flag) == "1";
}

void ResoucesXD::Update() {
  engine::World& world = gameObject()->world();
  if (!DeveloperSettings::On(world)) return;
  auto& input = world.Service<engine::Input>();
  if (input.GetKeyUp(engine::KeyCode::N)) world.resources().UnloadUnusedAssets();
  if (input.GetKeyDown(engine::KeyCode::M)) {
    // The controller is drawn and loaded once per press, so all listed animators get the same one.
    auto controller = world.resources().Load<engine::AnimatorController>(
        "teste " + std::to_string(engine::Random::Range(0, 9)));
    for (auto& a : animator)
      if (a) a->SetController(controller);
  }
}
