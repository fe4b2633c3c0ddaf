#pragma once
// One option button of the avatar menu: its icon and one click handler at a time.

#include <functional>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class ICharacterConfigurationOption;

class CharacterConfigurationButton : public engine::Component {
 public:
  bool started = false;  // in use
  engine::Ref<engine::GameObject> obj;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Button> button;

  bool Started() const { return started; }
  void UpdateUI(const ICharacterConfigurationOption& data);
  void UpdateIcon(std::shared_ptr<engine::Sprite> spr);
  // The button's handlers give way to one that calls onClickEvent with data.
  void ConfigureButtonEvent(const ICharacterConfigurationOption* data,
                            std::function<void(const ICharacterConfigurationOption&)> onClickEvent);
  // In use and interactable, or neither.
  void Enable(bool arg);
  void Reset();
};
