#pragma once
// One piece of the puzzle board: its picture and the number of it the player holds.

#include <optional>

#include "data/Currency.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PuzzleRow : public engine::Component {
 public:
  engine::Ref<engine::Image> icon_image;
  engine::Ref<engine::Text> value_text;
  ::CurrencyType currencyType = ::CurrencyType::Type1;  // the board reads its own entry's type

  ::CurrencyType CurrencyType() const { return currencyType; }
  // The count in decimal; no count empties the text.
  void Configure(std::optional<int> count);
  void ConfigureIcon(SpritePtr sprite);
};
