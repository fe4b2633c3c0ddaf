#pragma once
// The slots of one page of the store's upgrade panel, and one slot: the property's name, icon
// and level indicator, the price of its next level with the money icon ("finish" and a
// disabled button once complete). A slot past the last property is reset to the defaults.

#include <string>
#include <vector>

#include "data/Upgrades.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One property of the panel for the form shown.
class UpgradeData {
 public:
  std::string uniqueId;
  int Upgrade = 0;
  UpgradeProperty Property;
  bool complete = false;
  std::string IndicatorIcon;  // sprite paths
  std::string DiamondIcon;
  int Price = 0;

  UpgradeData() = default;
  UpgradeData(int upgrade, std::string id, UpgradeProperty property)
      : uniqueId(std::move(id)), Upgrade(upgrade), Property(std::move(property)) {}
  void Configure(std::string indicatorIcon, std::string diamondIcon, int price) {
    IndicatorIcon = std::move(indicatorIcon);
    DiamondIcon = std::move(diamondIcon);
    Price = price;
  }
};

class StoreUpgradeSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> name_text, price_text;
  engine::Ref<engine::Image> icon_image, indicator_image, diamond_image;
  engine::Ref<engine::Button> button;

  void Configure(const UpgradeData& data);
  void Reset(SpritePtr defaultIcon, SpritePtr defaultIndicatorIcon);
};

class StoreUpgradeUI : public engine::Component {
 public:
  std::vector<engine::Ref<StoreUpgradeSlot>> slotData;
  std::string defaultIcon, defaultIndicatorIcon;  // sprite paths of an empty slot

  void Configure(const std::vector<UpgradeData>& data, int startIndex);
  const std::vector<engine::Ref<StoreUpgradeSlot>>& SlotData() const { return slotData; }
};
