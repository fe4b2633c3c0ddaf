#pragma once
// Short ways from a fighter's parts to the objects of the arena now loaded and to the
// locator's sound. Each answers null (or does nothing) when there is no arena or no such
// object, so a fighter outside a match, or in a test without a screen, runs without them.

#include <string>

#include "engine/core/Math.h"

class AbilityInGame;
class ArenaChat;
class ArenaConfig;
class ArenaMainUI;
class CameraManager;
class ComboUIManager;
class EffectManager;
class HUD;
class IngameUI;
class InputController;
class MainDatabase;
class Player;
class SpecialPooling;
class TechniqueIngameManager;

namespace arenalinks {
AbilityInGame* Abilities();
ArenaChat* Chat();
ArenaConfig* Config();
ArenaMainUI* MainUI();
CameraManager* Camera();
ComboUIManager* ComboText();
EffectManager* Effects();
HUD* Hud();
IngameUI* InMatchUI();
InputController* Input();
MainDatabase* Database();
SpecialPooling* Specials();
TechniqueIngameManager* TechniqueButtons();
// The arena's local fighter (the one its input controller drives).
Player* LocalPlayer();
// The map's gravity scale for fighters (1 without an arena).
float Gravity();
// Whether a position from the network lies within the map's bounds plus a margin (room for
// flight above and a fall into the death zone below); without a map, within a wide box.
bool InArena(engine::Vector3 position);
}  // namespace arenalinks

// Plays a numbered effect sound, or a clip by its path, through the locator's sound.
void PlayFighterSound(int index);
void PlayFighterSound(const std::string& clipPath);
