/*
 * At start, gives the button images the saved opacity on plain white; with no saved value the
 * images and buttonAlpha stay as they are.
 */
#include "multiplayer/arena/RoomConfiguration.h"

#include "core/options/OptionsMenus.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

void RoomConfiguration::Start() {
  engine::World& world = gameObject()->world();
  if (!world.prefs().HasKey("buttonAlpha")) return;
  buttonAlpha = GameOptions::LoadButtonAlpha(world);
  for (auto& ref : button_image)
    if (engine::Image* image = ref.Get()) image->color = engine::Color{1, 1, 1, buttonAlpha};
}
