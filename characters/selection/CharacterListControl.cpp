/*
 * Hands entries to the circular list and passes its selections on to the owner's callback.
 */
#include "characters/selection/CharacterListControl.h"

void CharacterListControl::Init(std::vector<CharacterData> data,
                                std::function<void(int)> nOnSelect) {
  // Stored before Initialize, so a selection reported during set-up would already reach it.
  onSelect = std::move(nOnSelect);
  Configure(std::move(data));
  Initialize();
}

void CharacterListControl::UpdateElementData(std::vector<CharacterData> data) {
  Configure(std::move(data));
  if (initialized)
    Reset();
  else
    Initialize();
}

void CharacterListControl::OnSelect(int index) {
  if (onSelect) onSelect(index);
}
