/*
 * Builds the conversion on a single new object: it adds the components, links them to each other
 * and to the scene's services, then fills them from the configuration. The links are made before
 * the data is loaded, so the returned menu is wired even when loading fails.
 */
#include "economy/conversion/ConversionScreens.h"

#include "economy/adverts/AdvertisingManager.h"
#include "economy/conversion/ChangeDiamond.h"
#include "economy/conversion/ChangeDiamondManager.h"
#include "economy/conversion/ChangeDiamondMenu.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace conversionscreens {

ChangeDiamondMenu* Add(engine::World& world, engine::Transform* parent, SelectionMenu* selection,
                       AdvertisingManager* offers, DinheiroManager* money) {
  engine::GameObject* object = world.CreateObject("DiamondConversion", parent);
  auto* converter = object->AddComponent<DiamondConverter>();
  auto* manager = object->AddComponent<ChangeDiamondManager>();
  auto* screen = object->AddComponent<ChangeDiamond>();
  auto* menu = object->AddComponent<ChangeDiamondMenu>();
  converter->dinheiroManager = money;
  manager->_selection = selection;
  manager->_changeDiamond = screen;
  screen->_selection = selection;
  screen->_converter = converter;
  screen->_ads = offers;
  menu->_manager = manager;
  auto data = world.resources().Load<ConversionData>(kData);
  // Without data the option lists stay empty, and opening the entry menu then logs an error and
  // shows nothing.
  if (!data) {
    engine::log::Error("conversion: no rates; nothing can be converted");
    return menu;
  }
  converter->convertList = data->convertList;
  manager->options = data->menuOptions;
  for (const SelectionEntry& e : data->menuEntries)
    manager->selectionObject.push_back(e.ToObject());
  screen->options = data->conversionOptions;
  for (const SelectionEntry& e : data->conversionEntries)
    screen->selectionObject.push_back(e.ToObject());
  // This has to follow the copying of the rates and the converter link: it asks the converter for
  // each item's pair, and with an empty table it would drop every item.
  screen->DropUnconvertible();
  return menu;
}

}  // namespace conversionscreens
