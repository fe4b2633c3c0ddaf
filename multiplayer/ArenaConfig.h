#pragma once
// The arena's configuration for the match being played: the map, the room's flags the
// fighter reads, and the switch of the keyboard input.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "multiplayer/ArenaMainUI.h"

class InputController;
struct Character;
struct Map;

class ArenaConfig : public engine::Component {
 public:
  engine::Ref<InputController> _inputController;
  // Techniques not allowed in beast mode are not ready.
  bool beastMode = false;
  // Fighters may spawn directly in their chosen form.
  bool roomDirect = false;
  // Remote copies change form at once when a form change arrives.
  bool directTransformation = true;
  bool TeamMode = false;
  bool isScreenStarted = false;
  // In-match screen groups: 0 pre-spawn, 1 game HUD, 2 spectator.
  std::vector<MenuGroup> telasIngame;
  std::shared_ptr<const ::Map> map;
  // The own fighter's current form; written by its set-up on every form change.
  const Character* currentCharacter = nullptr;

  bool DirectTransformation() const { return directTransformation; }
  // The map's gravity scale for fighters (1 without a map).
  float GetGravity() const;
  void ConfigureKeyboard();
  void DisableKeyboard();
  // The own fighter has spawned: keyboard on, the fight screen (the first time) or the HUD
  // group, banner off, in-match items configured.
  void PlayerSpawned();
  // Each panel of group 1 active or not, with its own interactable value.
  void ShowGameHud(bool show);
};
