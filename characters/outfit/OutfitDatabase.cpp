/*
 * Finds outfit pieces by linear search, first for the type's group and then for the id inside it,
 * skipping null entries.
 */
#include "characters/outfit/OutfitDatabase.h"

#include "engine/core/Log.h"

const OutfitDatabase::Database* OutfitDatabase::GetDatabase(OutfitType type) const {
  for (const auto& group : database)
    if (group.type == type) return &group;
  return nullptr;
}

const BaseOutfitPiece* OutfitDatabase::GetDatabaseElement(int id, OutfitType type) {
  databaseReference = GetDatabase(type);
  if (!databaseReference) {
    engine::log::Warning("outfit database: no pieces of type " + OutfitTypeName(type));
    return nullptr;
  }
  for (const auto& piece : databaseReference->data)
    if (piece && piece->id == id) return piece.Get();
  // An unknown id falls back to the group's first non-null piece without a warning, so callers
  // must not assume the returned piece has the requested id.
  for (const auto& piece : databaseReference->data)
    if (piece) return piece.Get();
  engine::log::Warning("outfit database: the " + OutfitTypeName(type) + " group is empty");
  return nullptr;
}
