#pragma once
// Remembers the character selected when the store opened, so that equipping can tell whether
// the player changed character (and then clears the saved ability choice).

#include "data/Roster.h"
#include "engine/core/Component.h"

class StoreMenuController : public engine::Component {
 public:
  SelectCharacter selectedCharacter;       // the saved selection at opening
  SelectCharacter selectedStoreCharacter;  // the store's confirmed character

  const SelectCharacter& SelectedCharacter() const { return selectedCharacter; }
  void SetSelectedCharacter(const SelectCharacter& value) { selectedCharacter = value; }
  void OnOpenStore();
  void GetCharacterStore();
  // The store's confirmed character becomes the remembered selection.
  void OnChangeAbility();
  bool IsCharacterChanged() const { return IsCharacterChanged(selectedStoreCharacter); }
  bool IsCharacterChanged(const SelectCharacter& nSelectedCharacter) const {
    return !(selectedCharacter == nSelectedCharacter);
  }
};
