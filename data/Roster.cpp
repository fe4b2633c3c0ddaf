#include "data/Roster.h"

#include "engine/core/Log.h"

namespace lg = engine::log;

namespace {
template <class T>
const T* At(const std::vector<T>& list, int index, const char* what) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    lg::Warning(lg::Cat("roster: no ", what, " at position ", index));
    return nullptr;
  }
  return &list[index];
}
}  // namespace

const std::vector<TechniqueSelectionObject>& Character::GetTechniqueSelection(int skinId) const {
  static const std::vector<TechniqueSelectionObject> none;
  const CharacterArt* art = At(characterArt, skinId, "skin");
  return art ? art->techniqueSelection : none;
}

const std::vector<std::shared_ptr<BaseTechniqueProperty>>& Character::GetTechniques(
    int skinId) const {
  static const std::vector<std::shared_ptr<BaseTechniqueProperty>> none;
  const CharacterArt* art = At(characterArt, skinId, "skin");
  return art ? art->techniques : none;
}

const Character* CharacterTree::GetFirstCharacter(int alternativeID) const {
  const CharacterAlternatives* alt = At(characterAlternatives, alternativeID, "alternative");
  return alt ? At(alt->character, 0, "form") : nullptr;
}

const CharacterAlternatives* CharacterList::GetAlternative(int characterID,
                                                           int alternativeID) const {
  const CharacterTree* tree = At(characterTree, characterID, "character");
  return tree ? At(tree->characterAlternatives, alternativeID, "alternative") : nullptr;
}

const Character* CharacterList::GetCharacter(int characterID, int alternativeID) const {
  return GetCharacter(characterID, alternativeID, 0);
}

const Character* CharacterList::GetCharacter(int characterID, int alternativeID, int skinId) const {
  const CharacterAlternatives* alt = GetAlternative(characterID, alternativeID);
  return alt ? At(alt->character, skinId, "form") : nullptr;
}

const Character* CharacterList::GetCurrentCharacter(int characterID, int alternativeID,
                                                    int transformationID) const {
  return GetCharacter(characterID, alternativeID, transformationID);
}

const Character* CharacterList::GetCharacterBeast(int characterID, int alternativeID,
                                                  int transformationID) const {
  const CharacterAlternatives* alt = GetAlternative(characterID, alternativeID);
  return alt ? At(alt->characterBeats, transformationID, "beast form") : nullptr;
}

bool CharacterList::HaveBeast(int characterID, int alternativeID) const {
  const CharacterAlternatives* alt = GetAlternative(characterID, alternativeID);
  return alt && !alt->characterBeats.empty();
}
