/*
 * Builds the economy's screens in code and wires their components together by hand. Register makes
 * the reward popup and the item inventory available by path, which has to happen before
 * AddItemScreens instantiates the inventory. A scene first makes its shared dialogs, then passes
 * them to the advert and item functions; the advert offers component also serves the item store as
 * one of its services. Configuration that fails to load leaves the components in place with their
 * default lists.
 */
#include "economy/EconomyTemplates.h"

#include <type_traits>

#include "economy/LojaHUD.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/adverts/AdvertisingWindow.h"
#include "economy/adverts/Propaganda.h"
#include "economy/items/BaseInventory.h"
#include "economy/items/BaseInventoryUI.h"
#include "economy/items/ItemManager.h"
#include "economy/items/ItemPurchaseInventory.h"
#include "economy/items/ItemStoreManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

using namespace engine;

namespace economytemplates {

namespace {

// The reward popup: a small panel with the reward's icon above its text.
GameObject* BuildRewardWindow(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("RewardWindow", {300, 180});
  auto* animation = uibuild::AddScreen<MenuCharacterUpgrade>(s);
  auto* ui = s.object->AddComponent<RewardWindowUI>();
  auto* window = s.object->AddComponent<RewardWindow>();
  // The window works through its view and its animation, so both are handed over here, along with
  // the scaffold's animation parameters.
  window->_ui = ui;
  window->_animation = animation;
  window->animationParam = s.params;
  ui->icon_image = uibuild::Picture("Icon", s.panel, {72, 72}, {0, 30});
  ui->description_text = uibuild::Label("Description", s.panel, {280, 50}, {0, -50}, 18);
  return s.object;
}

// The item inventory: the entries' slots on the left; the chosen one's icon, description,
// owned count and purchase button on the right, the close button under them.
GameObject* BuildItemInventory(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("ItemInventory", {600, 400});
  auto* inventory = uibuild::AddScreen<BaseInventory>(s);
  auto* ui = s.object->AddComponent<BaseInventoryUI>();
  // The inventory component is the hub: it holds the detail view, the slot list and the purchase
  // handler, which all sit on this same object. The wallets and adverts are not known yet;
  // AddItemScreens sets them after instantiating.
  inventory->_ui = ui;
  auto* view = s.object->AddComponent<BaseAssortmentUI>();
  auto* assortment = s.object->AddComponent<BaseAssortment>();
  assortment->_ui = view;
  inventory->_assortment = assortment;
  inventory->_purchaseHandler = s.object->AddComponent<StorePurchaseHandler>();

  uibuild::Label("Tittle", s.panel, {560, 30}, {0, 175}, 20)
      ->SetText(Hooks().Localise("storeInventory"));
  ScrollRect* scroll = uibuild::ScrollView("Slots", s.panel, {290, 310}, true, 4);
  scroll->GetComponent<RectTransform>()->SetAnchoredPosition({-140, -15});
  // Slots are parented to the scroll view's content rather than to the view itself, so that they
  // move when the list is scrolled.
  view->parent = uibuild::ContentOf(scroll)->gameObject();
  view->scrollElement = uitemplates::kAssortmentSlot;
  view->EnableButton = true;

  constexpr float kRight = 150;
  ui->_ui.Icon_image = uibuild::Picture("Icon", s.panel, {80, 80}, {kRight, 100});
  ui->_ui.Description_text = uibuild::Label("Description", s.panel, {260, 60}, {kRight, 20}, 16);
  // This is only the fixed caption; the number beside it is a separate label, so the count can
  // change without touching the translated text.
  Text* owned = uibuild::Label("Owned", s.panel, {120, 24}, {kRight - 40, -25}, 16);
  owned->SetText(Hooks().Translate("Owned:"));
  ui->_ui.Value_text = uibuild::Label("Value", s.panel, {60, 24}, {kRight + 50, -25}, 16);
  // One local serves both buttons. The purchase caption is stored in the view before the close
  // button overwrites the pointer.
  Text* caption = nullptr;
  Button* buy = uibuild::CaptionButton("Purchase", s.panel, {180, 44}, {kRight, -80}, &caption);
  ui->_ui.Purchase_button = buy;
  ui->_ui.PurchaseButton_text = caption;
  caption->fontSize = 16;
  // Shifted 14 to the right to leave room for the price icon at -64 on the same button.
  caption->rectTransform()->SetAnchoredPosition({14, 0});
  ui->_ui.Icon_purchase_image =
      uibuild::Picture("PriceIcon", buy->GetComponent<RectTransform>(), {28, 28}, {-64, 0});
  // The icon lies on top of the button, so it must not catch the pointer itself.
  ui->_ui.Icon_purchase_image->raycastTarget = false;
  // The listeners hold a Ref and test it at the click, so a click after the inventory is gone does
  // nothing.
  Ref<BaseInventory> self(inventory);
  buy->onClick.AddPersistentListener([self] {
    if (self) self->RequestPurchase();
  });
  Button* close = uibuild::CaptionButton("Close", s.panel, {140, 40}, {kRight, -160}, &caption);
  caption->SetText(Hooks().Localise("back"));
  close->onClick.AddPersistentListener([self] {
    if (self) self->Close();
  });
  return s.object;
}

}  // namespace

void Register(World& world) {
  world.templates().Register(kRewardWindow, BuildRewardWindow);
  world.templates().Register(kItemInventory, BuildItemInventory);
}

ItemScreens AddItemScreens(World& world, Transform* parent, const SceneDialogs& dialogs,
                           const ItemServices& services) {
  ItemScreens screens;
  std::shared_ptr<ItemStoreList> data;
  if (auto loaded = world.resources().Load<ItemStoreList>("Config/ItemStore")) {
    // Prices are applied to a copy of the loaded record, and before its lists are handed to the
    // store and the inventory below, so that both receive the adjusted entries.
    data = std::make_shared<ItemStoreList>(*loaded);
    data->ApplyStorePrices();
  }
  GameObject* object = world.CreateObject("ItemStore", parent);
  // The item store gets no screen of its own: it shows its entries through the shared selection
  // dialog. Without loaded data it still exists, with its default lists.
  ItemStoreManager* store = screens.store = object->AddComponent<ItemStoreManager>();
  store->_selection = dialogs.selection;
  store->_messageMenu = dialogs.message;
  store->_ads = services.offers;
  store->_error = services.error;
  store->itemManager = services.items;
  store->dinheiroManager = services.money;
  if (data) {
    store->itemList = data->itemList;
    store->options = data->options;
    store->feedbackObject = data->feedbackObject;
  }

  GameObject* screen = world.templates().Instantiate(kItemInventory, parent);
  // If the template cannot be instantiated, base is null and the purchase inventory below is still
  // created, holding that null.
  auto* base = screen ? screen->GetComponent<BaseInventory>() : nullptr;
  if (base) {
    base->dinheiroManager = services.money;
    base->propaganda = services.propaganda;
    // The purchase handler keeps its own wallet pointer, so it needs the same manager as the
    // inventory.
    if (auto* handler = base->_purchaseHandler.Get()) handler->dinheiroManager = services.money;
  }
  ItemPurchaseInventory* inventory = screens.inventory =
      object->AddComponent<ItemPurchaseInventory>();
  // This component sits on the store's object, apart from the instantiated screen, and reaches
  // that screen through base.
  inventory->_baseInventory = base;
  inventory->itemManager = services.items;
  inventory->_advertising = services.offers;
  if (data) inventory->data = data->inventory;
  return screens;
}

SceneDialogs AddSceneDialogs(World& world, Transform* parent) {
  auto make = [&](const char* path) { return world.templates().Instantiate(path, parent); };
  // The second argument serves only to name the component type: the still null field is passed,
  // its pointer type is stripped and its value is never used. A dialog that could not be made
  // gives null.
  auto component = [](GameObject* object, auto* type) {
    return object ? object->GetComponent<std::remove_pointer_t<decltype(type)>>() : nullptr;
  };
  SceneDialogs dialogs;
  // The order of these calls sets the drawing order, so the message dialog comes above the
  // selection menu.
  dialogs.selection = component(make(uitemplates::kSelectionMenu), dialogs.selection);
  dialogs.message = component(make(uitemplates::kMessageMenu), dialogs.message);
  dialogs.flexible = component(make(uitemplates::kFlexibleWindow), dialogs.flexible);
  dialogs.iconGrid = component(make(uitemplates::kMultipleSquareWindow), dialogs.iconGrid);
  return dialogs;
}

AdvertScreens AddAdvertScreens(World& world, Transform* parent, Propaganda* propaganda,
                               const SceneDialogs& dialogs) {
  GameObject* object = world.CreateObject("Adverts", parent);
  AdvertScreens screens;
  screens.offers = object->AddComponent<AdvertisingManager>();
  screens.offers->_selection = dialogs.selection;
  screens.offers->_message = dialogs.message;
  screens.offers->propaganda = propaganda;
  screens.window = object->AddComponent<AdvertisingWindow>();
  screens.window->propaganda = propaganda;
  screens.window->flexibleWindow = dialogs.flexible;
  screens.window->squareWindow = dialogs.iconGrid;
  // The same path is read as two record types, one for the offers and one for the window's
  // entries; either can be absent without affecting the other.
  if (auto offers = world.resources().Load<AdvertisingOffers>("Config/Adverts")) {
    screens.offers->rewardDescription = offers->rewardDescription;
    screens.offers->rewardList = offers->rewardList;
    screens.offers->options = offers->options;
  }
  if (auto entries = world.resources().Load<AdvertisingWindowData>("Config/Adverts"))
    screens.window->advertsingData = entries->advertsingData;
  return screens;
}

}  // namespace economytemplates

namespace economytemplates {

LojaHUD* AddMoneyHeader(RectTransform* parent, DinheiroManager* money) {
  constexpr float kHeight = 50, kSlotWidth = 170;
  // Anchored to both top corners, the header takes its width from the parent, and -20 makes it
  // that much narrower: 780 under a parent 800 wide. The pivot at the top centre splits the gap
  // evenly and lets -8 set the distance from the top edge.
  RectTransform* header = uibuild::Rect("MoneyHeader", parent, {-20, kHeight});
  header->SetAnchors({0, 1}, {1, 1});
  header->SetPivot({0.5f, 1});
  header->SetAnchoredPosition({0, -8});
  header->gameObject()->AddComponent<Image>()->color = Color{0.12f, 0.14f, 0.2f, 1};
  auto* hud = header->gameObject()->AddComponent<LojaHUD>();
  hud->dinheiroManager = money;
  // Without wallets the caller still gets a header, only without slots.
  if (!money) return hud;
  // The totals follow the wallets' order; the advert-price kind, the last one, is no money of
  // the player's, so the header ends before it.
  std::vector<Dinheiro*> shown;
  for (Dinheiro& wallet : money->dinheiroList) {
    // Stopping here, rather than skipping one wallet, makes the shown wallets an unbroken start of
    // the list, so diamanteText[i] belongs to dinheiroList[i].
    if (wallet.dinheiroType == DinheiroType::Advertsing) break;
    shown.push_back(&wallet);
  }
  const float count = static_cast<float>(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    // Centres the row whatever the count: three wallets stand at -170, 0 and 170, two at -85 and
    // 85.
    const float x = kSlotWidth * (static_cast<float>(i) - (count - 1) / 2.f);
    RectTransform* slot = uibuild::Rect("Wallet", header, {kSlotWidth, 44}, {x, 0});
    SetSprite(uibuild::Picture("Icon", slot, {34, 34}, {-62, 0}),
              LoadSprite(shown[i]->dinheiroDiamondIcon));
    Text* name = uibuild::Label("Name", slot, {120, 20}, {20, 10}, 13);
    name->SetText(Hooks().Translate(shown[i]->dinheiroName));
    // The name is shown literally, with no markup in it interpreted.
    name->richText = false;
    hud->diamanteText.push_back(uibuild::Label("Total", slot, {120, 24}, {20, -10}, 18));
  }
  // Comes last because the labels have to be in diamanteText before the totals can be written to
  // them.
  hud->UpdateGUI();
  return hud;
}

}  // namespace economytemplates
