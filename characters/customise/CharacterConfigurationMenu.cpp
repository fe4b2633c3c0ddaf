/*
 * Forwards each menu entry to the manager's matching Configure method, and polls the developer
 * keys for the same entries. Without a manager the entries do nothing.
 */
#include "characters/customise/CharacterConfigurationMenu.h"

#include "characters/customise/CharacterConfigurationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "ui/UiSupport.h"

void CharacterConfigurationMenu::SelectPersonality() {
  if (_manager) _manager->ConfigurePersonalitySelection();
}
void CharacterConfigurationMenu::SelectPersonalityVariation() {
  if (_manager) _manager->ConfigureVariationSelection();
}
void CharacterConfigurationMenu::SelectTransformationType() {
  if (_manager) _manager->ConfigureTransformationTypeSelection();
}
void CharacterConfigurationMenu::SelectRace() {
  if (_manager) _manager->ConfigureRaceSelection();
}
void CharacterConfigurationMenu::SelectBody() {
  if (_manager) _manager->ConfigureBodyTypeSelection();
}
void CharacterConfigurationMenu::SelectGender() {
  if (_manager) _manager->ConfigureGenderTypeSelection();
}

void CharacterConfigurationMenu::Update() {
  // Tested first, so that with the setting off the input service is not even looked up.
  if (!Hooks().developerKeys) return;
  auto& input = gameObject()->world().Service<engine::Input>();
  using K = engine::KeyCode;
  // The tests are not exclusive: with F1 and F4 pressed in one frame both rows are configured in
  // turn, and the race row, coming later, stays on the buttons.
  if (input.GetKeyDown(K::F1)) SelectPersonality();
  if (input.GetKeyDown(K::F2)) SelectPersonalityVariation();
  if (input.GetKeyDown(K::F3)) SelectTransformationType();
  if (input.GetKeyDown(K::F4)) SelectRace();
  if (input.GetKeyDown(K::F5)) SelectBody();
  if (input.GetKeyDown(K::F6)) SelectGender();
}
