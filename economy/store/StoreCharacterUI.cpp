/*
 * Draws the character page from a page record and a form, choosing between two pictures that share
 * one place. A skin with an outfit goes to the layered preview and hides the pose image; otherwise
 * the preview is switched off and a pose sprite is loaded. The name, price and level texts are set
 * independently, and each widget is tested first because a scene may leave it unwired.
 */
#include "economy/store/StoreCharacterUI.h"

#include <algorithm>
#include <cctype>

#include "characters/PlayerInfo.h"
#include "characters/outfit/OutfitUIPooling.h"
#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "data/Configuration.h"
#include "data/Roster.h"
#include "data/StoreCharacterInfo.h"
#include "engine/core/GameObject.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

void StoreCharacterUI::UpdateUI(const StoreCharacterTotalInfo& total, const Character& character,
                                int skin, bool /*characterUnlocked*/, bool /*isBeast*/,
                                bool /*onBuyTransformation*/, int /*skinID*/, int transformation) {
  const StoreCharacterInfo& info = total.storeCharacterInfo;
  // An index outside the form's skins gives no art record, which leads to the pose picture instead
  // of a read past the end.
  const CharacterArt* art = skin >= 0 && static_cast<size_t>(skin) < character.characterArt.size()
                                ? &character.characterArt[static_cast<size_t>(skin)]
                                : nullptr;
  if (art && art->outfit) {
    if (characterPose && characterPose->gameObject()->activeSelf())
      characterPose->gameObject()->SetActive(false);
    if (preview)
      preview->Configure(art->outfit->data, art->Alignment, transformation, art->personality);
  } else {
    if (characterPose && !characterPose->gameObject()->activeSelf())
      characterPose->gameObject()->SetActive(true);
    if (preview && preview->Initialized) preview->Enable(false);
    // A resourceIndex of 0 or more names the sprite outright; a negative one lets the form level
    // choose, so -1 at level 2 takes sprite 2 of the sheet.
    if (characterPose)
      characterPose->SetSprite(
          GetSprite("Character/" + info.resource + "/[Pose]",
                    info.resourceIndex >= 0 ? info.resourceIndex : transformation));
  }
  if (!characterName) return;
  std::string name = info.characterName;
  // The cast to unsigned char matters: tolower is undefined for the negative values that non-ASCII
  // bytes can have as plain char.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Escaped so that a name holding markup characters is shown as written and not read as rich text
  // tags.
  characterName->SetText(engine::EscapeRichText(name));
  // Without the locator, the player's attributes or a colour for the saved id, the text keeps the
  // colour it had.
  StaticComponents* locator = StaticComponents::instance.Get();
  if (locator && locator->others && locator->playerAttributes)
    if (const ColorProperty* colour =
            locator->others->GetColor(locator->playerAttributes->PlayerProperties.selectedColorID))
      characterName->color = colour->color.ToColor();
}

void StoreCharacterUI::UpdatePrice(const StoreCharacterTotalInfo& info) {
  UpdatePrice(info.storeCharacterInfo.characterPrice);
}

void StoreCharacterUI::UpdatePrice(int value) {
  UpdatePrice(std::to_string(value));
}

void StoreCharacterUI::UpdatePrice(const std::string& value) {
  if (characterPrice) characterPrice->SetText(value);
}

void StoreCharacterUI::UpdateCharacterLevel(int level) {
  if (characterLevelTxt)
    characterLevelTxt->SetText(level != 0 ? Hooks().Translate("Level. ") + std::to_string(level)
                                          : std::string());
}

std::shared_ptr<engine::Sprite> StoreCharacterUI::GetSprite(const std::string& path, int index) {
  return VResources::GetResourceSprite<engine::Sprite>(path, index);
}
