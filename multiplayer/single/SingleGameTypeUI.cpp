/*
 * Fills the match card from the participants, the rounds value and the map. Missing data gives
 * empty texts instead of an error, and each widget is optional.
 */
#include "multiplayer/single/SingleGameTypeUI.h"

#include "core/StaticComponents.h"
#include "data/Match.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

std::string SingleGameTypeUI::RoundName(::RoundType type, int language) const {
  for (const RoundConfig& c : roundConfig)
    if (c.type == type) {
      // A language without its own entry falls back to the first name: with two names, index 2 or
      // -1 gives entry 0.
      if (language >= 0 && size_t(language) < c.roundName.size())
        return c.roundName[size_t(language)];
      return c.roundName.empty() ? std::string() : c.roundName.front();
    }
  return {};
}

void SingleGameTypeUI::Configure(const std::vector<RoomSingleUserInfo>& userData, int rounds,
                                 const Map* map) {
  // Any value but 0 means several rounds, so 1 and 2 show the same name.
  const ::RoundType type = rounds != 0 ? ::RoundType::MultiplesRounds : ::RoundType::SingleRound;
  if (roundType) roundType->SetText(RoundName(type, Hooks().LanguageIndex()));
  if (mapName) mapName->SetText(map ? engine::EscapeRichText(map->tittle) : std::string());
  StaticComponents* s = StaticComponents::instance.Get();
  const ConfiguracaoPelquin* configuration = s ? s->configuracaoPelquin.get() : nullptr;
  engine::Resources& resources = gameObject()->world().resources();
  // Runs over the slots, not the participants: with two slots and one participant the second is
  // cleared of the previous match, and participants beyond the slots are not shown.
  for (size_t i = 0; i < characterInfo.size(); ++i) {
    CharacterInfo& slot = characterInfo[i];
    if (i < userData.size()) {
      slot.Configure(userData[i], configuration, resources);
      continue;
    }
    if (slot.userName) slot.userName->SetText("");
    if (slot.characterName) slot.characterName->SetText("");
    if (slot.characterIcon) slot.characterIcon->SetSprite(nullptr);
  }
}
