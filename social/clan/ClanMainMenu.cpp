/*
 * Handles the main menu's clan button, which leads to the clan screens only with the developer
 * setting on and a manager wired up, and otherwise shows a notice.
 */
#include "social/clan/ClanMainMenu.h"

#include "core/DeveloperComponents.h"
#include "core/localisation/TranslateHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "social/clan/ClanManager.h"
#include "ui/FlexibleWindow.h"

void ClanMainMenu::OpenClan() {
  if (DeveloperSettings::On(gameObject()->world()) && _manager) {
    engine::GameObject* clans = _manager->gameObject();
    // Activation loads through OnEnable, so only already active objects need the explicit call.
    if (!clans->activeSelf())
      clans->SetActive(true);
    else
      _manager->DownloadClanInfo();
    return;
  }
  if (_window)
    _window->OnRequestNotice(TranslateHandler::GetMessage("attention"),
                             TranslateHandler::GetMessage("workingOnUpdate"), nullptr, nullptr);
}
