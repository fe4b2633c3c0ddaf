/*
 * Passes the objective text to its label and does nothing without one.
 */
#include "multiplayer/hud/ObjectiveUI.h"

#include "engine/ui/Text.h"

void ObjectiveUI::UpdateObjective(const std::string& text) {
  if (engine::Text* t = objectiveTxt.Get()) t->SetText(text);
}
