/*
 * Restores the player's selection at start, writes it back on request and keeps the beast state in
 * step with it. Load accepts the saved record only after it parses and, when a roster is set,
 * passes the roster check; otherwise it saves a usable selection in its place. The getters derive
 * codes and the roster entry from PlayerProperties, while characterId is stored under a key of its
 * own.
 */
#include "characters/PlayerInfo.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

namespace {
engine::PreferenceStore& Prefs() {
  return engine::World::Current().prefs();
}
}  // namespace

void PlayerInfo::Load() {
  // Without the key, characterId keeps the value it already has.
  if (Prefs().HasKey("SelectedCharacterId")) characterId = Prefs().GetString("SelectedCharacterId");
  std::string text = Prefs().GetString("PlayerProperties");
  if (text.empty()) {
    SaveProperties();
    return;
  }
  ::PlayerProperties loaded;
  std::string error;
  // A failed parse leaves PlayerProperties as it was before Load, so the template's starting
  // values are what gets saved.
  if (!engine::json::FromText(text, loaded, &error, "saved PlayerProperties")) {
    lg::Error(error + "; the starting selection is used");
    SaveProperties();
    return;
  }
  // A selection the roster no longer holds (a character, form or skin taken out) is repaired
  // once, here, rather than refused on every start.
  ::PlayerProperties checked;
  // The check runs in Refuse mode, so checked is just a required output and loaded is what gets
  // used. The null argument leaves the nickname colour unchecked.
  if (configuration &&
      !::PlayerProperties::ReadChecked(text, *configuration, nullptr, checked, &error)) {
    lg::Error(error + "; the saved selection is outside the roster and starts again");
    // Unlike the parse failure above, this sets every member to the record's own default of 0.
    PlayerProperties = ::PlayerProperties{};
    SaveProperties();
    return;
  }
  PlayerProperties = loaded;
  // Must follow the assignment, because the beast keys are built from the selected list, character
  // and alternative.
  GetBeastSave();
}

void PlayerInfo::SaveProperties() {
  Prefs().SetString("PlayerProperties", engine::json::ToText(PlayerProperties));
  // Callers write the fields directly, so saving is the point where the beast state catches up
  // with a new character.
  GetBeastSave();
}

void PlayerInfo::SaveProperties(int slotId) {
  if (slotId == 0) SaveProperties();
}

std::string PlayerInfo::GetCharacterId() const {
  return CharacterCode(PlayerProperties.selectedCharacterList, PlayerProperties.selectedCharacterID,
                       PlayerProperties.selectedAlternative);
}

SelectCharacter PlayerInfo::GetSelectCharacter() const {
  return SelectCharacter(PlayerProperties.selectedCharacterList,
                         PlayerProperties.selectedCharacterID, PlayerProperties.selectedAlternative,
                         PlayerProperties.selectedCharacterSkin);
}

const Character* PlayerInfo::GetCharacter() const {
  if (!configuration) return nullptr;
  const CharacterList* list =
      configuration->GetCharacterList(PlayerProperties.selectedCharacterList);
  return list ? list->GetCharacter(PlayerProperties.selectedCharacterID,
                                   PlayerProperties.selectedAlternative)
              : nullptr;
}

void PlayerInfo::SetCharacterId(const std::string& uniqueId) {
  characterId = uniqueId;
  Prefs().SetString("SelectedCharacterId", uniqueId);
}

void PlayerInfo::GetBeastSave() {
  std::string suffix =
      BeastCode(PlayerProperties.selectedCharacterList, PlayerProperties.selectedCharacterID,
                PlayerProperties.selectedAlternative);
  // An absent unlock flag counts as locked, which also makes the level 0.
  beastUnlocked = Prefs().GetBool("PersonagemLiberado" + suffix, false);
  // A locked beast has no level of its own: the previous character's must not carry over (a
  // beast-mode arena gives every fighter its beast form at this level).
  beastTransformationID = beastUnlocked ? Prefs().GetInt("Transformacao" + suffix, 0) : 0;
}
