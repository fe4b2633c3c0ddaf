#pragma once
// The player's selection (character, alternative, form, skin, nickname colour, ability),
// saved as JSON under "PlayerProperties", and the beast state of that character.

#include <memory>
#include <string>

#include "data/Configuration.h"
#include "engine/core/Component.h"

struct PlayerProperties {
  int selectedCharacterList = 0;
  int selectedCharacterID = 0;
  int selectedAlternative = 0;
  int selectedCharacterTransformations = 0;
  int selectedColorID = 0;
  int selectedCharacterSkin = 0;
  int selectedCharacterAbility = 0;
  template <class V>
  void Fields(V& v) {
    v("L", selectedCharacterList);
    v("C", selectedCharacterID);
    v("A", selectedAlternative);
    v("T", selectedCharacterTransformations);
    v("Cr", selectedColorID);
    v("S", selectedCharacterSkin);
    v("H", selectedCharacterAbility);
  }
};

class PlayerInfo : public engine::Component {
 public:
  ::PlayerProperties PlayerProperties;  // starting values come from the locator's template
  std::string characterId = "00";
  bool beastUnlocked = false;
  int beastTransformationID = 0;
  std::shared_ptr<const ConfiguracaoPelquin> configuration;

  // Reads the saved selection; a missing one is written from the starting values, an
  // unreadable one is logged, replaced by the starting values and rewritten.
  virtual void Load();
  void SaveProperties();
  void SaveProperties(int slotId);
  // Character, alternative, then the list only when above 0, in decimal, no separators.
  std::string GetCharacterId() const;
  // The base form of the selected alternative; null (logged) when the roster lacks it.
  virtual const Character* GetCharacter() const;
  void SetCharacterId(const std::string& uniqueId);
  const std::string& CharacterId() const { return characterId; }
  bool HaveBeast() const { return beastUnlocked; }
  int GetBeastTransformationID() const { return beastTransformationID; }
  void GetBeastSave();
};
