#pragma once
// The economy's screens as templates built in code and registered under their resource
// paths: the reward popup, the item inventory, the advert offers screen and the advert window,
// and the item store.
#include "engine/core/World.h"

class AdvertisingManager;
class AdvertisingWindow;
class DinheiroManager;
class ErrorMenu;
class FlexibleWindow;
class ItemManager;
class ItemPurchaseInventory;
class ItemStoreManager;
class LojaHUD;
class MessageMenu;
class MultipleSquareWindow;
class Propaganda;
class SelectionMenu;

namespace engine {
class RectTransform;
}

namespace economytemplates {

inline constexpr const char* kRewardWindow = "UI/RewardWindow";
inline constexpr const char* kItemInventory = "UI/ItemInventory";

// Registers every template of the economy in the world (again is harmless).
void Register(engine::World& world);

// The advert offers screen and the advert window of a scene, on one object under parent,
// wired to the scene's shared dialogs, with the offers and entries of "Config/Adverts".
struct AdvertScreens {
  AdvertisingManager* offers = nullptr;
  AdvertisingWindow* window = nullptr;
};
struct SceneDialogs {
  SelectionMenu* selection = nullptr;
  MessageMenu* message = nullptr;
  FlexibleWindow* flexible = nullptr;
  MultipleSquareWindow* iconGrid = nullptr;
};
// A fresh set of the shared dialogs under parent, in drawing order.
SceneDialogs AddSceneDialogs(engine::World& world, engine::Transform* parent);
AdvertScreens AddAdvertScreens(engine::World& world, engine::Transform* parent,
                               Propaganda* propaganda, const SceneDialogs& dialogs);

// The item store (on the shared selection screen) and the item inventory of a scene, with the
// entries of "Config/ItemStore", paying from the wallets into the stock.
struct ItemScreens {
  ItemStoreManager* store = nullptr;
  ItemPurchaseInventory* inventory = nullptr;
};
struct ItemServices {
  ItemManager* items = nullptr;
  DinheiroManager* money = nullptr;
  Propaganda* propaganda = nullptr;
  AdvertisingManager* offers = nullptr;
  ErrorMenu* error = nullptr;
};
ItemScreens AddItemScreens(engine::World& world, engine::Transform* parent,
                           const SceneDialogs& dialogs, const ItemServices& services);

}  // namespace economytemplates

namespace economytemplates {
// A money header across the top of parent: one slot per wallet (icon, name, total) for every
// money kind the player holds, the advert-price kind left out; the totals are attached.
LojaHUD* AddMoneyHeader(engine::RectTransform* parent, DinheiroManager* money);
}  // namespace economytemplates
