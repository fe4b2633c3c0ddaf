#pragma once
// What the character widgets ask of the character store: its current character list, switched
// by PreChangeCharacter (which also rebuilds its character strip and shows the first
// character), and the form it shows now. The store implements it.

struct Character;
struct CharacterList;

class ICharacterStore {
 public:
  virtual ~ICharacterStore() = default;
  // The store browses list, at index of the configuration's character lists, from its first
  // character, alternative, form and skin.
  virtual void PreChangeCharacter(const CharacterList& list, int index) = 0;
  virtual const CharacterList* characterList() const = 0;
  // The form shown (a beast form while one is shown); null when none is.
  virtual const Character* defaultCharacterSelected() const = 0;
};
