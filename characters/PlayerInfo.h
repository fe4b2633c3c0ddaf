#pragma once
// The player's selection (character, alternative, form, skin, nickname colour, ability),
// saved as JSON under "PlayerProperties", the uniqueId of the selected character
// ("SelectedCharacterId") and the beast state of that character.
//
// Callers change the selection by writing the fields of PlayerProperties and then calling
// SaveProperties(). A saved selection that cannot be read is logged, replaced by the starting
// values and rewritten once; the client always starts.

#include <memory>
#include <string>

#include "characters/PlayerProperties.h"
#include "data/Configuration.h"
#include "engine/core/Component.h"

class PlayerInfo : public engine::Component {
 public:
  ::PlayerProperties PlayerProperties;  // starting values come from the locator's template
  std::string characterId = "00";
  bool beastUnlocked = false;
  int beastTransformationID = 0;
  std::shared_ptr<const ConfiguracaoPelquin> configuration;

  // Reads the saved selection; a missing one is written from the starting values.
  virtual void Load();
  void SaveProperties();
  // SaveProperties() for slot 0; any other slot does nothing.
  void SaveProperties(int slotId);
  // Character, alternative, then the list only when above 0, in decimal, no separators.
  std::string GetCharacterId() const;
  SelectCharacter GetSelectCharacter() const;
  // The base form of the selected alternative; null (logged) when the roster lacks it.
  virtual const Character* GetCharacter() const;
  void SetCharacterId(const std::string& uniqueId);
  const std::string& CharacterId() const { return characterId; }
  int SelectedCharacterAbility() const { return PlayerProperties.selectedCharacterAbility; }
  void SetSelectedCharacterAbility(int id) { PlayerProperties.selectedCharacterAbility = id; }
  bool HaveBeast() const { return beastUnlocked; }
  int GetBeastTransformationID() const { return beastTransformationID; }
  // Refreshes the beast state of the selected character: unlocked ("PersonagemLiberado" +
  // beast code), and only then its level ("Transformacao" + beast code); a character whose
  // beast is locked keeps the level read before.
  void GetBeastSave();
};
