/*
 * Resolves a list index to a character list and hands both to the store; an unset configuration, a
 * missing list or a store without the interface makes it do nothing.
 */
#include "characters/selection/CharacterSelection.h"

#include "characters/selection/ICharacterStore.h"
#include "data/Configuration.h"

void CharacterSelection::ChangeCharacterList(int index) {
  auto* target = dynamic_cast<ICharacterStore*>(store.Get());
  const CharacterList* list = configuration ? configuration->GetCharacterList(index) : nullptr;
  if (target && list) target->PreChangeCharacter(*list, index);
}
