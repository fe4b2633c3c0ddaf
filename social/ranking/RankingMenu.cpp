/*
 * Runs the ranking flow as a chain of close callbacks. RankingMenu shows a notice; accepting it
 * closes that dialog, then hands the title and id to Ranking and opens the type list.
 * RankingSelection steps through the types, and choosing one asks Ranking for it and opens the
 * ranking screen once the dialog has closed. Both classes work on one Ranking, so Configure has to
 * come before CallRanking.
 */
#include "social/ranking/RankingMenu.h"

#include "data/Roster.h"
#include "engine/core/Log.h"
#include "social/ranking/Ranking.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

std::vector<SelectionObject> RankingTypes::SelectionObjects() const {
  std::vector<SelectionObject> out;
  for (const auto& t : types) {
    SelectionObject o;
    o.id = t.id;
    o.tittle = t.tittle;
    o.description = t.description;
    o.icon = LoadSprite(t.icon);
    out.push_back(std::move(o));
  }
  return out;
}

void RankingSelection::OpenSelection() {
  if (!_selection || selectionObject.empty()) {
    engine::log::Error("ranking: no ranking types to choose from");
    return;
  }
  // The index is kept between openings, so the dialog returns to the type last shown. If it no
  // longer fits the list, say index 4 with 3 entries, it starts again at 0.
  if (index < 0 || static_cast<size_t>(index) >= selectionObject.size()) index = 0;
  _selection->OpenSelection(this);
  UpdateInterface();
}

void RankingSelection::UpdateInterface() {
  if (!_selection || selectionObject.empty()) return;
  const SelectionObject& entry = selectionObject[static_cast<size_t>(index)];
  _selection->UpdateInterface(entry);
  _selection->SetMoneyInfo(nullptr);
  _selection->SetValue(nullptr);
  _selection->SetButtonText(Hooks().Translate("Show"));
}

void RankingSelection::ChangeEvent(bool right) {
  const int count = static_cast<int>(selectionObject.size());
  if (count == 0) return;
  index = StepIndex(index, right, count);
  UpdateInterface();
}

void RankingSelection::SelectEvent() {
  if (selectionObject.empty() || !_ranking) return;
  _ranking->CallRanking(selectionObject[static_cast<size_t>(index)].id);
  // The close callback captures this Ref instead of this, and tests it when it runs.
  engine::Ref<RankingMenu> menu = _menu;
  if (!_selection) return;
  _selection->Close([menu] {
    if (menu) menu->OpenRanking();
  });
}

void RankingSelection::BackEvent() {
  if (_selection) _selection->Close(nullptr);
}

void RankingMenu::OpenGlobal() {
  Notice("Global", "global");
}

void RankingMenu::OpenOnStore(const Character& character) {
  Notice(character.characterName, character.uniqueId);
}

void RankingMenu::Notice(const std::string& tittle, const std::string& uniqueId) {
  // Without a message dialog the notice is skipped and the type dialog opens at once.
  if (!_messageMenu) return OpenSelection(tittle, uniqueId);
  engine::Ref<RankingMenu> self(this);
  engine::Ref<MessageMenu> message = _messageMenu;
  _messageMenu->Configure(Hooks().Translate(kUpdateNotice),
                          MessageConfiguration(
                              [self, message, tittle, uniqueId] {
                                if (!message) return;
                                // The type dialog opens from the notice's close callback, so the
                                // two do not overlap. The texts are captured by value because the
                                // references passed to Notice may be gone by then.
                                message->Close([self, tittle, uniqueId] {
                                  if (self) self->OpenSelection(tittle, uniqueId);
                                });
                              },
                              [message] {
                                if (message) message->Close(nullptr);
                              }));
  _messageMenu->ConfigureButtonTittle(Hooks().Translate("OK"));
  _messageMenu->Open(nullptr);
}

void RankingMenu::OpenSelection(const std::string& config_tittle,
                                const std::string& config_uniqueId) {
  if (_ranking) _ranking->Configure(config_tittle, config_uniqueId);
  if (_selection) _selection->OpenSelection();
}

void RankingMenu::OpenRanking() {
  OpenScreen(0, nullptr);
}

void RankingMenu::Close() {
  engine::Ref<RankingSelection> selection = _selection;
  CloseScreen([selection] {
    if (selection) selection->OpenSelection();
  });
}
