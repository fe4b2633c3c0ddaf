// The store scene's character screens as the client registers them, on the character the
// store shows first (Kael, form 0, owned): the technique store's three ways of unlocking, the
// attribute upgrade rows with their price, level gate and maximum, the paged upgrade panel and the
// older one-attribute panel, and the ability store's categories, purchase and equipping.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/StoreScene.h"
#include "core/StaticComponents.h"
#include "economy/LojaComponents.h"
#include "economy/abilities/AbilityStoreManager.h"
#include "economy/abilities/AbilityStoreSelection.h"
#include "economy/abilities/AbilityStoreShop.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/adverts/AdvertisingWindow.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "economy/store/Store.h"
#include "economy/store/StoreAttributesUI.h"
#include "economy/techniques/TechniqueSelection.h"
#include "economy/techniques/TechniqueStoreMenu.h"
#include "economy/upgrades/AttributePlayer.h"
#include "economy/upgrades/StoreUpgrade.h"
#include "economy/upgrades/UpgradeAttributeButton.h"
#include "economy/upgrades/UpgradeAttributeButtonManager.h"
#include "economy/upgrades/UpgradeItemUI.h"
#include "economy/upgrades/UpgradeStoreController.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Adverts.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "social/Experience.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"

using namespace engine;

namespace {

class StoreUpgradesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world.Service<UiService>().instantAnimations = true;
    world.Service<Adverts>().SetWatchSeconds(1);
    RegisterGame(world);
    ASSERT_TRUE(world.scenes().LoadImmediately(kStoreScene));
    Seconds(0.2f);
    loja = LojaComponents::Get();
    locator = StaticComponents::instance.Get();
    ASSERT_TRUE(loja && locator && loja->_techniqueSelection && loja->upgradeRows &&
                loja->_upgradeStore && loja->abilityStore);
  }
  void Seconds(float s) { world.Advance(s, 0.05f); }
  Dinheiro& Wallet(DinheiroType type) { return *locator->dinheiroManager->GetDinheiro(type); }
  void Give(DinheiroType type, int amount) {
    Dinheiro& w = Wallet(type);
    w.Pagar(w.GetMoneyQuantity(), true);
    w.Adicionar(amount, true);
  }
  bool Shown(const MenuCharacterUpgrade& screen) const {
    GameObject* root = screen.animationParams.canvasObject();
    return root && root->activeInHierarchy();
  }
  SelectionMenu& Selection() { return *loja->_techniqueSelection->_selection->_selection.Get(); }
  std::string Confirm() { return Selection()._ui->confirmButtonText->text(); }
  bool ConfirmUsable() { return Selection()._ui->confirmButton->interactable(); }
  void SetExperienceLevel(int level) {
    locator->experienceComponents->expericeManager->level = level;
  }

  World world;
  PreferenceStore& prefs = world.prefs();
  LojaComponents* loja = nullptr;
  StaticComponents* locator = nullptr;
};

// Kael's sample techniques: 1 at 100 blue, 2 after two rewarded videos.
TEST_F(StoreUpgradesTest, TechniquesAreBoughtEarnedByVideosAndSavedForTheCharacter) {
  TechniqueSelection& store = *loja->_techniqueSelection->_selection.Get();
  loja->_techniqueSelection->OpenMenu();
  Seconds(0.1f);
  ASSERT_TRUE(Shown(Selection()));
  EXPECT_EQ(Confirm(), "Buy");
  EXPECT_EQ(Selection()._ui->coinText->text(), "100");

  // Short of the price: nothing happens; a privileged player still needs the price.
  Give(DinheiroType::Azul, 99);
  locator->socialManager->userP = 45;
  EXPECT_FALSE(store.BuyTechniqueWithDiamond());
  EXPECT_FALSE(prefs.HasKey("Technique00"));
  // Exactly the price: bought, the wallet empty, the screen closed, an array of one object.
  locator->socialManager->userP = 0;
  Give(DinheiroType::Azul, 100);
  store.SelectEvent();
  Seconds(0.1f);
  EXPECT_EQ(Wallet(DinheiroType::Azul).GetMoneyQuantity(), 0);
  EXPECT_FALSE(Shown(Selection()));
  EXPECT_EQ(prefs.GetString("Technique00"), R"([{"id":1}])");
  loja->_techniqueSelection->OpenMenu();
  EXPECT_EQ(Confirm(), "Unlocked");
  EXPECT_FALSE(ConfirmUsable());

  // The advert technique counts its videos, also one that ends after browsing on.
  store.ChangeEvent(true);
  EXPECT_EQ(Confirm(), "<sprite=0> 0/2");
  store.SelectEvent();
  store.ChangeEvent(true);  // back on technique 1 while the video plays
  Seconds(1.5f);
  EXPECT_EQ(prefs.GetInt(TechniqueSelection::FragmentKey(2, "00")), 1);
  store.ChangeEvent(true);
  EXPECT_EQ(Confirm(), "<sprite=0> 1/2");
  store.SelectEvent();
  Seconds(1.5f);
  EXPECT_EQ(Confirm(), "Get Reward!");
  store.SelectEvent();
  EXPECT_EQ(prefs.GetString("Technique00"), R"([{"id":1},{"id":2}])");
  EXPECT_EQ(prefs.GetInt(TechniqueSelection::FragmentKey(2, "00")), 2);
}

// With Kael's second form owned the store shows it, yet what it sells is saved under his first
// form's id, the one the fighter reads. Lists and advert counts saved before under other forms
// of his join the first form's once, when the store reads them.
TEST_F(StoreUpgradesTest, TechniquesAreSavedUnderTheFirstFormWhicheverFormIsShown) {
  prefs.SetInt("Transformacao00", 1);
  prefs.SetString("Techniquekael_beast", R"([{"id":2}])");
  prefs.SetString("Techniquekael_flare", R"([{"id":2},{"id":7}])");
  prefs.SetInt(TechniqueSelection::FragmentKey(2, "kael_flare"), 1);
  ASSERT_TRUE(world.scenes().LoadImmediately(kStoreScene));
  Seconds(0.2f);
  loja = LojaComponents::Get();
  locator = StaticComponents::instance.Get();
  TechniqueSelection& store = *loja->_techniqueSelection->_selection.Get();
  loja->_techniqueSelection->OpenMenu();
  Seconds(0.1f);
  ASSERT_EQ(ReadFocus(loja->_techniqueSelection->_selection->_store).character->uniqueId,
            "kael_flare");
  EXPECT_EQ(prefs.GetString("Technique00"), R"([{"id":2},{"id":7}])");
  EXPECT_FALSE(prefs.HasKey("Techniquekael_flare"));
  EXPECT_FALSE(prefs.HasKey("Techniquekael_beast"));
  EXPECT_EQ(Confirm(), "Buy");

  Give(DinheiroType::Azul, 100);
  store.SelectEvent();
  EXPECT_EQ(prefs.GetString("Technique00"), R"([{"id":2},{"id":7},{"id":1}])");
  EXPECT_FALSE(prefs.HasKey("Techniquekael_flare"));
  loja->_techniqueSelection->OpenMenu();
  EXPECT_EQ(Confirm(), "Unlocked");

  // The advert count of the shown form moves to the first form's id.
  prefs.SetString("Technique00", R"([{"id":1}])");
  loja->_techniqueSelection->OpenMenu();
  store.ChangeEvent(true);
  EXPECT_EQ(Confirm(), "<sprite=0> 1/2");
  EXPECT_EQ(prefs.GetInt(TechniqueSelection::FragmentKey(2, "00")), 1);
  EXPECT_FALSE(prefs.HasKey(TechniqueSelection::FragmentKey(2, "kael_flare")));
}

// The sample rows: Power, Defense, Energy, Ki; five levels each, the third needing player
// level 2; Power's base price 10.
TEST_F(StoreUpgradesTest, UpgradeRowsBuyTheShownFormsNextLevelWithinItsGateAndMaximum) {
  UpgradeStoreController& controller = *loja->upgradeRows.Get();
  UpgradeAttributeButton& power =
      *controller.upgradeAttributeButtonManager->upgradeAttributeButtonList[0];
  UpgradeUI& row = power.upgradeItemUI->upgradeUI;
  UpgradeAttributesManager& tracks = *locator->upgradeAttributesManager.Get();
  // The tracks hold another form's levels: opening shows and saves the shown form's.
  prefs.SetInt("Pow00", 1);
  prefs.SetInt("Pow10", 4);
  locator->upgradeItemStart->LoadAttributesOfCharacterStore(1, 0, 0);
  controller.Open();
  Seconds(0.1f);
  ASSERT_TRUE(Shown(*controller._animation.Get()));
  EXPECT_EQ(row.currentUpgradeTxt->text(), "1");
  EXPECT_EQ(row.upgradePrice->text(), "20");
  EXPECT_EQ(row.upgradeMinLevel->text(), "");

  Give(DinheiroType::Amarelo, 20);
  power.OnClick();
  EXPECT_EQ(prefs.GetInt("Pow00"), 2);
  EXPECT_EQ(prefs.GetInt("Pow10"), 4);
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 0);
  EXPECT_EQ(row.upgradeMinLevel->text(), "LV. 2");

  // Below the gate nothing is bought; short of money the advert offers open.
  Give(DinheiroType::Amarelo, 1000);
  SetExperienceLevel(1);
  power.OnClick();
  EXPECT_EQ(tracks.GetUpgradeByType(UpgradeType::Power)->GetUpgrade(), 2);
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 1000);
  SetExperienceLevel(2);
  Give(DinheiroType::Amarelo, 29);
  power.OnClick();
  Seconds(0.1f);
  EXPECT_EQ(prefs.GetInt("Pow00"), 2);
  EXPECT_TRUE(Shown(*loja->_advertising->_selection.Get()));

  // A step that passes the last rule: the level is kept, the row full, the factor bounded.
  UpgradeAttribute& track = *tracks.GetUpgradeByType(UpgradeType::Power);
  track.value = 4;
  Give(DinheiroType::Amarelo, 1000);
  SetExperienceLevel(5);
  power.OnClick();
  EXPECT_EQ(prefs.GetInt("Pow00"), 6);
  EXPECT_EQ(row.currentUpgradeTxt->text(), "6");
  EXPECT_FALSE(row.buttonUpgrade->interactable());
  EXPECT_EQ(row.upgradePrice->text(), "");
  EXPECT_FLOAT_EQ(track.GetUpgradeValue(), 5 * track.upgradeObject.upgradeFactor);
  EXPECT_FLOAT_EQ(tracks.GetUpgradesFactor(tracks.GetUpgrades())[0], track.GetUpgradeValue());
}

// The sample panel: Power (10 a level, 3 rules, the third needing level 3), Defense (12),
// Energy (in blue: 40 a level) and Speed (15), three slots a page.
TEST_F(StoreUpgradesTest, ThePanelPagesPricesAndBuysPerFormAndStopsAtTheMaximum) {
  StoreUpgrade& panel = *loja->_upgradeStore.Get();
  const auto& slots = panel._ui->slotData;
  auto price = [&](int i) { return slots[size_t(i)]->price_text->text(); };
  int redraws = 0;
  panel.onUpgrade = [&](const std::vector<UpgradeData>& data) { redraws += int(data.size()); };
  panel.Init("00");
  panel.Open();
  Seconds(0.1f);
  EXPECT_EQ(price(0), "10");
  EXPECT_EQ(price(1), "12");
  EXPECT_EQ(price(2), "40");
  panel.Change();
  EXPECT_EQ(slots[0]->name_text->text(), "Speed");
  EXPECT_EQ(slots[1]->name_text->text(), "");
  EXPECT_FALSE(slots[2]->button->interactable());
  panel.Change();
  EXPECT_EQ(slots[0]->name_text->text(), "Power");

  // Exactly the price buys; the level is saved for this form and the next price shown.
  Give(DinheiroType::Amarelo, 10);
  EXPECT_TRUE(panel.Purchase(0));
  EXPECT_EQ(prefs.GetInt("StorePower00"), 1);
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 0);
  EXPECT_EQ(price(0), "20");
  EXPECT_EQ(redraws, 4);

  // Short of money: the panel closes and the advert offers open.
  EXPECT_FALSE(panel.Purchase(0));
  Seconds(0.1f);
  EXPECT_FALSE(Shown(*panel._animation.Get()));
  EXPECT_TRUE(Shown(*loja->_advertising->_selection.Get()));

  // Below the level of the third rule: the message, whose back button brings the panel back.
  prefs.SetInt("StorePower00", 2);
  panel.Init("00");
  Give(DinheiroType::Amarelo, 100);
  EXPECT_FALSE(panel.Purchase(0));
  Seconds(0.1f);
  MessageMenu& message = *panel._message.Get();
  ASSERT_TRUE(Shown(message));
  EXPECT_EQ(message._ui->messageText->text(), StoreUpgrade::kLevelMessage);
  message._ui->backButton->Press();
  Seconds(0.1f);
  EXPECT_TRUE(Shown(*panel._animation.Get()));

  // At the maximum: "finish" and nothing sold; a property without rules is complete.
  prefs.SetInt("StorePower00", 3);
  panel.database[1].rule.clear();
  panel.Init("00");
  EXPECT_EQ(price(0), "finish");
  EXPECT_EQ(price(1), "finish");
  EXPECT_FALSE(slots[1]->button->interactable());
  EXPECT_FALSE(panel.Purchase(0));
  EXPECT_FALSE(panel.Purchase(1));
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 100);
}

TEST_F(StoreUpgradesTest, TheOlderPanelCountsOnlyTheMainBalanceAndStopsAtTen) {
  AttributePlayer& older =
      *loja->_upgradeStore->gameObject()->GetComponentInChildren<AttributePlayer>(true);
  older.SetCharacterProps(0, 0);
  // A damaged saved level below 0 is no free level: it reads as 0, saved again as 0.
  prefs.SetInt(older.Key(), -1);
  older.UpdateUpgrade(-1);
  EXPECT_EQ(older.currentUpgrade, 0);
  EXPECT_EQ(older.upgradePrice->text(), "5");
  EXPECT_EQ(prefs.GetInt(older.Key(), -1), 0);
  older.UpdateUpgrade(9);
  EXPECT_EQ(older.upgradePrice->text(), "50");
  Dinheiro& yellow = Wallet(DinheiroType::Amarelo);
  Give(DinheiroType::Amarelo, 49);
  yellow.dinheiroBonus = 20;  // the bonus is not counted
  EXPECT_FALSE(older.TryUpgrade());
  yellow.Adicionar(1, true);
  EXPECT_TRUE(older.TryUpgrade());
  EXPECT_EQ(older.currentUpgrade, 10);
  EXPECT_EQ(prefs.GetInt(older.Key()), 10);
  EXPECT_EQ(older.upgradePrice->text(), "");
  EXPECT_FALSE(older.buttonUpgrade->interactable());
  EXPECT_FALSE(older.TryUpgrade());
}

// Frenzy, the fury ability of the Agressive category, is offered only to a character with a fury
// form; Blink beside it to every character.
TEST_F(StoreUpgradesTest, TheFuryAbilityIsOfferedOnlyToACharacterWithAFuryForm) {
  AbilityStoreSelection& categories = *loja->abilityStore.Get();
  AbilityStoreManager& abilities = *categories._manager.Get();
  auto ids = [&] {
    std::vector<int> out;
    for (const auto& a : abilities.abilityList) out.push_back(a->id);
    return out;
  };
  abilities.Configure(categories.configuration.data[2]);
  EXPECT_EQ(ids(), (std::vector<int>{3, 5}));

  auto roster = std::make_shared<ConfiguracaoPelquin>(*locator->configuracaoPelquin);
  roster->gameCharacterList[0].characterTree[0].characterAlternatives[0].characterFury.clear();
  locator->configuracaoPelquin = roster;
  abilities.Configure(categories.configuration.data[2]);
  EXPECT_EQ(ids(), (std::vector<int>{5}));
}

// The sample categories: Unique (the skin's own: Kael's Ember Surge, 60 yellow), Passive
// (Mending, 40 yellow), Agressive (Frenzy; Blink through a mission).
TEST_F(StoreUpgradesTest, AbilitiesAreBoughtOnceEquippedPerSkinAndOnlyForAnOwnedCharacter) {
  StoreFocus shown;
  shown.characterId = 1;
  shown.skinId = 2;
  shown.alternativeId = 0;
  EXPECT_EQ(AbilityStoreShop::OwnedKey(shown, 5), "Habilidade10205");
  EXPECT_EQ(AbilityStoreShop::SelectedKey(shown), "SelectedAbility1020");

  AbilityStoreSelection& categories = *loja->abilityStore.Get();
  AbilityStoreManager& abilities = *categories._manager.Get();
  SelectionMenu& screen = *categories._selection.Get();
  // A character on view that is not owned opens nothing.
  StoreFocusSource owned = categories.store;
  categories.store = [owned] {
    StoreFocus f = owned();
    f.unlocked = false;
    return f;
  };
  categories.OpenSelection();
  Seconds(0.1f);
  EXPECT_FALSE(Shown(screen));
  categories.store = owned;
  // Nor a skin on view that is not owned (Kael's skin 1 is for sale), whoever opens it.
  Store& store = *loja->store.Get();
  store.ChangeCharacterSkin();
  ASSERT_EQ(store.characterSkinIDMenu, 1);
  categories.OpenSelection();
  Seconds(0.1f);
  EXPECT_FALSE(Shown(screen));
  store.ChangeCharacterSkin();  // back to the default skin

  categories.OpenSelection();
  Seconds(0.1f);
  ASSERT_TRUE(Shown(screen));
  categories.SelectEvent();
  ASSERT_EQ(abilities.abilityList.size(), 1u);
  EXPECT_EQ(abilities.abilityList[0]->id, 1);
  EXPECT_EQ(screen._ui->confirmButtonText->text(), "buy");
  EXPECT_EQ(screen._ui->coinText->text(), "60");
  Give(DinheiroType::Amarelo, 60);
  abilities.SelectEvent();
  Seconds(0.1f);
  EXPECT_TRUE(prefs.GetBool("Habilidade00001"));
  EXPECT_EQ(prefs.GetInt("SelectedAbility0000"), 1);
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), 0);
  EXPECT_FALSE(Shown(screen));

  // A mission ability explains itself and goes back to the categories.
  categories.OpenSelection();
  categories.ChangeEvent(false);  // the last category: Agressive
  categories.SelectEvent();
  abilities.ChangeEvent(true);
  EXPECT_EQ(screen._ui->confirmButtonText->text(), "mission");
  abilities.SelectEvent();
  Seconds(0.1f);
  MessageMenu& message = *abilities._messageMenu.Get();
  ASSERT_TRUE(Shown(message));
  message._ui->confirmButton->Press();
  Seconds(0.1f);
  EXPECT_TRUE(Shown(screen));

  // Short of money: the screen closes for the advert list; nothing is saved.
  categories.index = 1;
  categories.SelectEvent();
  abilities.SelectEvent();
  Seconds(0.1f);
  EXPECT_FALSE(Shown(screen));
  EXPECT_FALSE(prefs.HasKey("Habilidade00004"));
  EXPECT_TRUE(static_cast<bool>(abilities.advertisingWindow->squareWindow->onSelect));

  // A category with nothing for this skin stays on the categories with the error.
  categories.configuration.data[1].ability.clear();
  categories.OpenSelection();
  categories.index = 1;
  categories.SelectEvent();
  Seconds(0.1f);
  ErrorMenu& error = *categories._feedback.Get();
  EXPECT_TRUE(Shown(error));
  EXPECT_EQ(error._ui->errorText->text(), "This skin has no ability of this kind.");
}

// The store drives the screens: an owned form's panel levels show on the attribute panel, and
// a character the player does not own gets neither upgrades nor abilities.
TEST_F(StoreUpgradesTest, TheStoreShowsAnOwnedFormsUpgradesAndLocksTheRestAway) {
  Store& store = *loja->store.Get();
  prefs.SetInt("StorePower00", 2);
  store.ChangeCharacter("");
  const std::string power = loja->_attributesUI->attributeUIData[0].text_attribute->text();
  EXPECT_NE(power.find(" + <color=red>1</color>"), std::string::npos) << power;

  store.ChangeCharacter("alternative");  // Kael's second alternative: not owned
  ASSERT_FALSE(store.characterUnlocked);
  EXPECT_FALSE(store.storeUI.buttonAbility->interactable());
  EXPECT_FALSE(store.storeUI.upgradeStatusButton->interactable());
  UpgradeStoreController& rows = *loja->upgradeRows.Get();
  rows.Open();
  UpgradeAttributeButton& first =
      *rows.upgradeAttributeButtonManager->upgradeAttributeButtonList[0];
  EXPECT_FALSE(first.upgradeItemUI->upgradeUI.buttonUpgrade->interactable());
  loja->abilityStore->OpenSelection();
  Seconds(0.1f);
  EXPECT_FALSE(Shown(*loja->abilityStore->_selection.Get()));
}

}  // namespace
