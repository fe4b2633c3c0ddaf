/*
 * Fills the wheel's slots with prize names and icons and switches its buttons, skipping references
 * that are not set.
 */
#include "economy/wheels/FortuneWheelUI.h"

#include <algorithm>
#include <utility>

#include "data/FortuneWheel.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

void FortuneWheelUIOBject::Configure(const std::string& name, SpritePtr icon) {
  if (image) image->SetSprite(std::move(icon));
  if (description) description->SetText(Hooks().Translate(name));
}

void FortuneWheelUI::ConfigureButtons(bool enable) {
  for (auto& button : wheelButtons)
    if (button) button->SetInteractable(enable);
}

// When wheelButtons also holds the spin button, as on the menu wheel, call this after
// ConfigureButtons, which would otherwise overwrite it.
void FortuneWheelUI::EnableSpinButton(bool enable) {
  if (spinButton) spinButton->SetInteractable(enable);
}

void FortuneWheelUI::Configure(const std::vector<FortuneWheelItem>& items) {
  if (items.size() < uiObjectList.size())
    engine::log::Warning(engine::log::Cat("fortune wheel: ", items.size(), " prizes for ",
                                          uiObjectList.size(), " slots"));
  // Slots past the last item keep what they showed: 5 prizes for 8 slots fill 0 to 4 and leave 5
  // to 7.
  const size_t count = std::min(items.size(), uiObjectList.size());
  for (size_t i = 0; i < count; ++i) {
    if (!uiObjectList[i]) continue;
    const auto& reward = items[i].reward;
    uiObjectList[i]->Configure(reward ? reward->Description() : std::string(),
                               reward ? LoadSprite(reward->ResourcePatch()) : nullptr);
  }
}
