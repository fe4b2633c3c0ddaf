#pragma once
// The fighter's object templates: the owner's copy and the remote copy, each a tree of the
// fighter's parts wired to each other, and the pooled effect object. The game server names
// them when it instantiates a fighter.

namespace engine {
class World;
}

inline constexpr const char* kPlayerTemplate = "Fighter/Player";
inline constexpr const char* kProxyTemplate = "Fighter/Proxy";

void RegisterFighterTemplates(engine::World& world);
