/*
 * Steps through a list of creators on a shared selection screen and opens the chosen one's link,
 * which travels in the entry's optionalValue.
 */
#include "social/report/YoutuberSelection.h"

#include "engine/core/Log.h"
#include "ui/ChoiceMenus.h"
#include "ui/UiSupport.h"

void YoutuberSelection::OpenSelection() {
  Hooks().PlayButtonSound();
  if (!_selection) return;
  _selection->OpenSelection(this);
  UpdateInterface();
}

void YoutuberSelection::UpdateInterface() {
  // Nothing is drawn for an index outside the list, which covers an empty list too.
  if (!_selection || index < 0 || size_t(index) >= selectionObject.size()) return;
  const SelectionObject& creator = selectionObject[size_t(index)];
  _selection->UpdateInterface(creator);
  _selection->SetMoneyInfo(nullptr);
  _selection->SetValue(nullptr);
  _selection->SetButtonText(Hooks().Translate("Visit"));
  // Has to follow UpdateInterface(creator), since it sets the description again: the creator's
  // name in language 0 is filled in first, then the text in the player's language is taken.
  _selection->SetDescription(creator.description.GetOptions(creator.tittle.GetDescription(0))
                                 .GetDescription(Hooks().LanguageIndex()));
}

void YoutuberSelection::ChangeEvent(bool right) {
  Hooks().PlayButtonSound();
  index = StepIndex(index, right, int(selectionObject.size()));
  UpdateInterface();
}

void YoutuberSelection::SelectEvent() {
  Hooks().PlayButtonSound();
  if (index < 0 || size_t(index) >= selectionObject.size()) return;
  if (!_link || !_link->OpenUrl(selectionObject[size_t(index)].optionalValue))
    engine::log::Warning("creators: the link was not opened");
}

void YoutuberSelection::BackEvent() {
  Hooks().PlayButtonSound();
  if (_selection) _selection->Close(nullptr);
}
