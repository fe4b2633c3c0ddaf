#pragma once
// The circular character strip of the store and the roulette: a fixed set of boxes through
// which any number of entries scrolls; the centred entry's index goes to the owner's callback.

#include <functional>
#include <vector>

#include "characters/selection/CharacterBox.h"
#include "ui/CircularList.h"

class CharacterListControl : public ListPositionCtrl<CharacterData> {
 public:
  std::function<void(int index)> onSelect;

  // Keeps the entries and the callback and sets the boxes up.
  void Init(std::vector<CharacterData> data, std::function<void(int)> nOnSelect);
  // Replaces the entries and refills the boxes from the start.
  void UpdateElementData(std::vector<CharacterData> data);
  void OnSelect(int index) override;
};
