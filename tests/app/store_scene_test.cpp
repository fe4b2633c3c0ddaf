// The store scene as the client registers it: the money header and its texts let go with the
// scene, the item store's purchase paths (bought, short of money, mission, blocked, no such
// item), the item inventory's money, advert and mission entries, and the stock across a
// restart of the data store.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/StoreScene.h"
#include "characters/selection/CharacterBox.h"
#include "characters/selection/CharacterListControl.h"
#include "core/StaticComponents.h"
#include "economy/LojaComponents.h"
#include "economy/LojaHUD.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/items/BaseInventory.h"
#include "economy/items/BaseInventoryUI.h"
#include "economy/items/ItemManager.h"
#include "economy/items/ItemPurchaseInventory.h"
#include "economy/items/ItemStoreManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/store/Store.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Adverts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"

using namespace engine;

namespace {

class StoreSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world.Service<UiService>().instantAnimations = true;
    world.Service<Adverts>().SetWatchSeconds(1);
    RegisterGame(world);
    world.prefs().SetBool(kStoreGiftKey, true);  // balances start at 0
    ASSERT_TRUE(world.scenes().LoadImmediately(kStoreScene));
    Seconds(0.2f);
    loja = LojaComponents::Get();
    locator = StaticComponents::instance.Get();
    ASSERT_TRUE(loja && locator && loja->itemStore && loja->itemInventory);
    store = loja->itemStore.Get();
    items = locator->itemManager.Get();
  }
  void Seconds(float s) { world.Advance(s, 0.05f); }
  Dinheiro& Wallet(DinheiroType type) { return *locator->dinheiroManager->GetDinheiro(type); }
  bool Shown(const MenuCharacterUpgrade& screen) const {
    GameObject* root = screen.animationParams.canvasObject();
    return root && root->activeInHierarchy();
  }
  // The item store at the entry of that item.
  void Browse(int itemId) {
    store->OpenSelection();
    for (size_t i = 0; i < store->itemList.size() && store->itemList[store->index].id != itemId;
         ++i)
      store->ChangeEvent(true);
    ASSERT_EQ(store->itemList[store->index].id, itemId);
    Seconds(0.1f);
  }
  BaseInventoryUI& InventoryUI() { return *loja->itemInventory->_baseInventory->_ui.Get(); }

  World world;
  PreferenceStore& prefs = world.prefs();
  LojaComponents* loja = nullptr;
  StaticComponents* locator = nullptr;
  ItemStoreManager* store = nullptr;
  ItemManager* items = nullptr;
};

TEST_F(StoreSceneTest, TheHeaderShowsTheWalletsAndLetsGoOfItsTextsWithTheScene) {
  LojaHUD& hud = *loja->lojaHUD.Get();
  ASSERT_EQ(hud.diamanteText.size(), 5u);  // every kind but the advert price
  Wallet(DinheiroType::Azul).Adicionar(7, true);
  EXPECT_EQ(hud.diamanteText[2]->text(), "7");
  ASSERT_TRUE(world.scenes().LoadImmediately("Game"));
  Seconds(0.1f);
  EXPECT_FALSE(Wallet(DinheiroType::Azul).dinheiroText);
  Wallet(DinheiroType::Azul).Adicionar(1, true);  // writes nowhere
  EXPECT_EQ(Wallet(DinheiroType::Azul).GetMoneyQuantity(), 8);
}

// The sample entries: 1 at 30 yellow, 2 at 5 blue, 3 through a mission.
TEST_F(StoreSceneTest, TheItemStoreSellsAtThePriceAndRefusesWhatItCannotSell) {
  Wallet(DinheiroType::Amarelo).Adicionar(40, true);
  Browse(1);
  SelectionMenuUI& ui = *loja->itemStore->_selection->_ui.Get();
  EXPECT_EQ(ui.coinText->text(), "30");
  EXPECT_EQ(ui.valueText->text(), "0");
  EXPECT_TRUE(store->TryToBuyItem());
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 10);
  EXPECT_EQ(items->GetValue(1), 1);
  EXPECT_EQ(ui.valueText->text(), "1");

  // Short of money: the error dialog, whose "reward" button leads to the advert offers.
  EXPECT_FALSE(store->TryToBuyItem());
  Seconds(0.1f);
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 10);
  EXPECT_EQ(items->GetValue(1), 1);
  ErrorMenu& error = *store->_error.Get();
  EXPECT_TRUE(Shown(error));
  EXPECT_EQ(error._ui->errorText->text(), "Not enough money.");

  // A mission entry is not sold; its message's button brings the store back.
  Browse(3);
  EXPECT_FALSE(ui.coinText->gameObject()->activeSelf());
  EXPECT_FALSE(store->TryToBuyItem());
  Seconds(0.1f);
  MessageMenu& message = *store->_messageMenu.Get();
  ASSERT_TRUE(Shown(message));
  message._ui->confirmButton->Press();
  Seconds(0.1f);
  EXPECT_FALSE(Shown(message));
  EXPECT_TRUE(Shown(*store->_selection.Get()));

  // A blocked entry, or one that names no item, charges nothing and gives nothing.
  Wallet(DinheiroType::Amarelo).Adicionar(100, true);
  for (int id : {1, 99}) {
    ItemStoreObject& entry = store->itemList[0];
    entry.id = id;
    entry.itemStatus = id == 1 ? ItemStoreStatus::Blocked : ItemStoreStatus::Default;
    store->index = 0;
    EXPECT_FALSE(store->TryToBuyItem()) << id;
    EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 110) << id;
  }
  EXPECT_EQ(items->GetValue(1), 1);
  EXPECT_EQ(items->GetValue(99), 0);
}

// The sample inventory: 1 at the item store's price (30 yellow), 2 for a rewarded video, 3
// through a mission.
TEST_F(StoreSceneTest, TheInventoryBuysWithMoneyOrAnAdvertAndSendsTheShortToTheOffers) {
  ItemPurchaseInventory& inventory = *loja->itemInventory.Get();
  BaseInventory& screen = *inventory._baseInventory.Get();
  inventory.Open();
  Seconds(0.1f);
  ASSERT_TRUE(Shown(screen));
  BaseInventoryUI& ui = InventoryUI();
  EXPECT_EQ(ui._ui.PurchaseButton_text->text(), "30");
  EXPECT_TRUE(ui._ui.Purchase_button->interactable());
  Wallet(DinheiroType::Amarelo).Adicionar(35, true);
  screen.RequestPurchase();
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 5);
  EXPECT_EQ(ui._ui.Value_text->text(), "1");
  EXPECT_EQ(items->GetValue(1), 1);

  // The advert entry pays with a video watched to its end, and nothing when it is closed early.
  inventory.OnSelect(1);
  ASSERT_TRUE(ui._ui.Purchase_button->interactable());
  world.Service<Adverts>().SetOutcome(Adverts::Outcome::Skipped);
  screen.RequestPurchase();
  Seconds(1.5f);
  EXPECT_EQ(items->GetValue(2), 0);
  world.Service<Adverts>().SetOutcome(Adverts::Outcome::Watched);
  screen.RequestPurchase();
  Seconds(1.5f);
  EXPECT_EQ(items->GetValue(2), 1);
  EXPECT_EQ(ui._ui.Value_text->text(), "1");

  // The mission entry cannot be pressed.
  inventory.OnSelect(2);
  EXPECT_FALSE(ui._ui.Purchase_button->interactable());
  EXPECT_EQ(ui._ui.PurchaseButton_text->text(), screen.missionText);

  // Short of money: the screen closes and the advert offers open.
  inventory.OnSelect(0);
  screen.RequestPurchase();
  Seconds(0.2f);
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 5);
  EXPECT_FALSE(Shown(screen));
  EXPECT_TRUE(Shown(*loja->_advertising->_selection.Get()));
}

// The store page's buttons are all in reach: none covers another (the character's missions
// once hid its techniques and abilities).
TEST_F(StoreSceneTest, NoButtonOfThePageCoversAnother) {
  std::vector<std::pair<std::string, Rect>> page;
  for (Button* b : world.FindObjectsOfType<Button>())
    if (b->isActiveAndEnabled() && b->transform()->parent() &&
        b->transform()->parent()->gameObject()->GetComponent<Canvas>())
      page.emplace_back(b->gameObject()->name, b->GetComponent<RectTransform>()->screenRect());
  ASSERT_GE(page.size(), 12u);
  for (size_t i = 0; i < page.size(); ++i)
    for (size_t j = i + 1; j < page.size(); ++j) {
      const Rect &a = page[i].second, &b = page[j].second;
      EXPECT_FALSE(a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() &&
                   b.yMin() < a.yMax())
          << page[i].first << " covers " << page[j].first;
    }
}

// The strip at 800 x 600: its arrows step as the page's arrows do, a clicked portrait comes to
// the centre and the page shows it, and every name stays legible.
TEST_F(StoreSceneTest, TheStripStepsAsThePageDoesTakesClicksAndKeepsItsNamesLegible) {
  world.Service<UiService>().SetScreenSize({800, 600});
  Seconds(0.1f);
  Store& page = *loja->store.Get();
  CharacterListControl& strip = *page.characterControl.Get();
  auto press = [&](const char* button) {
    world.Find(button)->GetComponent<Button>()->Press();
    Seconds(1.5f);  // the slide's frames
  };
  const int start = page.characterSelectedIDMenu;
  const struct {
    const char* button;
    int step;
  } arrows[] = {{"Next", 1}, {"Previous", -1}, {"StripNext", 1}, {"StripBack", -1}};
  for (const auto& arrow : arrows) {
    SCOPED_TRACE(arrow.button);
    const int before = page.characterSelectedIDMenu;
    press(arrow.button);
    if (std::string(arrow.button).starts_with("Strip"))
      EXPECT_EQ(page.characterSelectedIDMenu, before + arrow.step);
    else
      EXPECT_EQ(page.characterSelectedIDMenu - before, arrow.step) << "the page's own arrows";
  }
  ASSERT_EQ(page.characterSelectedIDMenu, start);

  // A click on the portrait two to the right of the centre.
  ListBox<CharacterData>* centre = strip.GetCenteredBox();
  ASSERT_TRUE(centre);
  ListBox<CharacterData>* target = nullptr;
  for (auto& box : strip.listBoxes)
    if (box->Position().x > centre->Position().x &&
        (!target || box->Position().x > target->Position().x))
      target = box.Get();
  ASSERT_TRUE(target);
  const int wanted = target->GetContentID();
  const Vector2 at = target->GetComponent<RectTransform>()->screenRect().center();
  world.Service<UiService>().events().Feed({PointerInput::Kind::Down, 0, at, {}});
  world.Service<UiService>().events().Feed({PointerInput::Kind::Up, 0, at, {}});
  Seconds(1.5f);
  EXPECT_EQ(strip.GetCenteredContentID(), wanted);
  EXPECT_EQ(page.characterSelectedIDMenu, wanted);

  for (auto& box : strip.listBoxes) {
    Text* name = static_cast<CharacterBox*>(box.Get())->content_text.Get();
    EXPECT_GE(name->fontSize * name->rectTransform()->lossyScale().y, 9.f)
        << name->text() << " is too small to read";
  }
}

// An item has one price: the inventory sells it for what the item store asks, whatever price
// its own entry names; entries paid otherwise, or with no store entry, keep theirs.
TEST(ItemPrices, TheInventorySellsAtTheItemStoresPrice) {
  ItemStoreList list;
  ItemStoreObject potion;
  potion.id = 1;
  potion.shop = {30, DinheiroType::Amarelo};
  list.itemList = {potion};
  auto entry = [](int id, StoreObjectType unlock, int value, DinheiroType type) {
    BaseInventoryItem e;
    e.id = id;
    e.purchaseSettings.unlockType = unlock;
    e.purchaseSettings.value = value;
    e.purchaseSettings.moneyType = type;
    return e;
  };
  list.inventory = {entry(1, StoreObjectType::Diamonds, 25, DinheiroType::Vermelho),
                    entry(1, StoreObjectType::Diamonds, 0, DinheiroType::Amarelo),
                    entry(1, StoreObjectType::Advertising, 2, DinheiroType::Amarelo),
                    entry(7, StoreObjectType::Diamonds, 12, DinheiroType::Azul)};
  list.ApplyStorePrices();
  const std::pair<int, DinheiroType> expected[] = {{30, DinheiroType::Amarelo},
                                                   {30, DinheiroType::Amarelo},
                                                   {2, DinheiroType::Amarelo},
                                                   {12, DinheiroType::Azul}};
  for (size_t i = 0; i < list.inventory.size(); ++i) {
    EXPECT_EQ(list.inventory[i].purchaseSettings.Value(), expected[i].first) << i;
    EXPECT_EQ(list.inventory[i].purchaseSettings.Type(), expected[i].second) << i;
  }
}

TEST_F(StoreSceneTest, TheStockIsSavedAtEveryChangeAndAUseTakesItToNothing) {
  items->defaultValue = 2;
  ASSERT_TRUE(items->RegisterItem(1));
  ASSERT_TRUE(items->RegisterItem(3));
  EXPECT_FALSE(items->RegisterItem(99));
  const ItemProperty& first = *items->FindItem(1);
  items->defaultValue = 3;
  EXPECT_TRUE(items->UseItem(first));  // 2 − 3: used up, the record goes
  EXPECT_FALSE(items->UseItem(first));

  // What a restart reads: the saved stock, or an empty one for a damaged value.
  auto* fresh = world.CreateObject("Restarted")->AddComponent<ItemManager>();
  fresh->Load();
  ASSERT_EQ(fresh->Data().size(), 1u);
  EXPECT_EQ(fresh->GetValue(3), 2);
  prefs.SetString("ItemData", "[{\"id\":");
  auto* damaged = world.CreateObject("Damaged")->AddComponent<ItemManager>();
  damaged->Load();
  EXPECT_TRUE(damaged->Data().empty());
  EXPECT_NE(prefs.GetString("ItemData"), "[{\"id\":");
}

// A new player's first visit: the welcome gift is paid and the reward window says what it was.
TEST(StoreWelcomeGiftTest, TheFirstVisitShowsTheGiftInTheRewardWindow) {
  World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  world.Service<UiService>().instantAnimations = true;
  RegisterGame(world);
  ASSERT_TRUE(world.scenes().LoadImmediately(kStoreScene));
  world.Advance(0.2f, 0.05f);
  RewardWindow* window = world.FindObjectOfType<RewardWindow>(true);
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->IsOpen()) << "the gift was paid silently";
  EXPECT_EQ(window->_ui->description_text->text(), "150 Yellow coins");
  EXPECT_TRUE(window->_ui->icon_image->sprite());
  StaticComponents::instance = nullptr;
}

}  // namespace
