/*
 * Draws upgrade records into the slots of a page. StoreUpgradeUI gives a slot the record at
 * startIndex plus the slot's position, or resets it when there is no such record; StoreUpgradeSlot
 * then sets the texts, sprites and button, skipping texts and a button that are not assigned.
 */
#include "economy/upgrades/StoreUpgradeUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

void StoreUpgradeSlot::Configure(const UpgradeData& data) {
  if (price_text)
    price_text->SetText(data.complete ? Hooks().Translate("finish") : std::to_string(data.Price));
  if (button) button->SetInteractable(!data.complete);
  if (name_text) name_text->SetText(Hooks().Translate(data.Property.name));
  SetSprite(icon_image.Get(), LoadSprite(data.Property.icon));
  SetSprite(indicator_image.Get(), LoadSprite(data.IndicatorIcon));
  SetSprite(diamond_image.Get(), LoadSprite(data.DiamondIcon));
}

void StoreUpgradeSlot::Reset(SpritePtr defaultIcon, SpritePtr defaultIndicatorIcon) {
  SetSprite(icon_image.Get(), std::move(defaultIcon));
  SetSprite(indicator_image.Get(), std::move(defaultIndicatorIcon));
  if (name_text) name_text->SetText(std::string());
  if (price_text) price_text->SetText(std::string());
  // An empty slot has nothing to sell, so its button must not stay enabled from an earlier page.
  if (button) button->SetInteractable(false);
}

void StoreUpgradeUI::Configure(const std::vector<UpgradeData>& data, int startIndex) {
  for (size_t i = 0; i < slotData.size(); ++i) {
    StoreUpgradeSlot* slot = slotData[i].Get();
    if (!slot) continue;
    // With startIndex 6, three slots and 8 records, the first two slots show records 6 and 7 and
    // the third is reset.
    const long at = static_cast<long>(startIndex) + static_cast<long>(i);
    if (at >= 0 && static_cast<size_t>(at) < data.size())
      slot->Configure(data[static_cast<size_t>(at)]);
    else
      slot->Reset(LoadSprite(defaultIcon), LoadSprite(defaultIndicatorIcon));
  }
}
