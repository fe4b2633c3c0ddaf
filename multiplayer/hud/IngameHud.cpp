/*
 * Sets the beast button's interactability and fade, then the sprite for the current form. Without
 * a button the fade is skipped, while `isBeast` and the sprite are still updated.
 */
#include "multiplayer/hud/IngameHud.h"

#include "core/StaticComponents.h"
#include "data/Configuration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

void IngameHud::ActiveButtonBeast(bool active) {
  engine::Button* button = buttonBeast.Get();
  if (!button) return;
  button->SetInteractable(active);
  StaticComponents* s = StaticComponents::instance.Get();
  // The shared helper takes the fade when it is there; the image's alpha is written directly only
  // without it.
  if (s && s->others)
    s->others->ButtonInteractable(button, active, 0.3f);
  else if (engine::Image* image = buttonBeastImg.Get())
    image->color.a = active ? 0.75f : 0.3f;
}

void IngameHud::UpdateButtonBeast(bool active, bool beast) {
  ActiveButtonBeast(active);
  isBeast = beast;
  if (engine::Image* image = buttonBeastImg.Get()) image->SetSprite(buttonBeastSpr[beast ? 0 : 1]);
}
