/*
 * Drives one option button: its icon comes from the option's sprite path, and its click handler is
 * replaced whole each time, so a reused button answers for its current option alone.
 */
#include "characters/customise/CharacterConfigurationButton.h"

#include "characters/customise/CustomizationDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

void CharacterConfigurationButton::UpdateUI(const ICharacterConfigurationOption& data) {
  std::string path = data.Icon();
  // An option without an icon path clears the sprite, so a reused button does not keep the
  // previous option's icon.
  UpdateIcon(path.empty() ? nullptr : gameObject()->world().resources().Load<engine::Sprite>(path));
}

void CharacterConfigurationButton::UpdateIcon(std::shared_ptr<engine::Sprite> spr) {
  if (icon) icon->SetSprite(std::move(spr));
}

void CharacterConfigurationButton::ConfigureButtonEvent(
    const ICharacterConfigurationOption* data,
    std::function<void(const ICharacterConfigurationOption&)> onClickEvent) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  // data is captured as a bare pointer, so the option must outlive the handler; the manager's
  // handler holds the database for that.
  button->onClick.AddListener([data, onClickEvent] {
    if (data && onClickEvent) onClickEvent(*data);
  });
}

void CharacterConfigurationButton::Enable(bool arg) {
  started = arg;
  if (button) button->SetInteractable(arg);
}

void CharacterConfigurationButton::Reset() {
  if (button) button->onClick.RemoveAllListeners();
}
