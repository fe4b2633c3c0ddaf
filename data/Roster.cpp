/*
 * Walks the roster by position, from list to character, alternative, form and skin, and builds the
 * key strings that identify its entries. Two bounds-checked helpers carry the walks, and each step
 * tests the pointer from the one before, so a bad index ends the walk early. Keys are made of
 * positions, so moving a list, character, alternative or skin changes the keys of the entries that
 * shift. FindSavedKeyCollisions rebuilds these keys for the whole roster and reports those that
 * two entries share.
 */
#include "data/Roster.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

namespace {
// Logs a miss with the word given in what, so it suits positions that are expected to exist. The
// pointer reaches into the vector and is invalid once that reallocates.
template <class T>
const T* At(const std::vector<T>& list, int index, const char* what) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    lg::Warning(lg::Cat("roster: no ", what, " at position ", index));
    return nullptr;
  }
  return &list[index];
}

// Same bounds rule as At without the log line, for callers that probe positions which may well be
// absent, such as the form after the last one.
template <class T>
const T* Quiet(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[index] : nullptr;
}
}  // namespace

// ---- Character

const std::vector<PlayerSpecialProperty>& Character::GetSpecial(int skinId) const {
  // An unknown skin still has to yield a reference, so an empty list that outlives the call stands
  // in for it.
  static const std::vector<PlayerSpecialProperty> none;
  const CharacterArt* art = At(characterArt, skinId, "skin");
  return art ? art->specialList : none;
}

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

float Character::GetAttributeByType(UpgradeType upgradeType, int skinId) const {
  // Only these three attributes take a skin bonus. For the others the skin is not looked up, so a
  // bad skinId logs nothing when speed is asked for.
  bool withBonus = upgradeType == UpgradeType::Power || upgradeType == UpgradeType::Defense ||
                   upgradeType == UpgradeType::Energy;
  const CharacterArt* art = withBonus ? At(characterArt, skinId, "skin") : nullptr;
  // An unknown skin falls back to a default Additional, and the character's own value still
  // counts.
  Additional bonus = art ? art->additional : Additional{};
  switch (upgradeType) {
    case UpgradeType::Power:
      return _characterDamage + bonus.damage;
    case UpgradeType::Defense:
      return _characterDefesa + bonus.defense;
    case UpgradeType::Energy:
      return _energyRate + bonus.energy;
    case UpgradeType::Speed:
      return _moveSpeed;
    default:
      return 0;
  }
}

// Every ingredient must be owned, and the first one that is not ends the check. A character
// without fusion parameters passes, since the loop has nothing to refuse. An ingredient whose
// indices lead nowhere counts as not owned.
bool Character::CheckFusionAvaiable(const std::vector<CharacterList>& gameCharacterList,
                                    const engine::PreferenceStore& prefs) const {
  for (const FusionParam& p : fusionParam) {
    const CharacterList* list = At(gameCharacterList, p.characterListId, "character list");
    const Character* first = list ? list->GetCharacter(p.characterId, p.characterAltId) : nullptr;
    if (!first) return false;
    // Default characters pass before the preference is read, so they need no saved unlock.
    if (first->isDefault) continue;
    // List 0, character 3, alternative 1 reads "PersonagemLiberado31"; the same positions in list
    // 2 read "PersonagemLiberado312". The prefix and the code must match what is saved, or the
    // unlock reads as false.
    std::string key =
        "PersonagemLiberado" + CharacterCode(p.characterListId, p.characterId, p.characterAltId);
    if (!prefs.GetBool(key, false)) return false;
  }
  return true;
}

float AttributeCalculator::Calcule(const Character& character, int upgrade, float upgradeFactor,
                                   int skinId) {
  // Upgrade 4 with factor 2.5 adds 10 to the power, which already includes the skin's damage
  // bonus.
  return float(upgrade) * upgradeFactor + character.GetAttributeByType(UpgradeType::Power, skinId);
}

// ---- CharacterTree

const Character* CharacterTree::GetFirstCharacter(int alternativeID) const {
  return GetCurrentCharacter(alternativeID, 0);
}

std::string CharacterTree::GetFirstCharacterName(int alternativeID) const {
  const Character* c = GetFirstCharacter(alternativeID);
  return c ? c->characterName : std::string();
}

const Character* CharacterTree::GetCurrentCharacter(int alternativeID, int upgradeIndex) const {
  const CharacterAlternatives* alt = At(characterAlternatives, alternativeID, "alternative");
  return alt ? At(alt->character, upgradeIndex, "form") : nullptr;
}

const Character* CharacterTree::GetNextCharacter(int alternativeID, int characterID) const {
  const CharacterAlternatives* alt = At(characterAlternatives, alternativeID, "alternative");
  if (!alt) return nullptr;
  // A lone form is its own successor, whatever characterID says. With several forms, asking past
  // the last one logs and gives null.
  if (alt->character.size() == 1) return &alt->character.front();
  return At(alt->character, characterID + 1, "form");
}

bool CharacterTree::CharacterUpgrade(int alternativeID, int upgradeIndex, bool isBeast) const {
  const CharacterAlternatives* alt = At(characterAlternatives, alternativeID, "alternative");
  if (!alt) return false;
  // Counting in int keeps count - 1 at -1 for an empty list, where an unsigned size would wrap to
  // a huge number. With three forms, indices 0 and 1 can still go up and 2 cannot.
  int count = int(isBeast ? alt->characterBeats.size() : alt->character.size());
  return upgradeIndex < count - 1;
}

// ---- CharacterList

const CharacterAlternatives* CharacterList::GetAlternative(int characterID,
                                                           int alternativeID) const {
  const CharacterTree* tree = At(characterTree, characterID, "character");
  return tree ? At(tree->characterAlternatives, alternativeID, "alternative") : nullptr;
}

const Character* CharacterList::GetCharacter(int characterID, int alternativeID) const {
  return GetCharacter(characterID, alternativeID, 0);
}

const Character* CharacterList::GetCharacter(int characterID, int alternativeID,
                                             int formLevel) const {
  const CharacterAlternatives* alt = GetAlternative(characterID, alternativeID);
  return alt ? At(alt->character, formLevel, "form") : nullptr;
}

const Character* CharacterList::GetCurrentCharacter(int characterID, int alternativeID,
                                                    int transformationID) const {
  return GetCharacter(characterID, alternativeID, transformationID);
}

const Character* CharacterList::GetNextTransformation(int characterID, int alternativeID,
                                                      int transformationID) const {
  return GetCharacter(characterID, alternativeID, transformationID + 1);
}

bool CharacterList::IsLastIndex(int characterID, int alternativeID, int transformationID) const {
  const CharacterAlternatives* alt = GetAlternative(characterID, alternativeID);
  // A missing alternative or one without forms counts as the last index, so a caller stepping
  // upwards stops there.
  return !alt || transformationID >= int(alt->character.size()) - 1;
}

const Character* CharacterList::CheckTransformation(int charId, int altId, int transformation,
                                                    bool isNext) const {
  const CharacterTree* tree = Quiet(characterTree, charId);
  const CharacterAlternatives* alt = tree ? Quiet(tree->characterAlternatives, altId) : nullptr;
  // Looks one form up or down. From form 0 downwards the position is -1, which gives null without
  // a warning.
  return alt ? Quiet(alt->character, isNext ? transformation + 1 : transformation - 1) : nullptr;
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

bool CharacterList::haveSkins(int characterID, int alternativeID) const {
  const Character* first = GetCharacter(characterID, alternativeID);
  return first && first->characterArt.size() > 1;
}

StoreCharacterInfo CharacterList::GetStoreCharacterTotalInfo(int characterID, int alternativeID,
                                                             int transformationID, int skinID,
                                                             bool isBeast,
                                                             bool onBuyTransformation) const {
  // The lookups are quiet, so a combination that does not exist yields a default
  // StoreCharacterInfo and no log line.
  const CharacterTree* tree = Quiet(characterTree, characterID);
  const CharacterAlternatives* alt =
      tree ? Quiet(tree->characterAlternatives, alternativeID) : nullptr;
  const Character* form =
      alt ? Quiet(isBeast ? alt->characterBeats : alt->character, transformationID) : nullptr;
  const CharacterArt* skin = form ? Quiet(form->characterArt, skinID) : nullptr;
  // The picture and the price may come from different skins: with skinID 2 while buying a
  // transformation, the face is that of skin 2 and the price that of skin 0. Both skins must
  // exist.
  const CharacterArt* priced =
      form ? Quiet(form->characterArt, onBuyTransformation ? 0 : skinID) : nullptr;
  if (!skin || !priced) return {};
  return StoreCharacterInfo(skin->characterFace, skin->resource, skin->resourceIndex, {},
                            form->characterName, std::to_string(priced->characterSkinPrice), false,
                            false, form->isEvent, form->needMission, form->levelInfo,
                            form->needLevel);
}

// ---- CharacterType

std::string CharacterType::GetCharacterType(int languageIndex) const {
  // Tested first because the fallback below calls front(), which needs at least one text.
  if (characterType.empty()) return {};
  if (languageIndex < 0 || size_t(languageIndex) >= characterType.size()) {
    lg::Warning(lg::Cat("character type '", properly, "' has no text for language ", languageIndex,
                        "; the first is shown"));
    return characterType.front();
  }
  return characterType[size_t(languageIndex)];
}

std::string CharacterType::GetCharacterType() const {
  // Reads the language from the current world's preferences on each call, so a changed setting
  // shows at the next call; 0 applies when none is saved.
  return GetCharacterType(engine::World::Current().prefs().GetInt("Idioma", 0));
}

// ---- saved keys

std::string CharacterCode(int listId, int characterId, int alternativeId) {
  // The list number is appended only when it is not 0: character 3, alternative 1 gives "31" in
  // list 0 and "312" in list 2. The numbers have no separator, so character 1 with alternative 11
  // and character 11 with alternative 1 both give "111".
  std::string code = std::to_string(characterId) + std::to_string(alternativeId);
  if (listId != 0) code += std::to_string(listId);
  return code;
}

std::string BeastCode(int listId, int characterId, int alternativeId) {
  // The "b" sets beast keys apart from character codes: "31b" in list 0, "31b2" in list 2.
  std::string code = std::to_string(characterId) + std::to_string(alternativeId) + "b";
  if (listId != 0) code += std::to_string(listId);
  return code;
}

std::string AbilityCode(int listId, int characterId, int alternativeId, int skinId) {
  // Unlike the other codes, this one ends with the list number even when it is 0: character 3,
  // alternative 1, skin 0 in list 0 gives "3100".
  return std::to_string(characterId) + std::to_string(alternativeId) + std::to_string(skinId) +
         std::to_string(listId);
}

std::vector<std::string> FindSavedKeyCollisions(const std::vector<CharacterList>& lists) {
  std::vector<std::string> out;
  // kind -> key -> the first entry that gave it
  std::map<std::string, std::map<std::string, std::string>> seen;
  auto note = [&](const std::string& kind, const std::string& key, const std::string& who) {
    // emplace leaves an existing entry alone, so a third user of a key is reported against the
    // first. Kinds have separate maps, so an ability key equal to a character code is no
    // collision.
    auto [it, fresh] = seen[kind].emplace(key, who);
    if (!fresh)
      out.push_back(lg::Cat("roster: the ", kind, " \"", key, "\" of ", who, " is also that of ",
                            it->second));
  };
  for (size_t l = 0; l < lists.size(); ++l) {
    const auto& trees = lists[l].characterTree;
    for (size_t c = 0; c < trees.size(); ++c) {
      const auto& alternatives = trees[c].characterAlternatives;
      for (size_t a = 0; a < alternatives.size(); ++a) {
        const CharacterAlternatives& alt = alternatives[a];
        int L = int(l), C = int(c), A = int(a);
        std::string who = lg::Cat("list ", L, " character ", C, " alternative ", A);
        note("character code", CharacterCode(L, C, A), who);
        // An alternative without beast forms claims no beast key and cannot collide on one.
        if (!alt.characterBeats.empty()) note("beast code", BeastCode(L, C, A), who);
        if (!alt.character.empty()) {
          // Skins are counted on the first form alone, because the ability key has no part for the
          // form.
          const Character& first = alt.character.front();
          for (size_t s = 0; s < first.characterArt.size(); ++s)
            note("ability key", AbilityCode(L, C, A, int(s)), lg::Cat(who, " skin ", s));
          // This id comes from the data rather than from positions, so two empty ids are reported
          // as well.
          note("base form uniqueId", first.uniqueId, who);
        }
      }
    }
  }
  return out;
}
