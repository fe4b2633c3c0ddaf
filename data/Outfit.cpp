/*
 * Answers lookups over outfit records: the form a piece draws at a level, the worn piece in a
 * slot, and what a look changes there. Searches walk a vector and stop at the first match, so
 * entry order decides between duplicates. Returned pointers reach into the records and last only
 * while those stay unchanged. A failed search is silent, while a form or colour index that cannot
 * be served is logged.
 */
#include "data/Outfit.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace lg = engine::log;

std::string OutfitTypeName(OutfitType type) {
  static const char* const names[] = {
      "body", "hair", "cloth",         "legs",   "boots",     "arm_band_right",
      "belt", "eye",  "arm_band_left", "gloves", "aura",      "fur",
      "tail", "horn", "head",          "mask",   "swordCover"};
  int n = static_cast<int>(type);
  // The enum starts at 1: body (1) reads names[0] and swordCover (17) reads names[16], while 0 and
  // 18 come back as digits.
  if (n < 1 || n > int(std::size(names))) return std::to_string(n);
  return names[n - 1];
}

ColorValue OutfitColor::GetColorByIndex(OutfitLayer layer) const {
  for (const auto& p : data)
    if (p.rendererLayer == layer) return p.color;
  return ColorValue{};
}

const OutfitPiece* BaseOutfitPiece::Get(int) const {
  lg::Warning(lg::Cat("outfit piece '", name, "' has no forms"));
  return nullptr;
}

const OutfitPiece* MultipleOutfit::Get(int level) const {
  if (level < 0 || size_t(level) >= piece.size()) {
    lg::Warning(lg::Cat("outfit piece '", name, "' has no form for level ", level));
    return nullptr;
  }
  return &piece[size_t(level)];
}

int OutfitData::GetColorIndex(int index) const {
  if (index < 0 || size_t(index) >= colorDatabase.size()) {
    lg::Warning(lg::Cat("outfit: no colour slot ", index, " (", colorDatabase.size(), " given)"));
    return -1;
  }
  return colorDatabase[size_t(index)];
}

const OutfitPiece* OutfitData::GetOufit(int level) const {
  return piece ? piece->Get(level) : nullptr;
}

const OutfitData* OutfitDataObject::GetOufit(OutfitType type, OutfitLayer layer) const {
  // The piece is tested first because an entry may hold none, and its type and layer are read
  // through it.
  for (const auto& d : data)
    if (d.piece && d.piece->outfitType == type && d.piece->outfitLayer == layer) return &d;
  return nullptr;
}

bool TransformationSettings::WillRemoveOufit(OutfitType outfitType, OutfitLayer outfitLayer) const {
  // Compares the slot alone; ignoreId is not consulted, so true does not speak for a particular
  // piece id.
  for (const auto& r : removeOutfitData)
    if (r.outfitLayer == outfitLayer && r.outfitType == outfitType) return true;
  return false;
}

bool TransformationSettings::WillInsertOutfit(OutfitType outfitType,
                                              OutfitLayer outfitLayer) const {
  for (const auto& r : insertOutfitData)
    if (r.outfitLayer == outfitLayer && r.outfitType == outfitType) return true;
  return false;
}

const TransformationOutfitSettings* TransformationSettings::GetSettings(OutfitType type) const {
  for (const auto& s : outfitSettings)
    if (s.type == type) return &s;
  return nullptr;
}

bool TransformationSettings::ForceUserChoice(OutfitType type) const {
  const TransformationOutfitSettings* s = GetSettings(type);
  return s && s->forceUserChoice;
}

const TransformationSettings* Transformation::GetTransformationSettings(int index) const {
  if (index < 0 || settings.empty()) {
    lg::Warning(lg::Cat("transformation look: no settings for level ", index));
    return nullptr;
  }
  // With three levels, index 2 gets its own settings and index 3 gets those of level 0, without a
  // log line.
  return size_t(index) < settings.size() ? &settings[size_t(index)] : &settings.front();
}

const Transformation* TransformationDatabase::GetTransformation(
    ::Alignment alignment, CharacterPersonality personality) const {
  for (const auto& t : database)
    if (t.alignment == alignment && t.personality == personality) return &t;
  return nullptr;
}
