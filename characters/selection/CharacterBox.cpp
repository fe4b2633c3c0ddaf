/*
 * Shows one entry's name and icon in a box and fades its pictures; unset widgets are skipped.
 */
#include "characters/selection/CharacterBox.h"

#include "engine/render/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CharacterBox::UpdateDisplayContent(const CharacterData& content) {
  if (content_text) content_text->SetText(engine::EscapeRichText(content.Name()));
  if (image_content) image_content->SetSprite(content.Icon());
}

void CharacterBox::SetAlpha(float amount) {
  // The text is left out, so it keeps its opacity.
  for (engine::Image* image : {background_image.Get(), image_content.Get()})
    if (image) image->color = engine::Color{1, 1, 1, amount};
}
