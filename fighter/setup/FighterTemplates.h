#pragma once
// The fighter's object templates: the owner's copy and the remote copy, each a tree of the
// fighter's parts wired to each other (the owner's with the combo list of kComboList), the
// pooled effect object and the pooled special objects (a sprite, or a trail). The game server
// names the fighters' when it instantiates a fighter.

namespace engine {
class World;
}

inline constexpr const char* kPlayerTemplate = "Fighter/Player";
inline constexpr const char* kProxyTemplate = "Fighter/Proxy";
inline constexpr const char* kSpecialTemplate = "Specials/Objects/Special";
inline constexpr const char* kTrailTemplate = "Specials/Objects/Trail";
inline constexpr const char* kComboList = "Fighter/Combo";

void RegisterFighterTemplates(engine::World& world);
