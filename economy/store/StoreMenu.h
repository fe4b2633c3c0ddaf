#pragma once
// The row of upper buttons of the store scene (items, inventory, videos and the other store
// screens), switched on and off together.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class StoreMenu : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> aboveButtons;

  // Every upper button interactable exactly when arg.
  void ActiveAboveButtons(bool arg);
};
