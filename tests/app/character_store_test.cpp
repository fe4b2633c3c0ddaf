// The character store of the store scene as the client registers it, on the sample roster:
// list 0 holds Kael (0), Mira (1) and Torv (2); alternative 0 of each is free, alternative 1 is
// for sale (Kael Armoured 300 yellow at player level 5, Mira Tide 40 red, Torv Shade for 10
// fragments). Levels: Kael Flare 100 yellow, Kael Nova 3 adverts, Mira Storm 80 blue; beasts:
// Kael Colossus 200 blue then Kael Colossus Prime 3 adverts, Mira Tempest 60 universal. Skin 1:
// Kael 500 blue, Mira 2 adverts, Torv 30 red (45 red on Torv Rage's own record).
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/StoreScene.h"
#include "characters/PlayerInfo.h"
#include "characters/customise/AuraMenu.h"
#include "characters/selection/CharacterListControl.h"
#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "data/Roster.h"
#include "economy/LojaComponents.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/store/Store.h"
#include "economy/store/StoreAttributesUI.h"
#include "economy/store/StoreInformationManager.h"
#include "economy/store/StoreMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Adverts.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "social/missions/MissionMenuManager.h"
#include "social/ranking/Ranking.h"
#include "ui/FlexibleWindow.h"
#include "ui/MessageMenu.h"

using namespace engine;

namespace {

class CharacterStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world.Service<UiService>().instantAnimations = true;
    world.Service<Adverts>().SetWatchSeconds(1);
    RegisterGame(world);
    prefs.SetBool(kStoreGiftKey, true);  // balances start at 0
    Reopen();
  }
  // Loads the store scene again: the page is read from the saved keys only.
  void Reopen() {
    ASSERT_TRUE(world.scenes().LoadImmediately(kStoreScene));
    Seconds(0.2f);
    locator = StaticComponents::instance.Get();
    ASSERT_TRUE(locator && LojaComponents::Get() && LojaComponents::Get()->store);
    store = LojaComponents::Get()->store.Get();
  }
  void Seconds(float s) { world.Advance(s, 0.05f); }
  Dinheiro& Wallet(DinheiroType type) { return *locator->dinheiroManager->GetDinheiro(type); }
  int Money(DinheiroType type) { return Wallet(type).GetMoneyQuantity(); }
  // Shows character c, alternative a of list 0 at its owned level.
  void Show(int c, int a) {
    store->Teste(c);
    for (int i = 0; i < a; ++i) store->ChangeCharacter("alternative");
  }
  const std::string& Price() const { return store->storeCharacterUI.characterPrice->text(); }
  Button& Buy() { return *store->storeUI.buttonBuyCharacter.Get(); }
  bool BuyShown() { return Buy().gameObject()->activeSelf() && Buy().interactable(); }
  std::string Name() const { return store->defaultCharacterSelected()->characterName; }
  bool Shown(const MenuCharacterUpgrade& screen) const {
    GameObject* root = screen.animationParams.canvasObject();
    return root && root->activeInHierarchy();
  }
  void CloseError() {
    store->errorMenu->Close(nullptr);
    Seconds(0.1f);
  }

  World world;
  PreferenceStore& prefs = world.prefs();
  StaticComponents* locator = nullptr;
  Store* store = nullptr;
};

TEST_F(CharacterStoreTest, ThePageFollowsTheSavedKeys) {
  // Opening: the saved character at its highest owned level, not the saved selection's level.
  prefs.SetInt("Transformacao10", 1);
  PlayerInfo& player = *locator->playerAttributes.Get();
  player.PlayerProperties.selectedCharacterID = 1;
  player.PlayerProperties.selectedCharacterTransformations = 0;
  player.SaveProperties();
  Reopen();
  EXPECT_EQ(Name(), "Mira Storm");
  EXPECT_EQ(store->storeCharacterUI.characterName->text(), "mira storm");
  EXPECT_EQ(LojaComponents::Get()->_attributesUI->attributeUIData[0].text_attribute->text().rfind(
                "Power: ", 0),
            0u);

  // A stored level past the last form shows the last one; so for the beast forms in beast view.
  prefs.SetInt("Transformacao00", 5);
  prefs.SetBool("PersonagemLiberado00b", true);
  prefs.SetInt("Transformacao00b", 9);
  Show(0, 0);
  EXPECT_EQ(store->characterTransformationID, 2);
  store->ChangeCharacter("beast");
  EXPECT_EQ(Name(), "Kael Colossus Prime");
  store->CancelBeast();

  // A default form is owned without a key; a form for sale once its key is set, and a user
  // with total privileges owns every character and skin, but a beast only by its key.
  Show(1, 1);
  EXPECT_FALSE(store->characterUnlocked);
  EXPECT_TRUE(BuyShown());
  EXPECT_EQ(Price(), "40");
  prefs.SetBool("PersonagemLiberado11", true);
  Show(1, 1);
  EXPECT_TRUE(store->characterUnlocked);
  EXPECT_FALSE(BuyShown());
  locator->socialManager->userP = 45;
  Show(2, 1);
  EXPECT_TRUE(store->characterUnlocked);
  EXPECT_FALSE(store->beastUnlocked);
  store->ChangeCharacterSkin();
  EXPECT_FALSE(BuyShown());
  locator->socialManager->userP = 0;

  // Skins and alternatives wrap around.
  Show(0, 0);
  store->ChangeCharacterSkin();
  EXPECT_EQ(store->characterSkinIDMenu, 1);
  store->ChangeCharacterSkin();
  EXPECT_EQ(store->characterSkinIDMenu, 0);
  store->ChangeCharacter("alternative");
  store->ChangeCharacter("alternative");
  EXPECT_EQ(store->characterAlternativeIDMenu, 0);
}

TEST_F(CharacterStoreTest, EveryWayOutOfBeastViewGivesTheNavigationBack) {
  StoreUI& ui = store->storeUI;
  auto enter = [&] {
    Show(0, 0);
    store->ChangeCharacter("beast");
    ASSERT_TRUE(store->characterBeastSelected);
    EXPECT_EQ(ui.textButtonBeast->text(), "cancel");
    for (Button* b : {ui.buttonAlternativeCharacter.Get(), ui.buttonPreviousCharacter.Get(),
                      ui.buttonNextCharacter.Get(), ui.buttonChangeSkin.Get(), ui.buttonBack.Get(),
                      ui.buttonChangeCharacterList.Get()})
      EXPECT_FALSE(b->interactable()) << b->gameObject()->name;
  };
  const StaticComponents* s = locator;
  const std::pair<const char*, std::function<void()>> exits[] = {
      {"cancel", [&] { ui.buttonBeast->Press(); }},
      {"strip", [&] { store->Teste(1); }},
      {"list", [&] { store->OnSelectCharacterList(0); }},
      {"list change",
       [&] { store->PreChangeCharacter(*s->configuracaoPelquin->GetCharacterList(0), 0); }},
      {"mission", [&] { store->UpdateStore(); }},
  };
  for (const auto& [name, leave] : exits) {
    SCOPED_TRACE(name);
    enter();
    leave();
    EXPECT_FALSE(store->characterBeastSelected);
    EXPECT_EQ(ui.textButtonBeast->text(), "beast");
    EXPECT_TRUE(ui.buttonBack->interactable());
    EXPECT_TRUE(ui.buttonChangeCharacterList->interactable());
  }
}

TEST_F(CharacterStoreTest, EquippingSavesTheLastOwnedCharacterAtItsOwnedLevel) {
  const PlayerProperties& saved = locator->playerAttributes->PlayerProperties;
  // A locked character shown: the last owned one is saved, at its own level (1), not at the
  // shown character's level (0).
  prefs.SetInt("Transformacao20", 1);
  Show(2, 0);
  store->ChangeCharacterSkin();           // Torv's skin 1 is for sale: the confirmed skin stays 0
  store->ChangeCharacter("alternative");  // Torv Shade: locked
  ASSERT_FALSE(store->characterUnlocked);
  store->SetCurrentCharacter();
  EXPECT_EQ(saved.selectedCharacterID, 2);
  EXPECT_EQ(saved.selectedAlternative, 0);
  EXPECT_EQ(saved.selectedCharacterTransformations, 1);
  EXPECT_EQ(saved.selectedCharacterSkin, 0);
  EXPECT_EQ(locator->playerAttributes->CharacterId(), "20");

  // A level on offer is not owned: equipping saves the owned level.
  Show(0, 0);
  store->UpgradeCharacter();
  ASSERT_EQ(store->characterTransformationID, 1);
  store->SetCurrentCharacter();
  EXPECT_EQ(saved.selectedCharacterID, 0);
  EXPECT_EQ(saved.selectedCharacterTransformations, 0);
  EXPECT_EQ(locator->playerAttributes->CharacterId(), "00");
}

// Each row starts from a fresh page and wallet and ends in its saved key and its balance.
TEST_F(CharacterStoreTest, EveryUnlockPathEndsInItsKeyAndItsBalance) {
  struct Row {
    const char* name;
    int character, alternative;
    DinheiroType kind;
    int wallet;
    std::function<void()> act;
    const char* key;
    int keyValue;  // the value saved, 0 when nothing is
    int balance;
  };
  auto buy = [&] { Buy().Press(); };
  auto beast = [&] {
    store->ChangeCharacter("beast");
    Buy().Press();
  };
  auto level = [&] {
    store->storeUI.buttonUpgradeCharacter->Press();
    Buy().Press();
  };
  auto skin = [&] {
    store->ChangeCharacterSkin();
    Buy().Press();
  };
  const Row rows[] = {
      {"character short", 1, 1, DinheiroType::Vermelho, 39, buy, "PersonagemLiberado11", 0, 39},
      {"character, red", 1, 1, DinheiroType::Vermelho, 50, buy, "PersonagemLiberado11", 1, 10},
      {"beast short", 0, 0, DinheiroType::Azul, 199, beast, "PersonagemLiberado00b", 0, 199},
      {"beast, blue", 0, 0, DinheiroType::Azul, 250, beast, "PersonagemLiberado00b", 1, 50},
      {"beast, universal", 1, 0, DinheiroType::Universal, 60, beast, "PersonagemLiberado10b", 1, 0},
      {"level short", 0, 0, DinheiroType::Amarelo, 99, level, "Transformacao00", 0, 99},
      {"level, yellow", 0, 0, DinheiroType::Amarelo, 150, level, "Transformacao00", 1, 50},
      {"level, blue", 1, 0, DinheiroType::Azul, 80, level, "Transformacao10", 1, 0},
      {"skin short", 2, 0, DinheiroType::Vermelho, 29, skin, "SkinOpen201", 0, 29},
      {"skin, red", 2, 0, DinheiroType::Vermelho, 31, skin, "SkinOpen201", 1, 1},
      {"skin, blue", 0, 0, DinheiroType::Azul, 500, skin, "SkinOpen001", 1, 0},
      {"level gate", 0, 1, DinheiroType::Amarelo, 1000, buy, "PersonagemLiberado01", 0, 1000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    prefs.DeleteKey(row.key);
    Wallet(row.kind).Pagar(Money(row.kind), false);
    Wallet(row.kind).Adicionar(row.wallet, true);
    Show(row.character, row.alternative);
    row.act();
    Seconds(0.1f);
    EXPECT_EQ(prefs.GetInt(row.key), row.keyValue);  // a bool reads as 0 or 1
    EXPECT_EQ(Money(row.kind), row.balance);
    if (row.keyValue == 0 && std::string(row.name) != "level gate") {
      EXPECT_TRUE(Shown(*store->errorMenu.Get()));
      EXPECT_EQ(store->errorMenu->_ui->errorText->text(), "Not enough money.");
      CloseError();
    }
    if (std::string(row.name) == "level gate") {
      EXPECT_TRUE(Shown(*store->messageMenu.Get()));
      store->messageMenu->_ui->confirmButton->Press();
      Seconds(0.1f);
      EXPECT_FALSE(Shown(*store->messageMenu.Get()));
    }
  }
  // Already owned: the buy button is hidden.
  Show(1, 1);
  EXPECT_TRUE(store->characterUnlocked);
  EXPECT_FALSE(BuyShown());

  // A purchase survives the store's next opening.
  Reopen();
  Show(1, 1);
  EXPECT_TRUE(store->characterUnlocked);
  EXPECT_EQ(Money(DinheiroType::Vermelho), 1);
  EXPECT_TRUE(prefs.GetBool("PersonagemLiberado00b"));
}

TEST_F(CharacterStoreTest, AdvertsCountTowardTheLevelAndSkinTheyWereAskedFor) {
  // An advert-priced level: 0/3, 1/3, 2/3, then "Get", which writes the level and keeps 3.
  prefs.SetInt("Transformacao00", 1);
  Show(0, 0);
  store->UpgradeCharacter();
  EXPECT_EQ(Name(), "Kael Nova");
  for (const char* shown : {"0/3", "1/3", "2/3"}) {
    EXPECT_EQ(Price(), shown);
    Buy().Press();
    Seconds(1.5f);
  }
  EXPECT_EQ(Price(), "Get");
  Buy().Press();
  EXPECT_EQ(prefs.GetInt("Transformacao00"), 2);
  EXPECT_EQ(prefs.GetInt("TFkael_nova2"), 3);
  EXPECT_FALSE(store->LevelOfferShown());

  // The beast level offer shows the offered form's price: Kael Colossus Prime for 3 adverts,
  // counted under beast form 0's id.
  prefs.SetBool("PersonagemLiberado00b", true);
  Show(0, 0);
  store->ChangeCharacter("beast");
  store->UpgradeCharacter();
  EXPECT_EQ(Name(), "Kael Colossus Prime");
  EXPECT_EQ(Price(), "0/3");
  // A video that ends once the player has moved on counts for the level it was asked for.
  Buy().Press();
  store->CancelBuyTransformation();
  store->Teste(1);
  Seconds(1.5f);
  EXPECT_EQ(prefs.GetInt("TFkael_beast1"), 1);
  EXPECT_EQ(prefs.GetInt("TF101"), 0);

  // An advert-priced skin: Mira's skin 1 for 2 videos, counted without the list suffix.
  Show(1, 0);
  store->ChangeCharacterSkin();
  EXPECT_EQ(Price(), "0/2");
  Buy().Press();
  Seconds(1.5f);
  EXPECT_EQ(Price(), "1/2");
  Buy().Press();
  Seconds(1.5f);
  EXPECT_EQ(prefs.GetInt("SkinFragments101"), 2);
  EXPECT_TRUE(prefs.GetBool("SkinOpen101"));
  EXPECT_FALSE(BuyShown());
}

TEST_F(CharacterStoreTest, AFragmentCharacterUnlocksOnceItsCurrencyReachesThePrice) {
  CurrencyData& pieces =
      *locator->CurrencyManager->GetData(CurrencyType::Type6, CurrencyType::Type1);
  pieces.SetValue(7);
  Show(2, 1);
  EXPECT_EQ(Price(), "7/10");
  Buy().Press();
  Seconds(0.2f);
  FlexibleWindow& window = *store->flexibleWindow.Get();
  EXPECT_EQ(window.textComponent->GetText(), "Do you want to watch the video to get 5 fragments?");
  ASSERT_EQ(window.horizontalButtonData.size(), 1u);
  window.horizontalButtonData[0]->OnClick();  // "Watch"
  Seconds(1.5f);
  EXPECT_EQ(pieces.GetValue(), 12);
  EXPECT_EQ(Price(), "Unlock!");
  Buy().Press();
  EXPECT_TRUE(prefs.GetBool("PersonagemLiberado21"));
  EXPECT_TRUE(store->characterUnlocked);
  EXPECT_EQ(pieces.GetValue(), 12);
}

// The faults the store no longer has: a shortfall during a level offer followed by a move, a
// skin shown at one price and charged at another, a price that is not a number.
TEST_F(CharacterStoreTest, OffersEndCleanlyAndPricesAreReadOnce) {
  Wallet(DinheiroType::Amarelo).Adicionar(50, true);
  Show(0, 0);
  store->UpgradeCharacter();
  Buy().Press();  // 100 yellow: short
  CloseError();
  store->Teste(1);
  EXPECT_FALSE(store->LevelOfferShown());
  EXPECT_TRUE(store->storeUI.buttonBack->interactable());
  EXPECT_TRUE(store->storeUI.buttonChangeCharacterList->interactable());
  EXPECT_EQ(store->storeUI.TextUpgrade->text(), "Upgrade");
  EXPECT_TRUE(store->characterControl->IsDraggable);

  // Torv at Torv Rage shows and charges skin 1 of the first form: 30, not the 45 on Rage's.
  prefs.SetInt("Transformacao20", 1);
  Wallet(DinheiroType::Vermelho).Adicionar(40, true);
  Show(2, 0);
  store->ChangeCharacterSkin();
  EXPECT_EQ(Price(), "30");
  Buy().Press();
  EXPECT_EQ(Money(DinheiroType::Vermelho), 10);
  EXPECT_TRUE(prefs.GetBool("SkinOpen201"));

  // An empty page record is not for sale, even to a privileged user.
  locator->socialManager->userP = 45;
  Show(1, 1);
  store->storeCharacterTotalInfo = StoreCharacterTotalInfo();
  prefs.SetBool("PersonagemLiberado11", false);
  store->characterUnlocked = false;
  store->BuyCharacter(false);
  EXPECT_FALSE(prefs.GetBool("PersonagemLiberado11"));
}

// The store's missions are about the form it shows.
TEST_F(CharacterStoreTest, MissionsTargetTheShownForm) {
  auto* missions = world.CreateObject("Missions")->AddComponent<QRT::MissionMenuManager>();
  Show(1, 0);
  EXPECT_EQ(missions->GetTargetId(), "10");
  store->UpgradeCharacter();
  EXPECT_EQ(missions->GetTargetId(), "mira_storm");
}

// The page's ranking button asks for the ranking of the form shown, after the notice that the
// rankings are not live.
TEST_F(CharacterStoreTest, TheRankingButtonOpensTheShownFormsRanking) {
  auto* upper = store->gameObject()->GetComponent<StoreMenu>();
  ASSERT_TRUE(upper);
  Button* button = nullptr;
  for (auto& b : upper->aboveButtons)
    if (b && b->gameObject()->name == "Ranking") button = b.Get();
  ASSERT_TRUE(button);
  auto* ranking = world.FindObjectOfType<Ranking>();
  ASSERT_TRUE(ranking);
  Show(1, 0);
  store->UpgradeCharacter();
  button->Press();
  Seconds(0.2f);
  ASSERT_TRUE(Shown(*store->messageMenu.Get()));
  store->messageMenu->_ui->confirmButton->Press();
  Seconds(0.3f);
  EXPECT_EQ(ranking->config.uniqueId, "mira_storm");
  EXPECT_EQ(ranking->config.tittle, Name());
}

// The mission and upgrade buttons carry their icons: the level-up icon swaps for the level-down
// one while a level is offered, the mission icon for the mission-gated one while such a level
// is shown.
TEST_F(CharacterStoreTest, TheMissionAndUpgradeButtonsShowTheirIcons) {
  ASSERT_TRUE(store->mission_image && store->storeUI.ImageUpgrade);
  ASSERT_EQ(store->missionicon.size(), 2u);
  ASSERT_EQ(store->storeUI.spritesUpgrade.size(), 2u);
  for (const auto& icon : store->missionicon) EXPECT_TRUE(icon);
  for (const auto& icon : store->storeUI.spritesUpgrade) EXPECT_TRUE(icon);
  EXPECT_EQ(store->mission_image->sprite(), store->missionicon[0]);
  EXPECT_EQ(store->storeUI.ImageUpgrade->sprite(), store->storeUI.spritesUpgrade[0]);

  Show(0, 0);
  store->storeUI.buttonUpgradeCharacter->Press();  // Kael Flare offered
  EXPECT_EQ(store->storeUI.ImageUpgrade->sprite(), store->storeUI.spritesUpgrade[1]);
  store->storeUI.buttonUpgradeCharacter->Press();  // cancelled
  EXPECT_EQ(store->storeUI.ImageUpgrade->sprite(), store->storeUI.spritesUpgrade[0]);

  store->OverrideMissionIcon(true);
  EXPECT_EQ(store->mission_image->sprite(), store->missionicon[1]);
  store->UpdateStore();
  EXPECT_EQ(store->mission_image->sprite(), store->missionicon[0]);
}

TEST_F(CharacterStoreTest, TheInformationPanelWrapsAndShowsTheShownFormsStory) {
  auto* info = store->gameObject()->GetComponent<StoreInformationManager>();
  ASSERT_TRUE(info);
  ASSERT_EQ(info->selectionObject.size(), 2u);
  info->OpenSelection();
  info->ChangeEvent(false);
  EXPECT_EQ(info->index, 1);
  info->ChangeEvent(true);
  EXPECT_EQ(info->index, 0);
  info->SelectEvent();
  Seconds(0.2f);
  EXPECT_TRUE(Shown(*info->_feedback.Get()));
  EXPECT_EQ(info->_feedback->_ui->errorText->text(),
            store->defaultCharacterSelected()->characterDescription.GetDescription(0));
}

// The sample aura Spark costs 150 blue: refused while the wallet is short, then bought for the
// character the store shows, the unlock saved under its first form's id.
TEST_F(CharacterStoreTest, AnAuraPricedInMoneyIsBoughtForTheShownCharacter) {
  auto* aura = world.FindObjectOfType<AuraMenu>();
  ASSERT_TRUE(aura);
  Show(1, 0);
  store->UpgradeCharacter();  // Mira Storm shown: the key still names Mira's first form
  aura->Request();
  Seconds(0.2f);
  auto tap = [&] {
    for (const EquipmentObject& row : aura->equipmentData)
      if (row.Equipment->id == 2) return aura->OnSelect(row, aura->GetEquipmentIndex(row));
    FAIL() << "no Spark row";
  };
  Wallet(DinheiroType::Azul).Adicionar(149, true);
  tap();
  Seconds(0.1f);
  EXPECT_FALSE(prefs.GetBool("auraUnlocked2aura10"));
  EXPECT_EQ(Money(DinheiroType::Azul), 149);
  EXPECT_TRUE(Shown(*store->errorMenu.Get()));
  CloseError();
  Wallet(DinheiroType::Azul).Adicionar(1, true);
  tap();
  EXPECT_TRUE(prefs.GetBool("auraUnlocked2aura10"));
  EXPECT_EQ(Money(DinheiroType::Azul), 0);
  tap();  // unlocked: equips, pays nothing more
  EXPECT_EQ(prefs.GetString("EquipmentData10"), R"([{"Id":2,"Type":11}])");
}

}  // namespace
