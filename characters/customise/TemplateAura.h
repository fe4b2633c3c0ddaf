#pragma once
// One row of the aura list: the aura's name and icon, and a button that says "select" for an
// unlocked aura, or shows its price (adverts watched "/" price for the advert kind) beside the
// icon of its money kind. The equipped aura's row is tinted blue.

#include <functional>
#include <memory>
#include <vector>

#include "characters/Inventory.h"
#include "characters/customise/AuraKeys.h"
#include "characters/customise/BottomFollowingList.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

class TemplateAura : public PooledScrollRectElement<EquipmentObject> {
 public:
  engine::Ref<engine::Text> name_text;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> background_image, icon_image, button_currency_image;
  engine::Ref<engine::Text> button_currency_text;
  std::shared_ptr<engine::Sprite> unlockedIcon, lockedIcon;
  EquipmentObject data;
  Click onClickEvent;
  int placement = 0;
  bool colorChanged = false;
  std::shared_ptr<const AuraKeys> keys;  // the list's, where the advert count is read

  void Setup(int nPlacement, const std::vector<EquipmentObject>& allData) override;
  void SetupEvents(Click nOnClickEvent) override { onClickEvent = std::move(nOnClickEvent); }
  void OnClick();
};

// The recycling list of aura rows.
class TemplateAuraManager : public BottomFollowingList<EquipmentObject, TemplateAura> {
 public:
  std::shared_ptr<const AuraKeys> keys;
  // The developer key Space sets the list up again (only with the developer setting).
  void Update() override;
};
