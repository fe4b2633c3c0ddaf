#pragma once
// The beast button of the in-match screen: usable or not (alpha 0.75 or 0.3), and its picture
// telling whether the fighter is in the beast form (sprite 0) or not (sprite 1). Its own
// action does nothing.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

class IngameHud : public engine::Component {
 public:
  bool isBeast = false;
  engine::Ref<engine::Button> buttonBeast;
  engine::Ref<engine::Image> buttonBeastImg;
  std::array<std::shared_ptr<engine::Sprite>, 2> buttonBeastSpr;

  void UpdateButtonBeast(bool active, bool beast);
  void ActiveButtonBeast(bool active);
  void UseButtonBeast() {}
};
