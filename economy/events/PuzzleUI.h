#pragma once
// The puzzle screen's widgets: its title and description, the board of pieces (each a
// currency of the puzzle layer, shown with its count and "on" picture while held, blank and
// "off" otherwise) and the reward button.

#include <vector>

#include "data/Currency.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class CurrencyManager;
class PuzzleRow;
struct EventProperty;

namespace engine {
class Button;
class Text;
}  // namespace engine

// The layer every puzzle piece belongs to.
inline constexpr CurrencyType kPuzzleLayer = CurrencyType::Type6;

struct PuzzleUIProperty {
  CurrencyType Type = CurrencyType::Type1;  // the piece's type within the puzzle layer
  engine::Ref<PuzzleRow> Row;
  SpritePtr onIcon, offIcon;
};

class PuzzleUI : public engine::Component {
 public:
  engine::Ref<engine::Text> description_text, tittle_text;
  engine::Ref<engine::Button> reward_button;
  std::vector<PuzzleUIProperty> rowData;
  engine::Ref<CurrencyManager> currencyManager;

  void ConfigureDescription(const EventProperty& event);
  // Fills every piece from its currency's count; a piece the currencies lack shows as not held
  // (logged).
  void Configure();
  // Replaces the button's click actions with action; the button is usable only with one.
  void ConfigureRewardButton(Action action);
  void ConfigureRewardButton(bool interactable);
};
