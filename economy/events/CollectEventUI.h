#pragma once
// The collection-event screen's widgets: the event's title, description and icon, the count
// against the target (never shown above the target), the main button with its title, and the
// watch-advert button.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

struct BaseEventProperty;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CollectEventUI : public engine::Component {
 public:
  engine::Ref<engine::Text> _tittle, _description, _target;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _buttonTittle;
  engine::Ref<engine::GameObject> _rewardButton;

  void Configure(const BaseEventProperty& data, const std::string& description, SpritePtr icon);
  // "min(current, target)/target".
  void ConfigureTarget(int current, int target);
  void ResetTarget();
  void EnableButton(bool interactable);
  void ConfigureButton(const std::string& tittle);
  void EnableRewardButton(bool shown);
};
