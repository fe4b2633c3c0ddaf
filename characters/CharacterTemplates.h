#pragma once
// The templates of the character screens, built in code and registered under their resource
// paths: the aura row, the nickname colour row, the character strip's box, the outfit preview
// picture and the pooled outfit components.

#include "engine/core/World.h"

namespace charactertemplates {

inline constexpr const char* kAuraRow = "UI/Characters/AuraRow";
inline constexpr const char* kColorRow = "UI/Characters/ColorRow";
inline constexpr const char* kCharacterBox = "UI/Characters/CharacterBox";
inline constexpr float kAuraRowWidth = 120;
inline constexpr float kColorRowHeight = 30;

// Registers every template (again is harmless).
void Register(engine::World& world);

}  // namespace charactertemplates
