/*
 * Scans the catalogue from the front, so a later duplicate id is never returned.
 */
#include "fighter/MainDatabase.h"

const BaseTechniqueProperty* MainDatabase::GetTechnique(int id) const {
  // Null entries are skipped, not dereferenced.
  for (const auto& t : techniqueData)
    if (t && t->id == id) return t.get();
  return nullptr;
}

const SpecialEffectConfig* MainDatabase::GetSpecialEffect(const std::string& specialId) const {
  for (const SpecialEffectConfig& c : specialEffectData)
    if (c.specialId == specialId) return &c;
  return nullptr;
}
