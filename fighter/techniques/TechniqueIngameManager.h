#pragma once
// The match screen's two technique buttons: the use button shows the selected technique's
// icon, opaque when it is ready and faint (alpha 0.3) when not; the switch button cycles the
// list and is faint, showing the default icon, while the list has fewer than two techniques.
// Each button is interactable exactly when it is enabled.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine
struct BaseTechniqueProperty;

class TechniqueIngameUI : public engine::Component {
 public:
  engine::Ref<engine::Button> switchButton, useButton;
  engine::Ref<engine::Image> switchButtonImage, useButtonImage;
  std::shared_ptr<engine::Sprite> defaultIcon;

  void ConfigureSwitchButton(bool enable, bool readyToUse);
  void ConfigureUseButton(bool enable);
  // Shows the icon on the use button; no icon keeps the one shown.
  void OverrideIcon(std::shared_ptr<engine::Sprite> icon);
  void ConfigureUseButtonColor(bool readyToUse);
};

class TechniqueIngameManager : public engine::Component {
 public:
  engine::Ref<TechniqueIngameUI> _ui;

  void Configure(const std::vector<std::shared_ptr<BaseTechniqueProperty>>& techniqueList);
  void UpdateTechnique(const BaseTechniqueProperty& technique, bool readyToUse);
};
