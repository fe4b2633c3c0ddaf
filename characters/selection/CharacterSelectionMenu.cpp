/*
 * Steps an index through the configured character lists and redraws the shared selection screen
 * after each step. Opening registers this menu with the screen before drawing on it. Closing keeps
 * the index, so the next opening resumes at the same list.
 */
#include "characters/selection/CharacterSelectionMenu.h"

#include "data/Configuration.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

void CharacterSelectionMenu::OpenSelection() {
  if (!_selection) return;
  _selection->OpenSelection(this);
  UpdateInterface();
}

void CharacterSelectionMenu::UpdateInterface() {
  const CharacterList* list = configuration ? configuration->GetCharacterList(index) : nullptr;
  if (!_selection || !list) return;
  _selection->SetSubTittle(Hooks().Translate(list->name));
  _selection->SetDescription(
      Format(Hooks().Translate("{0} characters"), {std::to_string(list->characterTree.size())}));
  _selection->SetIcon(list->icon.empty() ? nullptr : LoadSprite(list->icon));
  // The screen is shared, so the money and value fields are passed null instead of keeping what
  // another menu set.
  _selection->SetMoneyInfo(nullptr);
  _selection->SetValue(nullptr);
  _selection->SetButtonText(Hooks().Translate("Select"));
}

void CharacterSelectionMenu::ChangeEvent(bool arg) {
  // With 3 lists, forward from 2 gives 0 and back from 0 gives 2.
  int count = configuration ? int(configuration->gameCharacterList.size()) : 0;
  if (count == 0) return;
  int last = count - 1;
  if (arg)
    index = index >= last ? 0 : index + 1;
  else
    index = index <= 0 ? last : index - 1;
  UpdateInterface();
}

void CharacterSelectionMenu::SelectEvent() {
  if (_selection) _selection->Close(nullptr);
}

void CharacterSelectionMenu::BackEvent() {
  if (_selection) _selection->Close(nullptr);
}
