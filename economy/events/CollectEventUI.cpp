/*
 * Writes the values it is handed into the collection-event screen's widgets and keeps no copy of
 * them, so the caller has to call again whenever the count or the button's state changes. Text and
 * button references that are unset are skipped.
 */
#include "economy/events/CollectEventUI.h"

#include <algorithm>

#include "data/Events.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

void CollectEventUI::Configure(const BaseEventProperty& data, const std::string& description,
                               SpritePtr icon) {
  if (_tittle) _tittle->SetText(Hooks().Translate(data.Name()));
  if (_description) _description->SetText(description);
  SetSprite(_icon.Get(), std::move(icon));
}

void CollectEventUI::ConfigureTarget(int current, int target) {
  // A count of 12 against a target of 10 reads "10/10".
  if (_target)
    _target->SetText(std::to_string(std::min(current, target)) + "/" + std::to_string(target));
}

void CollectEventUI::ResetTarget() {
  if (_target) _target->SetText("");
}

void CollectEventUI::EnableButton(bool interactable) {
  if (_button) _button->SetInteractable(interactable);
}

void CollectEventUI::ConfigureButton(const std::string& tittle) {
  if (_buttonTittle) _buttonTittle->SetText(Hooks().Translate(tittle));
}

void CollectEventUI::EnableRewardButton(bool shown) {
  SetShown(_rewardButton.Get(), shown);
}
