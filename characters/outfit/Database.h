#pragma once
// The outfit colour list: the colour schemes that outfit pieces index by number. A component
// on the service locator, filled from "Config/OutfitColors".

#include <vector>

#include "data/Outfit.h"
#include "engine/core/Component.h"

class Database : public engine::Component {
 public:
  std::vector<OutfitColor> colorDatabase;

  const std::vector<OutfitColor>& ColorDatabase() const { return colorDatabase; }
  // The scheme at index; null (logged) outside the list, which damaged data or another
  // player's colour index can give.
  const OutfitColor* GetColor(int index) const;

  template <class V>
  void Fields(V& v) {
    v("colorDatabase", colorDatabase);
  }
};
