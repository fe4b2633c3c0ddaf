/*
 * Forwards to the inherited screen calls; going back opens the category dialog from the close
 * callback, once the board has closed.
 */
#include "social/missions/MissionMenu.h"

#include "social/missions/MissionSelection.h"

void MissionMenu::Open() {
  OpenScreen(0, nullptr);
}

void MissionMenu::Close(Action closeEvent) {
  CloseScreen(std::move(closeEvent));
}

void MissionMenu::CloseWindow() {
  CloseScreen(nullptr);
}

void MissionMenu::OpenSelection() {
  engine::Ref<MissionSelection> selection = _selection;
  CloseScreen([selection] {
    if (selection) selection->OpenSelection();
  });
}
