/*
 * Resolves a fragment's colour in two steps: first pick a colour scheme, then read the scheme's
 * entry for the fragment's renderer layer. Both public functions treat a null scheme as the single
 * failure signal and answer it with a default ColorValue.
 */
#include "characters/outfit/OutfitColors.h"

#include "characters/outfit/Database.h"

namespace {
const OutfitColor* UserScheme(const OutfitFragment& fragment, const OutfitData& data,
                              const Database* colors) {
  int index = data.GetColorIndex(fragment.colorSlotIndex);
  // A missing colour list and a negative index both end as null here, so callers need one check.
  return colors && index >= 0 ? colors->GetColor(index) : nullptr;
}
}  // namespace

ColorValue UserColor(const OutfitFragment& fragment, const OutfitData& data,
                     const Database* colors) {
  const OutfitColor* scheme = UserScheme(fragment, data, colors);
  return scheme ? scheme->GetColorByIndex(fragment.rendererLayer) : ColorValue{};
}

ColorValue LevelColor(const OutfitFragment& fragment, const OutfitData& data,
                      const TransformationSettings& settings, const Database* colors) {
  const TransformationOutfitSettings* setting =
      data.Piece() ? settings.GetSettings(data.Piece()->outfitType) : nullptr;
  // The level's own colours stand unless a setting exists for the piece's type, so data without a
  // piece also ends here.
  const OutfitColor* scheme = &settings.color;
  if (setting && setting->options == TransformationOutfitOptions::AlternativeIndex)
    scheme = colors ? colors->GetColor(setting->index) : nullptr;
  else if (setting)
    scheme = UserScheme(fragment, data, colors);
  return scheme ? scheme->GetColorByIndex(fragment.rendererLayer) : ColorValue{};
}
