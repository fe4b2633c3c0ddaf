#pragma once
// The store scene's locator: what the store's screens reach one another through. The last
// one created is the instance; it reads as empty once its scene is gone.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AbilityStoreSelection;
class AdvertisingManager;
class ItemPurchaseInventory;
class ItemStoreManager;
class LojaHUD;
class MissionStore;
class OutfitUIPooling;
class Store;
class StoreAttributesUI;
class StoreMenuController;
class StoreUpgrade;
class TechniqueStoreMenu;
class UpgradeStoreController;

class LojaComponents : public engine::Component {
 public:
  static engine::Ref<LojaComponents> instance;

  engine::Ref<::OutfitUIPooling> OutfitUIPooling;  // the character page's outfit preview
  engine::Ref<AdvertisingManager> _advertising;
  engine::Ref<LojaHUD> lojaHUD;
  engine::Ref<Store> store;
  engine::Ref<StoreMenuController> menuController;
  engine::Ref<::MissionStore> MissionManager;  // the store's mission page
  engine::Ref<StoreAttributesUI> _attributesUI;
  engine::Ref<ItemStoreManager> itemStore;
  engine::Ref<ItemPurchaseInventory> itemInventory;
  engine::Ref<StoreUpgrade> _upgradeStore;
  engine::Ref<TechniqueStoreMenu> _techniqueSelection;
  engine::Ref<UpgradeStoreController> upgradeRows;
  engine::Ref<AbilityStoreSelection> abilityStore;

  static LojaComponents* Get() { return instance.Get(); }
  void Awake() override { instance = this; }
};
