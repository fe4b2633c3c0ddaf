#pragma once
// The store scene's technique, attribute upgrade and ability screens: the upgrade rows screen
// and the paged upgrade panel (with the older one-attribute panel) as templates registered
// under their resource paths, and the builder that puts all of them in a scene, wired to its
// shared dialogs and to the character on view, with the contents of "Config/TechniqueStore",
// "Config/UpgradeStore" and "Config/AbilityStore".

#include "economy/StoreFocus.h"
#include "engine/core/World.h"

class AbilityStoreSelection;
class AdvertisingWindow;
class AttributePlayer;
class DinheiroManager;
class ErrorMenu;
class Propaganda;
class StoreUpgrade;
class TechniqueStatic;
class TechniqueStoreMenu;
class UpgradeAttributesManager;
class UpgradeItemStart;
class UpgradeStoreController;

namespace economytemplates {

inline constexpr const char* kUpgradeRows = "UI/UpgradeRows";
inline constexpr const char* kStoreUpgradePanel = "UI/StoreUpgradePanel";

void RegisterUpgradeTemplates(engine::World& world);

struct SceneDialogs;

struct StoreExtraServices {
  TechniqueStatic* technique = nullptr;
  DinheiroManager* money = nullptr;
  Propaganda* propaganda = nullptr;
  UpgradeAttributesManager* upgrades = nullptr;
  UpgradeItemStart* upgradeStart = nullptr;
  ErrorMenu* error = nullptr;
  AdvertisingWindow* advertWindow = nullptr;
  StoreFocusSource focus;
  StorePlayer player;
  std::function<void(bool)> setDraggable;  // the store's character strip; none without one
};

struct StoreExtras {
  TechniqueStoreMenu* techniques = nullptr;
  UpgradeStoreController* upgradeRows = nullptr;
  StoreUpgrade* upgradePanel = nullptr;
  AttributePlayer* olderPanel = nullptr;
  AbilityStoreSelection* abilities = nullptr;
};

StoreExtras AddStoreExtras(engine::World& world, engine::Transform* parent,
                           const SceneDialogs& dialogs, const StoreExtraServices& services);

}  // namespace economytemplates
