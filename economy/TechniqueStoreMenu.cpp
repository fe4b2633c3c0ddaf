/*
 * Configures the technique selection before opening it, and does nothing when there is none.
 */
#include "economy/TechniqueStoreMenu.h"

#include "economy/TechniqueSelection.h"

void TechniqueStoreMenu::OpenMenu() {
  TechniqueSelection* selection = _selection.Get();
  if (!selection) return;
  selection->Configure();
  selection->OpenSelection();
}
