#pragma once
// The option buttons of the avatar menu.

#include <functional>
#include <memory>
#include <vector>

#include "characters/customise/CharacterConfigurationButton.h"
#include "characters/customise/CustomizationDatabase.h"
#include "engine/core/Component.h"

class CharacterConfigurationUI : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> defaultIcon;  // of a button in no use
  std::vector<engine::Ref<CharacterConfigurationButton>> buttonList;

  // Button i shows option i and calls onClickEvent with it; buttons past the options are
  // emptied; options past the buttons are not shown.
  void ConfigureUIButtons(const std::vector<const ICharacterConfigurationOption*>& data,
                          std::function<void(const ICharacterConfigurationOption&)> onClickEvent);
};
