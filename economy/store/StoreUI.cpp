/*
 * Turns the store's widgets on and off, singly or in groups, and fills in the upgrade button and
 * the score line. The plain switches go through two helpers that test the reference first. No
 * state is kept beyond the references, so the last call on a button decides, and one disabled by a
 * group call stays disabled until another call enables it.
 */
#include "economy/store/StoreUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

namespace {

void Interactable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

void Active(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void StoreUI::SetGameModeFeedback(const std::string& arg, bool isMode) {
  if (arg == "Iniciante") Active(modoIniciante, isMode);
  if (arg == "Deuses") Active(modoDeuses, isMode);
}

// Undoes just two of the disables made by the group calls below; next, previous and skin need
// their own calls.
void StoreUI::ResetOnBuy() {
  Interactable(buttonBack, true);
  Interactable(buttonChangeCharacterList, true);
}

void StoreUI::ActiveButtonBack(bool arg) {
  Interactable(buttonBack, arg);
}
void StoreUI::ActibeButtonChangeSkin(bool arg) {
  Interactable(buttonChangeSkin, arg);
}
void StoreUI::ActiveButtonAbility(bool arg) {
  Interactable(buttonAbility, arg);
}
void StoreUI::ActiveButtonBeast(bool arg) {
  Interactable(buttonBeast, arg);
}
void StoreUI::ActiveButtonNextCharacter(bool arg) {
  Interactable(buttonNextCharacter, arg);
}
void StoreUI::ActiveButtonPreviousCharacter(bool arg) {
  Interactable(buttonPreviousCharacter, arg);
}
void StoreUI::EnableUpgradeStatusButton(bool arg) {
  Interactable(upgradeStatusButton, arg);
}
void StoreUI::EnableMissionButton(bool arg) {
  Interactable(missionButton, arg);
}
void StoreUI::ActiveUpgradeCharacter(bool arg) {
  Interactable(buttonUpgradeCharacter, arg);
}
void StoreUI::ActiveAlternativeCharacter(bool arg) {
  Interactable(buttonAlternativeCharacter, arg);
}
void StoreUI::ActiveButtonUlmarith(bool arg) {
  Interactable(buttonUlmarith, arg);
}
void StoreUI::ActiveButtonChangePage(bool arg) {
  Interactable(buttonChangePage, arg);
}
void StoreUI::ActiveUiMoon(bool arg) {
  Active(UIMoon, arg);
}

// The flag is inverted on its way through, so DisableButtonsOnUpgrade passes false to show the
// button.
void StoreUI::ActiveBuyCharacter(bool arg, const std::string& /*from*/) {
  EnablePurchaseCharacter(!arg);
}

void StoreUI::EnablePurchaseCharacter(bool arg) {
  if (!buttonBuyCharacter) return;
  buttonBuyCharacter->gameObject()->SetActive(arg);
  buttonBuyCharacter->SetInteractable(arg);
}

void StoreUI::DisableButtonsOnUpgrade() {
  ActiveBuyCharacter(false);
  for (auto* b : {&buttonNextCharacter, &buttonPreviousCharacter, &buttonAlternativeCharacter,
                  &buttonBack, &buttonBeast, &buttonChangeSkin, &buttonChangeCharacterList})
    Interactable(*b, false);
}

// Unlike the upgrade group, this leaves buttonBeast and the buy button as they are.
void StoreUI::DisableButtonsOnBeast() {
  for (auto* b : {&buttonAlternativeCharacter, &buttonNextCharacter, &buttonPreviousCharacter,
                  &buttonBack, &buttonChangeSkin, &buttonChangeCharacterList})
    Interactable(*b, false);
}

void StoreUI::SetUpgradeLook(int index) {
  // A negative index becomes a huge unsigned value, so -1 fails the same size tests as an index
  // past the end. Image and caption are tested apart: with one sprite and two texts, index 1
  // changes the caption alone.
  const size_t i = static_cast<size_t>(index);
  if (ImageUpgrade && i < spritesUpgrade.size() && spritesUpgrade[i])
    ImageUpgrade->SetSprite(spritesUpgrade[i]);
  if (TextUpgrade && i < textUpgrade.size())
    TextUpgrade->SetText(Hooks().Translate(textUpgrade[i]));
}

void StoreUIRanking::UpdateRanking(int kills, int deaths) {
  // The pattern is translated before the numbers go in, so the lookup text is the same for every
  // score.
  if (killRank)
    killRank->SetText(Format(Hooks().Translate("K: {0} D: {1}"),
                             {std::to_string(kills), std::to_string(deaths)}));
}
