/*
 * Fills the widgets of a purchase screen from values that the caller has already worked out. Each
 * widget reference is optional and checked on its own, so a screen without one of them still gets
 * the rest.
 */
#include "economy/items/BaseInventoryUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

void BaseInventoryUI::Configure(const std::string& description, SpritePtr icon) {
  if (engine::Image* image = _ui.Icon_image.Get()) {
    SetSprite(image, std::move(icon));
    image->color = engine::Color::White();
  }
  if (_ui.Description_text) _ui.Description_text->SetText(Hooks().Translate(description));
}

void BaseInventoryUI::ConfigureValue(int value) {
  if (_ui.Value_text) _ui.Value_text->SetText(std::to_string(value));
}

void BaseInventoryUI::ConfigurePurchaseButton(SpritePtr icon, const std::string& value) {
  if (engine::Image* image = _ui.Icon_purchase_image.Get()) {
    SetSprite(image, std::move(icon));
    // Needed after ResetPurchaseButton, which leaves this image at alpha 0; without it the new
    // price icon would stay invisible.
    image->color = engine::Color::White();
  }
  UpdatePurchaseText(value);
}

void BaseInventoryUI::ResetPurchaseButton() {
  if (engine::Image* image = _ui.Icon_purchase_image.Get()) {
    SetSprite(image, nullptr);
    // Alpha 0 hides the image itself, not only its sprite, until ConfigurePurchaseButton makes it
    // white again.
    image->color = engine::Color{1, 1, 1, 0};
  }
  UpdatePurchaseText("");
  ActivePurchaseButton(false);
}

void BaseInventoryUI::ActivePurchaseButton(bool interactable) {
  if (_ui.Purchase_button) _ui.Purchase_button->SetInteractable(interactable);
}

void BaseInventoryUI::UpdatePurchaseText(const std::string& value) {
  if (_ui.PurchaseButton_text) _ui.PurchaseButton_text->SetText(value);
}
