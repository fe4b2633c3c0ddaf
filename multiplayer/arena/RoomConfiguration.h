#pragma once
// The transparency of the arena's on-screen buttons: the saved "buttonAlpha" of the options
// (a damaged value reads as the default), applied to every button image when the arena starts;
// without a saved value the buttons keep their look and the alpha stays 0.8.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class RoomConfiguration : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> button_image;
  float buttonAlpha = 0.8f;

  float ButtonAlpha() const { return buttonAlpha; }
  void Start() override;
};
