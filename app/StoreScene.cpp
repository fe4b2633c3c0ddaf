#include "app/StoreScene.h"

#include "core/StaticComponents.h"
#include "data/Feedback.h"
#include "economy/AdvertisingManager.h"
#include "economy/EconomyTemplates.h"
#include "economy/ItemPurchaseInventory.h"
#include "economy/ItemStoreManager.h"
#include "economy/LojaComponents.h"
#include "economy/LojaHUD.h"
#include "economy/conversion/ChangeDiamondMenu.h"
#include "economy/conversion/ConversionScreens.h"
#include "economy/events/JokenPoManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

using namespace engine;

namespace {

// Layout, in reference pixels of the 800 × 600 screen the shared dialogs are made for.
constexpr Vector2 kReference{800, 600};
constexpr Vector2 kButton{240, 46};
constexpr float kButtonStep = 60;

Button* StoreButton(RectTransform* parent, const char* name, const std::string& caption, float y,
                    Action onClick) {
  Text* text = nullptr;
  Button* b = uibuild::CaptionButton(name, parent, kButton, {0, y}, &text);
  text->SetText(caption);
  text->fontSize = 18;
  b->onClick.AddPersistentListener([onClick = std::move(onClick)] {
    Hooks().PlayButtonSound();
    onClick();
  });
  return b;
}

}  // namespace

void BuildStoreScene(World& world) {
  uitemplates::Register(world);
  economytemplates::Register(world);
  StaticComponents* locator = StaticComponents::Instance();

  // Objects: the locator, the canvas and its backdrop, the money header.
  auto* loja = world.CreateObject("LojaComponents")->AddComponent<LojaComponents>();
  Canvas* canvas = world.CreateObject("StoreCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = kReference;
  canvas->matchWidthOrHeight = 1;
  RectTransform* root = EnsureRect(canvas->gameObject());
  uibuild::Stretch("Backdrop", root)->gameObject()->AddComponent<Image>()->color =
      Color{0.06f, 0.07f, 0.1f, 1};
  DinheiroManager* money = locator ? locator->dinheiroManager.Get() : nullptr;
  loja->lojaHUD = economytemplates::AddMoneyHeader(root, money);
  Text* title = uibuild::Label("Title", root, {400, 40}, {0, 170}, 26);
  title->SetText(Hooks().Localise("menuStore"));
  RectTransform* menu = uibuild::Rect("Menu", root, {260, 300}, {0, -20});

  // The dialogs over the menu, and the screens that use them.
  Transform* parent = root->transform();
  economytemplates::SceneDialogs dialogs = economytemplates::AddSceneDialogs(world, parent);
  GameObject* errorObject = world.templates().Instantiate(uitemplates::kErrorMenu, parent);
  auto* error = errorObject ? errorObject->GetComponent<ErrorMenu>() : nullptr;
  if (auto messages = world.resources().Load<Feedback>("Config/Messages"))
    if (error) error->feedback = *messages;
  Propaganda* propaganda = locator ? locator->propaganda.Get() : nullptr;
  auto adverts = economytemplates::AddAdvertScreens(world, parent, propaganda, dialogs);
  loja->_advertising = adverts.offers;
  economytemplates::ItemServices services;
  services.items = locator ? locator->itemManager.Get() : nullptr;
  services.money = money;
  services.propaganda = propaganda;
  services.offers = adverts.offers;
  services.error = error;
  auto items = economytemplates::AddItemScreens(world, parent, dialogs, services);
  loja->itemStore = items.store;
  loja->itemInventory = items.inventory;
  ChangeDiamondMenu* conversion =
      conversionscreens::Add(world, parent, dialogs.selection, adverts.offers, money);

  // The rock-paper-scissors event's developer keys.
  world.CreateObject("JokenPo")->AddComponent<JokenPoManager>();

  // The menu's buttons, top to bottom.
  Ref<ItemStoreManager> store(items.store);
  StoreButton(menu, "Items", Hooks().Localise("storeItems"), 2 * kButtonStep, [store] {
    if (store) store->OpenSelection();
  });
  Ref<ItemPurchaseInventory> inventory(items.inventory);
  StoreButton(menu, "Inventory", Hooks().Localise("storeInventory"), kButtonStep, [inventory] {
    if (inventory) inventory->Open();
  });
  Ref<AdvertisingManager> offers(adverts.offers);
  StoreButton(menu, "Videos", Hooks().Localise("menuVideos"), 0, [offers] {
    if (offers) offers->OpenSelection();
  });
  Ref<ChangeDiamondMenu> convert(conversion);
  StoreButton(menu, "Conversion", Hooks().Localise("storeConversion"), -kButtonStep, [convert] {
    if (convert) convert->Open();
  });
  World* w = &world;
  StoreButton(menu, "Back", Hooks().Localise("back"), -2 * kButtonStep,
              [w] { w->scenes().LoadScene("Game"); });
  // The backdrop behind everything, the menu behind the dialogs.
  menu->transform()->SetAsFirstSibling();
  for (Transform* c : root->transform()->children())
    if (c->gameObject()->name == "Backdrop") c->SetAsFirstSibling();
}
