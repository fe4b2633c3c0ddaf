/*
 * Steps through one character list and shows the chosen character's name and icon. ChangeData
 * moves the index within the list and redraws even when it could not move. After characterData is
 * replaced, UpdateRenderer must run to refresh the non-owning selectedCharacter.
 */
#include "characters/selection/CharacterStore.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CharacterStore::UI::UpdateUI(const std::string& characterName, const std::string& iconPath) {
  if (characterName_text) characterName_text->SetText(engine::EscapeRichText(characterName));
  if (characterIcon_image)
    characterIcon_image->SetSprite(
        iconPath.empty() ? nullptr
                         : engine::World::Current().resources().Load<engine::Sprite>(iconPath));
}

void CharacterStore::ChangeData(bool arg) {
  int count = characterData ? int(characterData->characterTree.size()) : 0;
  // With 3 characters, forward stops at index 2 and back stops at 0.
  if (arg && index + 1 < count)
    ++index;
  else if (!arg && index > 0)
    --index;
  UpdateRenderer();
}

void CharacterStore::UpdateRenderer() {
  selectedCharacter = characterData ? characterData->GetCharacter(index, 0) : nullptr;
  // With no character the widgets keep what they showed before.
  if (!selectedCharacter) return;
  const auto& art = selectedCharacter->characterArt;
  _ui.UpdateUI(selectedCharacter->characterName, art.empty() ? "" : art.front().characterUI.icon);
}
