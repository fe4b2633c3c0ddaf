#pragma once
// Placing the diamond conversion in a scene: the converter, the entry menu and the conversion
// screen on one object under parent, on the scene's selection screen, handing over to its
// advert offers, with the rates, options and texts of "Config/DiamondConversion".

#include <vector>

#include "economy/conversion/DiamondConverter.h"
#include "engine/core/World.h"
#include "ui/SelectionMenu.h"

class AdvertisingManager;
class ChangeDiamondMenu;
class DinheiroManager;

namespace conversionscreens {

inline constexpr const char* kData = "Config/DiamondConversion";

struct ConversionData {
  std::vector<DiamondConvertProperty> convertList;
  TittleOptions menuOptions;
  std::vector<SelectionEntry> menuEntries;
  TittleOptions conversionOptions;
  std::vector<SelectionEntry> conversionEntries;
  template <class V>
  void Fields(V& v) {
    v("convertList", convertList);
    v("menuOptions", menuOptions);
    v("menuEntries", menuEntries);
    v("conversionOptions", conversionOptions);
    v("conversionEntries", conversionEntries);
  }
};

ChangeDiamondMenu* Add(engine::World& world, engine::Transform* parent, SelectionMenu* selection,
                       AdvertisingManager* offers, DinheiroManager* money);

}  // namespace conversionscreens
