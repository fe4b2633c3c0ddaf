/*
 * Fills the icon grid with two translated labels and routes the tapped position to the aura or the
 * nickname colour window, so the grid's index is the one link between a label and its window.
 */
#include "characters/customise/CharacterConfiguration.h"

#include <vector>

#include "characters/customise/AuraMenu.h"
#include "characters/customise/NicknameColorMenu.h"
#include "ui/FlexibleContainers.h"
#include "ui/IconChooser.h"
#include "ui/UiSupport.h"

void CharacterConfiguration::Request() {
  MultipleSquareWindow* grid = iconGrid ? iconGrid.Get() : MultipleSquareWindow::instance();
  if (!grid) return;
  grid->OverrideSettings(1, 91, 36, backgroundIcon);
  grid->OverrideTextSettings(
      TextSettings(engine::TextAnchor::MiddleCenter, 12, engine::Color::White()));
  grid->ConfigureUI(Hooks().Translate("configuration"));
  // The order here must match OnSelect: position 0 is Aura and position 1 Name Color, or a tap
  // opens the wrong window.
  std::vector<IDataObject> entries{IDataObject(Hooks().Translate("Aura")),
                                   IDataObject(Hooks().Translate("Name Color"))};
  engine::Ref<CharacterConfiguration> self(this);
  grid->RequestWindow(
      entries,
      [self](int index) {
        if (self) self->OnSelect(index);
      },
      nullptr);
}

void CharacterConfiguration::OnSelect(int index) {
  if (index == 0 && _auraMenu) _auraMenu->Request();
  if (index == 1 && _nicknameColor) _nicknameColor->Request();
}
