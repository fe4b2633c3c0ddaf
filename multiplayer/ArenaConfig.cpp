/*
 * Applies the match's settings to the scene: gravity comes from the map, the keyboard switch goes
 * to the input controller, and a spawn brings up the fight screen. PlayerSpawned ties these
 * together, with isScreenStarted telling the first spawn from later ones. Each object it reaches
 * for is optional, and the step that needs it is skipped when it is absent.
 */
#include "multiplayer/ArenaConfig.h"

#include "core/StaticComponents.h"
#include "data/Match.h"
#include "economy/ItemIngameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "fighter/InputController.h"
#include "multiplayer/ArenaComponents.h"

float ArenaConfig::GetGravity() const {
  return map ? map->gravityScale : 1.f;
}

void ArenaConfig::ConfigureKeyboard() {
  if (InputController* input = _inputController.Get()) input->Configure(true);
}

void ArenaConfig::DisableKeyboard() {
  if (InputController* input = _inputController.Get()) input->Configure(false);
}

void ArenaConfig::ShowGameHud(bool show) {
  if (telasIngame.size() < 2) return;
  for (MenuGroupCanvas& c : telasIngame[1].data)
    if (engine::CanvasGroup* canvas = c.canvas.Get()) {
      canvas->gameObject()->SetActive(show);
      // Both flags take the panel's own setting even when it is being hidden; only the active
      // state follows the argument.
      canvas->blocksRaycasts = c.interactable;
      canvas->interactable = c.interactable;
    }
}

void ArenaConfig::PlayerSpawned() {
  ConfigureKeyboard();
  ArenaComponents* arena = ArenaComponents::Get();
  if (isScreenStarted) {
    ShowGameHud(true);
  } else {
    if (ArenaMainUI* ui = arena ? arena->_mainUI.Get() : nullptr) ui->ChangeScreen(1, 0);
    // Set even when there was no main UI to switch, so every later spawn goes through ShowGameHud.
    isScreenStarted = true;
  }
  if (StaticComponents* statics = StaticComponents::instance.Get())
    if (Propaganda* adverts = statics->propaganda.Get()) adverts->RequestBanner(false, true);
  if (ItemIngameManager* items = arena ? arena->_itemManager.Get() : nullptr) items->Configure();
}
