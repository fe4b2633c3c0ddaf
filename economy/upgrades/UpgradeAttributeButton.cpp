/*
 * Drives one row of the attribute screen, from the click to the redraw. OnClick checks the track,
 * its rule and the player's level, then gives the shop two callbacks: SaveUpgrade writes the level
 * while the payment is still pending, and OnBuyUpgrade moves the track and redraws once both have
 * landed. Redrawing chooses between a priced row and a maxed one, and ShowFactor adds the
 * attribute value for the form on view.
 */
#include "economy/upgrades/UpgradeAttributeButton.h"

#include "data/Roster.h"
#include "economy/money/Dinheiro.h"
#include "economy/upgrades/UpgradeItemStore.h"
#include "economy/upgrades/UpgradeItemUI.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/Log.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;
using Zelvor::Calculator::UpgradePriceCalculator;

// Gives null, with an error logged, both when the manager is not set and when it has no track of
// this type, so callers must test the result.
UpgradeAttributesAbs* UpgradeAttributeButton::Track() const {
  UpgradeAttributesManager* manager = upgradeAttributesManager.Get();
  UpgradeAttributesAbs* track = manager ? manager->GetUpgradeByType(upgradeType) : nullptr;
  if (!track) lg::Error(lg::Cat("upgrade row: no track upgrades type ", int(upgradeType)));
  return track;
}

void UpgradeAttributeButton::OnClick() {
  Hooks().PlayButtonSound();
  UpgradeAttributesAbs* track = Track();
  if (!track) return;
  if (!track->IsUpgradeAvaiable()) return OnBuyUpgradeFail(*track);
  const UpgradeRule* rule = track->GetCurrentUpgradeRule();
  if (!rule) return OnBuyUpgradeFail(*track);
  // A player below the required level only causes a log line; the row stays as drawn and the shop
  // is not asked.
  if (!Zelvor::UpgradeUtils::ZelvorUtils::ValideLevel(player.Level(), rule->levelRule)) {
    lg::Info(lg::Cat("upgrade: level ", rule->levelRule, " needed"));
    return;
  }
  const int price =
      UpgradePriceCalculator::GetPrice(track->GetUpgradeBasePrice(), track->GetUpgrade());
  UpgradeItemStore* shop = upgradeItemStore.Get();
  if (!shop) return;
  engine::Ref<UpgradeAttributeButton> self(this);
  // Fixed before the purchase so that the level saved and the level shown afterwards are the same
  // number.
  const int next = track->GetNextUpgrade();
  // The first callback's result decides the purchase: if the row is gone or the save fails, it
  // returns false and the shop gives up before charging.
  shop->BuyUpgrade(
      *rule, price, [self, next] { return self && self->SaveUpgrade(next); },
      [self, next] {
        if (self) self->OnBuyUpgrade(next);
      });
}

bool UpgradeAttributeButton::SaveUpgrade(int level) {
  UpgradeAttributesAbs* track = Track();
  if (!track) return false;
  // The form is read at the moment of saving, so the level goes to whichever form the store shows
  // then.
  const StoreFocus focus = ReadFocus(store);
  return Zelvor::UpgradeSave::UpgradeItemSave::SaveUpgradeItem(
      track->GetUpgradeObject().upgradeName, level, focus.characterId, focus.alternativeId, false,
      focus.listId, track->GetUpgradeType());
}

void UpgradeAttributeButton::OnBuyUpgrade(int level) {
  UpgradeAttributesAbs* track = Track();
  if (!track) return;
  // Changes the track in memory only; SaveUpgrade has already written the level.
  track->SetUpgrade(level);
  lg::Info(
      lg::Cat("upgrade ", track->GetUpgradeObject().upgradeName, ": level ", track->GetUpgrade()));
  UpdateAttributeButtonInfo(*track);
}

void UpgradeAttributeButton::UpdateAttributeButtonInfo() {
  if (UpgradeAttributesAbs* track = Track()) UpdateAttributeButtonInfo(*track);
}

void UpgradeAttributeButton::UpdateAttributeButtonInfo(const UpgradeAttributesAbs& track) {
  if (track.IsUpgradeAvaiable())
    UpdateCurrentUpgradeFeedback(track);
  else
    OnBuyUpgradeFail(track);
}

void UpgradeAttributeButton::UpdateCurrentUpgradeFeedback(const UpgradeAttributesAbs& track) {
  const UpgradeRule* rule = track.GetCurrentUpgradeRule();
  UpgradeItemUI* ui = upgradeItemUI.Get();
  if (!rule || !ui) return;
  // Computed exactly as in OnClick, so the price drawn is the price charged while the track's
  // level stays the same.
  const int price =
      UpgradePriceCalculator::GetPrice(track.GetUpgradeBasePrice(), track.GetUpgrade());
  Dinheiro* wallet = dinheiroManager ? dinheiroManager->GetDinheiro(rule->moneyType) : nullptr;
  ui->UpdateUI(track.GetUpgrade(), price, rule->levelRule,
               wallet ? LoadSprite(wallet->dinheiroDiamondSprite) : nullptr);
  UpdateAttributsFeedback(track);
}

// Draws the maxed row as well as answering a click that has no level to sell, so it also runs on
// plain redraws.
void UpgradeAttributeButton::OnBuyUpgradeFail(const UpgradeAttributesAbs& track) {
  if (UpgradeItemUI* ui = upgradeItemUI.Get()) ui->NoUpgradeAvaiable(track.GetUpgrade());
  UpdateAttributsFeedback(track);
}

void UpgradeAttributeButton::UpdateAttributsFeedback(const UpgradeAttributesAbs& track) {
  ShowFactor(track.GetUpgradeValue());
}

void UpgradeAttributeButton::UpdateAttributsFeedback() {
  ShowFactor(0);
}

void UpgradeAttributeButton::ShowFactor(float bonus) {
  UpgradeItemUI* ui = upgradeItemUI.Get();
  if (!ui) return;
  const StoreFocus focus = ReadFocus(store);
  // With no form on view the base is 0 and the row shows the bonus alone; a base of 12 with a
  // bonus of 1.5 shows 13.5.
  const float base =
      focus.character ? focus.character->GetAttributeByType(upgradeType, focus.skinId) : 0.f;
  ui->UpdateFactor(bonus, base);
}

void UpgradeAttributeButton::TurnOffUpgrades() {
  if (UpgradeItemUI* ui = upgradeItemUI.Get()) ui->TurnOffUpgrade();
}
