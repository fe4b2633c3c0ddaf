/*
 * Lays a list of options over a fixed set of buttons, refilling those already in use and clearing
 * the ones left over.
 */
#include "characters/customise/CharacterConfigurationUI.h"

void CharacterConfigurationUI::ConfigureUIButtons(
    const std::vector<const ICharacterConfigurationOption*>& data,
    std::function<void(const ICharacterConfigurationOption&)> onClickEvent) {
  for (size_t i = 0; i < buttonList.size(); ++i) {
    CharacterConfigurationButton* button = buttonList[i].Get();
    if (!button) continue;
    // With 6 buttons and 4 options, buttons 0 to 3 are filled, and 4 and 5 are emptied if they
    // were in use. A null option counts as a missing one.
    if (i < data.size() && data[i]) {
      button->UpdateUI(*data[i]);
      button->ConfigureButtonEvent(data[i], onClickEvent);
      if (!button->Started()) button->Enable(true);
    } else if (button->Started()) {
      button->Enable(false);
      button->UpdateIcon(defaultIcon);
      button->Reset();
    }
  }
}
