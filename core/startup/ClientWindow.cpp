/*
 * Loads the settings through the world's resources and normalises them on each call, so callers
 * get a title to show and no negative size.
 */
#include "core/startup/ClientWindow.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

ClientWindow ClientWindow::Load(engine::World& world) {
  ClientWindow window;
  if (auto asset = world.resources().Load<ClientWindow>("Config/Window"))
    window = *asset;
  else
    engine::log::Error("configuration asset 'Config/Window' is missing");
  if (window.title.empty()) window.title = "game-client";
  // A configured -5 becomes 0, which means no minimum.
  window.minimumWidth = std::max(window.minimumWidth, 0);
  window.minimumHeight = std::max(window.minimumHeight, 0);
  return window;
}
