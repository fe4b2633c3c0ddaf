#pragma once
// Every outfit piece of the game, grouped by type (the aura list and the fighter's aura read
// the `aura` group). A component on the service locator, filled from "Config/Outfits".

#include <vector>

#include "data/Outfit.h"
#include "engine/core/Component.h"

class OutfitDatabase : public engine::Component {
 public:
  using Database = OutfitGroup;
  std::vector<Database> database;
  const Database* databaseReference = nullptr;  // the group of the last GetDatabaseElement

  // The first group of that type, or null.
  const Database* GetDatabase(OutfitType type) const;
  // In the group of that type, the first piece with that id, else the group's first piece;
  // null when there is no group of that type or it is empty.
  const BaseOutfitPiece* GetDatabaseElement(int id, OutfitType type);

  template <class V>
  void Fields(V& v) {
    v("database", database);
  }
};
