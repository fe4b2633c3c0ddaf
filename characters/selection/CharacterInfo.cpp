/*
 * Fills a room player's block from the player record and the roster. Configure writes the nickname
 * first, then looks the character up by code and takes its first skin; that skin decides the icon
 * and its rectangle. Without a skin, the fallback is shown and the rectangle stays as it was.
 */
#include "characters/selection/CharacterInfo.h"

#include "data/Configuration.h"
#include "data/RoomSingleUserInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void CharacterInfo::Configure(const RoomSingleUserInfo& data,
                              const ConfiguracaoPelquin* configuration,
                              engine::Resources& resources) {
  if (userName) userName->SetText(engine::EscapeRichText(data.userName));
  const Character* character =
      configuration ? configuration->GetCharacterByCode(data.characterId) : nullptr;
  // A character with no art counts as unknown too, so everything below may read its first skin.
  const CharacterArt* skin =
      character && !character->characterArt.empty() ? &character->characterArt.front() : nullptr;
  if (!skin) {
    engine::log::Warning(
        engine::log::Cat("room player with unknown character '", data.characterId, "'"));
    if (characterName) characterName->SetText("?");
    if (characterIcon) characterIcon->SetSprite(engine::MakePlaceholderSprite("Character"));
    return;
  }
  if (characterName) characterName->SetText(engine::EscapeRichText(character->characterName));
  if (!characterIcon) return;
  std::shared_ptr<engine::Sprite> icon;
  // An explicit icon path wins; otherwise the first cell of the skin's pose sheet is used. If
  // neither loads, icon stays null and the picture is set to null.
  if (!skin->characterUI.icon.empty())
    icon = resources.Load<engine::Sprite>(skin->characterUI.icon);
  else if (auto sheet =
               resources.Load<engine::SpriteSheet>("Character/" + skin->resource + "/[Pose]"))
    icon = sheet->At(0);
  characterIcon->SetSprite(icon);
  if (engine::RectTransform* r = characterIcon->rectTransform()) {
    r->SetSizeDelta(skin->characterUI.rectConfig.WidthHeight());
    r->SetAnchoredPosition(skin->characterUI.rectConfig.Pos());
  }
}
