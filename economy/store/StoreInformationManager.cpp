/*
 * Drives the shared selection screen with the store's own items. Opening registers this object
 * with the screen and draws the current item; browsing moves the index and redraws through
 * UpdateInterface. Selecting reads the form from the store at that moment, so the text follows the
 * character shown.
 */
#include "economy/store/StoreInformationManager.h"

#include "data/Roster.h"
#include "economy/store/Store.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

void StoreInformationManager::OpenSelection() {
  if (!_selection) return;
  _selection->OpenSelection(this);
  UpdateInterface();
}

void StoreInformationManager::UpdateInterface() {
  if (!_selection || selectionObject.empty()) return;
  // The item list can be refilled with fewer entries between openings; a stale index falls back to
  // the first item.
  if (index < 0 || index >= static_cast<int>(selectionObject.size())) index = 0;
  _selection->UpdateInterface(selectionObject[static_cast<size_t>(index)]);
}

void StoreInformationManager::ChangeEvent(bool arg) {
  const int count = static_cast<int>(selectionObject.size());
  if (count == 0) return;
  // With three items, forward from 2 goes to 0 and back from 0 goes to 2.
  if (arg)
    index = index + 1 < count ? index + 1 : 0;
  else
    index = index > 0 ? index - 1 : count - 1;
  UpdateInterface();
}

void StoreInformationManager::SelectEvent() {
  if (index < 0 || index >= static_cast<int>(selectionObject.size())) return;
  if (selectionObject[static_cast<size_t>(index)].Id() != "1") return;
  const Character* form = _store ? _store->defaultCharacterSelected() : nullptr;
  if (!_feedback || !_selection || !form) return;
  _feedback->FeedbackAndClose(form->characterDescription.GetDescription(Hooks().LanguageIndex()),
                              MenuParam(_selection->animationParams, 0), nullptr, std::nullopt);
}

void StoreInformationManager::BackEvent() {
  if (_selection) _selection->Close(nullptr);
}
