/*
 * Puts an upgrade row into one of three states: a level for sale, maxed out, or upgrades off.
 * UpgradeItemUI picks the texts and the button state, takes level sprites from
 * UpgradeSpriteFeedback, and passes them to UpgradeUI, which skips texts and a button that are not
 * assigned. The attribute value is separate and changes only through UpdateFactor.
 */
#include "economy/upgrades/UpgradeItemUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

SpritePtr UpgradeSpriteFeedback::GetUpgradeSpriteByIndex(int spriteIndex) const {
  // Returns before size() - 1 could wrap around on an empty list.
  if (upgradeSpriteList.empty()) return nullptr;
  // Must come before the cast, since a negative int becomes a huge size_t and would pick the last
  // sprite instead of the first. With 4 sprites, -1 gives entry 0, 2 gives entry 2 and 9 gives
  // entry 3.
  if (spriteIndex < 0) spriteIndex = 0;
  const size_t i = std::min(static_cast<size_t>(spriteIndex), upgradeSpriteList.size() - 1);
  return LoadSprite(upgradeSpriteList[i]);
}

SpritePtr UpgradeSpriteFeedback::GetFullUpgradeSprite() const {
  return LoadSprite(fullUpgradeSprite);
}

SpritePtr UpgradeSpriteFeedback::GetNoUpgradeSprite() const {
  return LoadSprite(noUpgradeSprite);
}

SpritePtr UpgradeSpriteFeedback::GetBlankMoneySprite() const {
  return LoadSprite(blankMoneySprite);
}

void UpgradeUI::UpdateCurrentUpgrade(int level) {
  if (currentUpgradeTxt) currentUpgradeTxt->SetText(std::to_string(level));
}

void UpgradeUI::ActiveButtonUpgrade(bool interactable) {
  if (buttonUpgrade) buttonUpgrade->SetInteractable(interactable);
}

void UpgradeUI::UpdateUpgradePrice(const std::string& text) {
  if (upgradePrice) upgradePrice->SetText(text);
}

void UpgradeUI::UpdateUpgradeMinLevel(const std::string& text) {
  if (upgradeMinLevel) upgradeMinLevel->SetText(text);
}

void UpgradeUI::UpdateDiamondType(SpritePtr sprite) {
  SetSprite(upgradeDiamondType.Get(), std::move(sprite));
}

void UpgradeUI::UpdateUpgradeFeedback(SpritePtr sprite) {
  SetSprite(upgradeFeedback.Get(), std::move(sprite));
}

void UpgradeItemUI::UpdateUI(int currentUpgrade, int price, int minLevel, SpritePtr diamondSpr) {
  // The other two states disable the button, so a row that has a level to sell again must enable
  // it here.
  upgradeUI.ActiveButtonUpgrade(true);
  upgradeUI.UpdateCurrentUpgrade(currentUpgrade);
  upgradeUI.UpdateDiamondType(std::move(diamondSpr));
  upgradeUI.UpdateUpgradePrice(std::to_string(price));
  // A minimum level of 0 means no requirement and leaves the text empty.
  upgradeUI.UpdateUpgradeMinLevel(minLevel == 0 ? std::string()
                                                : "LV. " + std::to_string(minLevel));
  upgradeUI.UpdateUpgradeFeedback(spriteFeedback.GetUpgradeSpriteByIndex(currentUpgrade));
}

// Keeps the level number up to date but clears the price and the required level, as there is no
// next level to describe.
void UpgradeItemUI::NoUpgradeAvaiable(int currentUpgrade) {
  upgradeUI.UpdateCurrentUpgrade(currentUpgrade);
  upgradeUI.ActiveButtonUpgrade(false);
  upgradeUI.UpdateDiamondType(spriteFeedback.GetBlankMoneySprite());
  upgradeUI.UpdateUpgradePrice(std::string());
  upgradeUI.UpdateUpgradeMinLevel(std::string());
  upgradeUI.UpdateUpgradeFeedback(spriteFeedback.GetFullUpgradeSprite());
}

// Leaves the level text as it was; only the offer is cleared and the sprite replaced.
void UpgradeItemUI::TurnOffUpgrade() {
  upgradeUI.ActiveButtonUpgrade(false);
  upgradeUI.UpdateDiamondType(spriteFeedback.GetBlankMoneySprite());
  upgradeUI.UpdateUpgradePrice(std::string());
  upgradeUI.UpdateUpgradeMinLevel(std::string());
  upgradeUI.UpdateUpgradeFeedback(spriteFeedback.GetNoUpgradeSprite());
}

void UpgradeItemUI::UpdateFactor(float currentUpgradeFactor, float attributeBase) {
  // Rows without updateInterface keep their value text untouched, even when a text is assigned.
  if (!upgradeUI.updateInterface || !upgradeUI.interfaceFeedback) return;
  char buffer[32];
  // The %g format drops trailing zeros: 12 plus 0.5 shows as 12.5, and 12 plus 0 as 12.
  std::snprintf(buffer, sizeof buffer, "%g",
                static_cast<double>(currentUpgradeFactor + attributeBase));
  upgradeUI.interfaceFeedback->SetText(buffer);
}
