#pragma once
// The in-match item buttons: the items used in this life and the one selected.

#include <vector>

#include "engine/core/Component.h"

class ItemIngameManager : public engine::Component {
 public:
  std::vector<int> usedItems;
  int currentIndex = 0;

  // Sets up the item buttons for a new life.
  void Configure() {}
  // Clears the items used in this life and the current item.
  void Reset();
};
