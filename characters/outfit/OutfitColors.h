#pragma once
// The two colour rules that the fighter compositor and the menu preview share.
//
// User colour of a fragment drawn for a worn piece: the piece's colour index at the
// fragment's colour slot picks a scheme of the colour list, and the scheme's colour at the
// fragment's channel is the colour. Level colour (fragments of colour type Transformation):
// the level's outfit setting for the piece's type chooses the scheme (none: the level's own
// colours; AlternativeIndex: the colour list's scheme at the setting's index;
// ForceUserChoice: the user colour's scheme). A colour index outside the list gives white.

#include "data/Outfit.h"

class Database;

ColorValue UserColor(const OutfitFragment& fragment, const OutfitData& data,
                     const Database* colors);
ColorValue LevelColor(const OutfitFragment& fragment, const OutfitData& data,
                      const TransformationSettings& settings, const Database* colors);
