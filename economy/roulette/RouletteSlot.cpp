/*
 * Fills a wheel slot's icon and chance and switches its background between full and half opacity,
 * skipping unwired widgets.
 */
#include "economy/roulette/RouletteSlot.h"

#include <cstdio>

void RouletteSlot::Init(SpritePtr sprite, float percent) {
  if (percent_txt) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(percent));
    percent_txt->SetText(text);
  }
  if (!icon) return;
  icon->SetSprite(std::move(sprite));
  // Later calls keep whatever tint the icon has.
  if (!initialized) icon->color = engine::Color::White();
  initialized = true;
}

void RouletteSlot::Enable() {
  if (background) background->color = engine::Color::White();
}

void RouletteSlot::Disable() {
  if (background) background->color = {1, 1, 1, 0.5f};
}
