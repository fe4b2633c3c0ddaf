/*
 * Draws the attribute rows through their manager and decides at opening what they show. Open reads
 * the store's focus once: for an unlocked character it fills the tracks and then calls Load,
 * otherwise it calls LoadOnlyFeedback and then BlockAllUpgrades. The screen opens last, so it
 * appears with its rows already drawn. Empty entries in the row list are skipped.
 */
#include "economy/upgrades/UpgradeStoreController.h"

#include "economy/upgrades/UpgradeAttributeButton.h"
#include "economy/upgrades/UpgradeAttributeButtonManager.h"
#include "economy/upgrades/Upgrades.h"
#include "ui/UiSupport.h"

namespace {
// The result is a reference, so the empty list is static: a local one would be destroyed before
// the caller's loop read it.
const std::vector<engine::Ref<UpgradeAttributeButton>>& Rows(
    const engine::Ref<UpgradeAttributeButtonManager>& manager) {
  static const std::vector<engine::Ref<UpgradeAttributeButton>> none;
  return manager ? manager->GetAttributeButtonList() : none;
}
}  // namespace

void UpgradeStoreController::Load() {
  LoadAllUpgrades(Rows(upgradeAttributeButtonManager));
}

void UpgradeStoreController::LoadAllUpgrades(
    const std::vector<engine::Ref<UpgradeAttributeButton>>& rows) {
  for (const auto& row : rows)
    if (row) row->UpdateAttributeButtonInfo();
}

void UpgradeStoreController::LoadOnlyFeedback() {
  for (const auto& row : Rows(upgradeAttributeButtonManager))
    if (row) row->UpdateAttributsFeedback();
}

void UpgradeStoreController::BlockAllUpgrades() {
  for (const auto& row : Rows(upgradeAttributeButtonManager))
    if (row) row->TurnOffUpgrades();
}

void UpgradeStoreController::Open() {
  const StoreFocus focus = ReadFocus(store);
  if (focus.character && focus.unlocked) {
    // The tracks must take this form's levels before Load, or the rows would be drawn from the
    // levels loaded last.
    if (UpgradeItemStart* start = upgradeItemStart.Get())
      start->LoadAttributesOfCharacterStore(focus.characterId, focus.alternativeId, focus.listId);
    Load();
  } else {
    // A character the player does not own: its plain values, nothing to buy.
    LoadOnlyFeedback();
    BlockAllUpgrades();
  }
  if (MenuCharacterUpgrade* screen = _animation.Get()) {
    Hooks().PlayButtonSound();
    screen->ExternalOpen(animationParam, nullptr);
  }
}

void UpgradeStoreController::Close() {
  Hooks().PlayButtonSound();
  if (MenuCharacterUpgrade* screen = _animation.Get())
    screen->ExternalClose(animationParam, nullptr);
}
