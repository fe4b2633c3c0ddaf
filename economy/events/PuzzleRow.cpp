/*
 * Writes one piece's count and picture; a count of 0 would read "0", only nullopt blanks it.
 */
#include "economy/events/PuzzleRow.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

void PuzzleRow::Configure(std::optional<int> count) {
  if (value_text) value_text->SetText(count ? std::to_string(*count) : std::string());
}

void PuzzleRow::ConfigureIcon(SpritePtr sprite) {
  SetSprite(icon_image.Get(), std::move(sprite));
}
