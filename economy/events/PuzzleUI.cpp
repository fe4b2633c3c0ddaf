/*
 * Draws the puzzle event's texts and the board from the currency manager's present counts. Nothing
 * is cached, so Configure has to run again after pieces are gained or spent.
 */
#include "economy/events/PuzzleUI.h"

#include "data/Events.h"
#include "economy/events/PuzzleRow.h"
#include "economy/money/CurrencyManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

void PuzzleUI::ConfigureDescription(const EventProperty& event) {
  if (description_text) description_text->SetText(Hooks().Translate(event.Description()));
  if (tittle_text) tittle_text->SetText(Hooks().Translate(event.Tittle()));
}

void PuzzleUI::Configure() {
  for (const PuzzleUIProperty& piece : rowData) {
    CurrencyData* cell =
        currencyManager ? currencyManager->GetData(kPuzzleLayer, piece.Type) : nullptr;
    // An unknown piece is logged but still drawn, as one the player does not hold.
    if (!cell)
      engine::log::Error("puzzle: the piece " + CurrencyTypeName(piece.Type) +
                         " is not a configured currency");
    PuzzleRow* row = piece.Row.Get();
    if (!row) continue;
    const int count = cell ? cell->GetValue() : 0;
    // Holding 3 shows "3" with the on icon; holding none leaves the number blank and shows the off
    // icon.
    row->Configure(count > 0 ? std::optional<int>(count) : std::nullopt);
    row->ConfigureIcon(count > 0 ? piece.onIcon : piece.offIcon);
  }
}

void PuzzleUI::ConfigureRewardButton(Action action) {
  WireButton(reward_button.Get(), std::move(action));
}

void PuzzleUI::ConfigureRewardButton(bool interactable) {
  if (reward_button) reward_button->SetInteractable(interactable);
}
