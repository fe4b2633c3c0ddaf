/*
 * Configures the referenced selection before opening it, and does nothing when no selection is
 * set.
 */
#include "economy/techniques/TechniqueStoreMenu.h"

#include "economy/techniques/TechniqueSelection.h"

void TechniqueStoreMenu::OpenMenu() {
  TechniqueSelection* selection = _selection.Get();
  if (!selection) return;
  selection->Configure();
  selection->OpenSelection();
}
