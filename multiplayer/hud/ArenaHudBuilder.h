#pragma once
// The fight screen's head-up display, built into the arena's fight group over the fight
// controls: the own fighter's face with its life, energy, ST and technique-countdown bars
// (bottom left, above the direction pads), the beast button and the objective line. Wires them
// into the arena's HUD, IngameHud and ObjectiveUI, and the fight controls' special pads into
// IngameUI.

namespace engine {
class RectTransform;
}  // namespace engine
class ArenaComponents;

void BuildArenaHud(engine::RectTransform* hud, ArenaComponents& arena);
