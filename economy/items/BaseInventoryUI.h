#pragma once
// The widgets of a purchase screen: the selected entry's icon and description, how many the
// player owns, and the purchase button with its price icon and text.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class BaseInventoryUI : public engine::Component {
 public:
  struct UI {
    engine::Ref<engine::Image> Icon_image;
    engine::Ref<engine::Image> Icon_purchase_image;
    engine::Ref<engine::Text> Description_text;
    engine::Ref<engine::Text> Value_text;
    engine::Ref<engine::Text> PurchaseButton_text;
    engine::Ref<engine::Button> Purchase_button;
  } _ui;

  void Configure(const std::string& description, SpritePtr icon);
  void ConfigureValue(int value);
  // The price icon and text; the caller decides whether the button can be pressed.
  void ConfigurePurchaseButton(SpritePtr icon, const std::string& value);
  // No price and a button that cannot be pressed.
  void ResetPurchaseButton();
  void ActivePurchaseButton(bool interactable);
  void UpdatePurchaseText(const std::string& value);
};
