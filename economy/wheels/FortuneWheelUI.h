#pragma once
// The wheel's buttons and its slot captions. Buttons are only switched on and off here: what
// they run is wired by the wheel's manager.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

struct FortuneWheelItem;

// One slot's picture and caption.
class FortuneWheelUIOBject : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> description;

  void Configure(const std::string& name, SpritePtr icon);
};

class FortuneWheelUI : public engine::Component {
 public:
  engine::Ref<engine::Button> spinButton;
  std::vector<engine::Ref<engine::Button>> wheelButtons;
  std::vector<engine::Ref<FortuneWheelUIOBject>> uiObjectList;  // one per slot, in slot order

  // Every wheel button interactable or not.
  void ConfigureButtons(bool enable);
  void EnableSpinButton(bool enable);
  // Slot i shows item i's icon and name; a shorter list fills its own slots only.
  void Configure(const std::vector<FortuneWheelItem>& items);
};
