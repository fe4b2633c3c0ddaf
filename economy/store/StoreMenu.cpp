/*
 * Switches a row of buttons together, skipping entries left unwired.
 */
#include "economy/store/StoreMenu.h"

#include "engine/ui/Selectable.h"

void StoreMenu::ActiveAboveButtons(bool arg) {
  for (auto& button : aboveButtons)
    if (button) button->SetInteractable(arg);
}
