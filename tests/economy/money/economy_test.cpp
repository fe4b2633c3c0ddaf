/*
 * Checks wallets, currencies, VIP status, items, techniques, events and upgrade tracks on a bare
 * engine world, without the locator or any scene templates. Each test builds the objects it needs,
 * wires their pointers by hand and seeds the preference store under the keys the code is expected
 * to read. It then checks what the objects answer and, where something is saved, the keys written
 * back. The literal key names and JSON texts therefore pin the save format: changing one here
 * means that existing saves are read differently.
 */
#include <gtest/gtest.h>

#include <limits>

#include "characters/PlayerInfo.h"
#include "economy/EventManager.h"
#include "economy/items/ItemManager.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "economy/techniques/TechniqueStatic.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

class EconomyTest : public ::testing::Test {
 protected:
  // The same component type can be added to the object more than once. Several tests use that to
  // stand for a restart: the second component starts empty and shares only the preferences with
  // the first.
  template <class T>
  T* Add() {
    return object->AddComponent<T>();
  }
  // Has to stay the first member, because object and prefs are initialised from it in declaration
  // order.
  engine::World world;
  engine::GameObject* object = world.CreateObject("locator");
  engine::PreferenceStore& prefs = world.prefs();
};

// In the first row a price of 50 takes the whole bonus of 30 and the missing 20 from the main
// balance, which leaves 80 and 0. The fourth row never reaches the main balance, since 10 fits
// into the bonus.
TEST_F(EconomyTest, PagarSpendsTheBonusFirstAndWritesBothKeys) {
  struct Case {
    int main, bonus, spend, mainAfter, bonusAfter;
  };
  const Case cases[] = {{100, 30, 50, 80, 0},
                        {100, 30, 30, 100, 0},
                        {100, 0, 1, 99, 0},
                        {100, 30, 10, 100, 20},
                        {100, 30, -5, 100, 30}};  // a negative price is refused
  auto* header = world.CreateObject("header")->AddComponent<engine::Text>();
  for (const auto& c : cases) {
    Dinheiro wallet;
    wallet.saveName = "gold";
    wallet.dinheiroValue = c.main;
    wallet.dinheiroBonus = c.bonus;
    // All rows share the same two keys, so each row overwrites what the previous one left. The
    // seed also gives the refused price of -5 something to be compared with: both keys must still
    // hold 100 and 30.
    prefs.SetInt("gold", c.main);
    prefs.SetInt("goldB", c.bonus);
    wallet.UpdateDinheiroHUD(header);
    EXPECT_EQ(wallet.CanPay(c.spend), c.spend >= 0);
    wallet.Pagar(c.spend, true);
    EXPECT_EQ(prefs.GetInt("gold", -1), c.mainAfter);
    EXPECT_EQ(prefs.GetInt("goldB", -1), c.bonusAfter);
    EXPECT_EQ(header->text(), std::to_string(c.mainAfter + c.bonusAfter));
  }
  Dinheiro poor;
  poor.dinheiroValue = 5;
  poor.dinheiroBonus = 4;
  // The main balance and the bonus count together, and a price equal to their sum of 9 can still
  // be paid.
  EXPECT_TRUE(poor.CanPay(9));
  EXPECT_FALSE(poor.CanPay(10));
}

TEST_F(EconomyTest, BalancesStayBetweenNothingAndTheLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Dinheiro wallet;
  wallet.saveName = "gold";
  wallet.dinheiroValue = kMax - 1;
  wallet.dinheiroBonus = 5;
  // The plain sum kMax - 1 + 5 does not fit an int, so the total has to stop at the limit instead
  // of wrapping to a negative number.
  EXPECT_EQ(wallet.GetMoneyQuantity(), kMax);
  wallet.Adicionar(10, false);
  EXPECT_EQ(prefs.GetInt("gold"), kMax);
  wallet.Adicionar(-20, false);  // a negative payout adds nothing
  EXPECT_EQ(prefs.GetInt("gold"), kMax);
  wallet.dinheiroValue = 3;
  // The stake of 10 is more than the 3 and the bonus of 5 together; the main balance ends at 0,
  // not below it.
  wallet.PagarAposta(10);
  EXPECT_EQ(prefs.GetInt("gold"), 0);
  wallet.dinheiroBonus = 0;
  wallet.Pagar(kMax, false);  // more than the total (a caller that did not check)
  EXPECT_EQ(prefs.GetInt("gold"), 0);
  EXPECT_EQ(prefs.GetInt("goldB"), 0);
  prefs.SetInt("gold", -40);  // a damaged saved balance
  prefs.SetInt("goldB", -1);
  // Reads both saved keys back into the wallet. Negative values count as zero, so the damaged pair
  // does not show up as -41.
  wallet.GetDinheiro();
  EXPECT_EQ(wallet.GetMoneyQuantity(), 0);

  auto* vip = Add<Vip>();
  vip->isVip = true;
  CurrencyData piece;
  piece.vip = vip;
  piece.vipFactor = 3;
  // The amount given as text is added without the VIP factor and already reaches the limit. The
  // next call would add kMax * 3, which overflows twice over, in the product and in the sum, and
  // the value must stay where it is.
  piece.Increase(std::string("2147483647"));
  piece.Increase(kMax);
  EXPECT_EQ(piece.GetValue(), kMax);
  piece.SetValue(2);
  piece.Decrease(kMax);
  EXPECT_EQ(piece.GetValue(), 0);
}

TEST_F(EconomyTest, AHeaderTextOfAFinishedSceneIsNoLongerWritten) {
  Dinheiro wallet;
  wallet.saveName = "gold";
  engine::GameObject* store = world.CreateObject("store header");
  wallet.UpdateDinheiroHUD(store->AddComponent<engine::Text>());
  world.Destroy(store);
  world.Step(1.f / 60);
  // One frame after the header was destroyed, the wallet's reference to its text tests false
  // instead of dangling, which is what lets the refresh asked for below be skipped.
  EXPECT_FALSE(wallet.dinheiroText);
  wallet.Adicionar(5, true);  // writes nowhere, and does not fail
  EXPECT_EQ(prefs.GetInt("gold"), 5);
}

// The spheres are the wallets from index 3 up to the one before the last. With four wallets that
// range is empty, so the check passes with nothing to look at; with six it covers indexes 3 and 4.
TEST_F(EconomyTest, SpheresAndTheOneTimeGift) {
  auto* money = Add<DinheiroManager>();
  money->dinheiroList.resize(4);
  EXPECT_TRUE(money->CheckAllSpheres());  // four wallets hold no sphere position
  money->dinheiroList.resize(6);
  for (int i = 0; i < 6; ++i) {
    money->dinheiroList[i].saveName = "w" + std::to_string(i);
    money->dinheiroList[i].dinheiroType = static_cast<DinheiroType>(i);
    money->dinheiroList[i].dinheiroValue = 1;
  }
  // Every other wallet holds 1, so this empty one alone makes the check fail.
  money->dinheiroList[4].dinheiroValue = 0;
  EXPECT_FALSE(money->CheckAllSpheres());
  money->dinheiroList[4].dinheiroValue = 2;
  EXPECT_TRUE(money->CheckAllSpheres());
  // Takes one from each sphere: w3 goes from 1 to 0 and w4 from 2 to 1. The key of w5 was never
  // written, so the default of -1 comes back.
  money->PayWithSpheres();
  EXPECT_EQ(prefs.GetInt("w3"), 0);
  EXPECT_EQ(prefs.GetInt("w4"), 1);
  EXPECT_EQ(prefs.GetInt("w5", -1), -1);  // the last wallet is no sphere

  // Each pass stands for one load of the scene. The fields are filled in before the step in which
  // the gift pays. The first pass brings the blue wallet from 1 to 51 and sets the welcomeGift
  // mark, and the second finds the mark and adds nothing.
  for (int scene = 0; scene < 2; ++scene) {
    engine::GameObject* o = world.CreateObject("gift");
    auto* gift = o->AddComponent<OnGameLoad>();
    gift->data = "welcomeGift";
    gift->value = 50;
    gift->type = DinheiroType::Azul;
    gift->dinheiroManager = money;
    world.Step(1.f / 60);
    world.Destroy(o);
  }
  EXPECT_EQ(prefs.GetInt("w2"), 51);  // paid once, without a refresh
  EXPECT_TRUE(prefs.GetBool("welcomeGift"));
}

TEST_F(EconomyTest, MoneyLoadsOncePerRun) {
  auto* money = Add<DinheiroManager>();
  money->dinheiroList.resize(2);
  money->dinheiroList[0].saveName = "yellow";
  money->dinheiroList[1].saveName = "blue";
  money->dinheiroList[1].dinheiroType = DinheiroType::Azul;
  prefs.SetInt("yellow", 7);
  prefs.SetInt("yellowB", 2);
  money->LoadMoney();
  // Changed behind the wallet's back to show that the second LoadMoney does not read again: the
  // total stays 7 + 2 = 9 instead of becoming 101.
  prefs.SetInt("yellow", 99);
  money->LoadMoney();
  EXPECT_EQ(money->GetDinheiro(DinheiroType::Amarelo)->GetMoneyQuantity(), 9);
  EXPECT_EQ(money->GetDinheiro(DinheiroType::Azul)->GetMoneyQuantity(), 0);
  // A type that no wallet has and an index past the list both give null, so callers have to check
  // the result.
  EXPECT_EQ(money->GetDinheiro(DinheiroType::SilverCoin), nullptr);
  EXPECT_EQ(money->GetDinheiro(5), nullptr);
}

TEST_F(EconomyTest, VipFlagSurvivesARestart) {
  Add<Vip>()->LoadVipStatus();
  EXPECT_FALSE(object->GetComponent<Vip>()->isVip);
  object->GetComponent<Vip>()->SetVipStatus();
  // A second component stands for the next run and learns the status only from the saved flag.
  auto* later = Add<Vip>();
  later->LoadVipStatus();
  EXPECT_TRUE(later->isVip);

  // The button is locked while the player is VIP. The rule is applied when Check runs, so it has
  // to be called again after the flag changes.
  auto* rule = Add<CheckVipRule>();
  rule->button = world.CreateObject("rename")->AddComponent<engine::Button>();
  rule->vip = later;
  rule->Check();
  EXPECT_FALSE(rule->button->interactable());
  later->isVip = false;
  rule->Check();
  EXPECT_TRUE(rule->button->interactable());
}

TEST_F(EconomyTest, CurrenciesUseTheirKeysAndTheVipFactor) {
  auto* vip = Add<Vip>();
  auto* currencies = Add<CurrencyManager>();
  currencies->database = {{1, CurrencyType::Type6, CurrencyType::Type1, "P", ""},
                          {2, CurrencyType::Type6, CurrencyType::Type1, "Q", ""},
                          {3, CurrencyType::Type2, CurrencyType::Type3, "P", ""}};
  currencies->vip = vip;
  currencies->vipFactor = 3;
  // The key is the row's cryptoKey, the text passed to Load, then the names of the layer and of
  // the currency: P, 0, Type6, Type1.
  prefs.SetInt("P0Type6Type1", 4);
  currencies->Load("0");
  CurrencyData* piece = currencies->GetData(CurrencyType::Type6, CurrencyType::Type1);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->property.cryptoKey, "P");  // the first of two with the same cell
  EXPECT_EQ(piece->GetValue(), 4);
  // Only the whole-number call is multiplied: 4 + 2 * 3 = 10, then the text "3" adds a plain 3 for
  // 13. The text "x3" is not a number and adds nothing.
  vip->isVip = true;
  piece->Increase(2);
  piece->Increase(std::string("3"));
  piece->Increase(std::string("x3"));
  EXPECT_EQ(prefs.GetInt("P0Type6Type1"), 13);
  EXPECT_FALSE(currencies->AllAvaiableByLayer(CurrencyType::Type6));
  // A layer without any rows counts as complete, so a true result does not prove that the player
  // owns something.
  EXPECT_TRUE(currencies->AllAvaiableByLayer(CurrencyType::Type8));
  EXPECT_EQ(currencies->GetData(CurrencyType::Type8, CurrencyType::Type8), nullptr);
  currencies->IncreaseRandom(CurrencyType::Type8, 1);  // an empty layer is logged
}

TEST_F(EconomyTest, ItemsAreCountedInStepsAndRemovedWhenUsedUp) {
  auto* items = Add<ItemManager>();
  ItemProperty potion{4, "", false, {}};
  items->RegisterItem(potion);
  items->RegisterItem(potion);
  items->RegisterItem(99);  // not in any database
  EXPECT_EQ(prefs.GetString("ItemData"), R"([{"id":4,"value":2}])");
  // True means that this call used up the last one. The first call leaves one and the third finds
  // none, and both return false, so the result does not tell whether an item was used.
  EXPECT_FALSE(items->UseItem(potion));
  EXPECT_TRUE(items->UseItem(potion));
  EXPECT_FALSE(items->UseItem(potion));
  EXPECT_EQ(prefs.GetString("ItemData"), "[]");

  prefs.SetString("ItemData", "not json");
  auto* reloaded = Add<ItemManager>();
  reloaded->Load();
  EXPECT_TRUE(reloaded->Data().empty());
  EXPECT_EQ(prefs.GetString("ItemData"), "[]");  // rewritten with the default
  prefs.SetString("ItemData", R"([{"id":1,"value":3}])");
  auto* fresh = Add<ItemManager>();
  fresh->Load();
  EXPECT_EQ(fresh->GetValue(1), 3);
}

TEST_F(EconomyTest, TechniquesLoadPerCharacter) {
  Character hero;
  hero.uniqueId = "hero";
  hero.characterArt.resize(1);
  for (int id : {1, 2, 3}) {
    auto t = std::make_shared<BaseTechniqueProperty>();
    t->id = id;
    hero.characterArt[0].techniques.push_back(t);
  }
  // Id 9 is not among the character's techniques. It is skipped when loading, which leaves two
  // entries in the saved order, 3 before 1.
  prefs.SetString("Techniquehero", R"([{"id":3},{"id":9},{"id":1}])");
  auto* techniques = Add<TechniqueStatic>();
  techniques->Configure(hero);
  ASSERT_EQ(techniques->userTechniques.size(), 2u);
  EXPECT_EQ(techniques->userTechniques[0]->id, 3);
  // The argument is a position in the character's own list, not an id or a place in
  // userTechniques: position 0 is id 1, which is saved, and position 1 is id 2, which is not.
  EXPECT_TRUE(techniques->TechniqueUnlocked(0));
  EXPECT_FALSE(techniques->TechniqueUnlocked(1));
  techniques->Register(*hero.characterArt[0].techniques[1], "hero");
  techniques->Register(*hero.characterArt[0].techniques[1], "hero");
  // The second registration adds no duplicate, and the unmatched id 9 stays in the save.
  EXPECT_EQ(prefs.GetString("Techniquehero"), R"([{"id":3},{"id":9},{"id":1},{"id":2}])");
}

TEST_F(EconomyTest, EventsNoLongerConfiguredAreDroppedAtLoad) {
  auto config = std::make_shared<ConfiguracaoPelquin>();
  auto spring = std::make_shared<CollectEventProperty>();
  spring->id = "spring";
  config->EventData = {spring};
  // The two outdated entries are neighbours, so a loop that erases one and then steps past the
  // next would leave "gone" behind.
  prefs.SetString("eventData", R"([{"Id":"old"},{"Id":"gone"},{"Id":"spring"}])");
  auto* events = Add<EventManager>();
  events->configuration = config;
  events->Init();
  EXPECT_EQ(prefs.GetString("eventData"), R"([{"Id":"spring"}])");
  // The event is already held from the load, so registering it again must not add a second entry.
  events->Register(*spring);
  EXPECT_EQ(events->data.size(), 1u);
  events->DeRegister(*spring);
  EXPECT_EQ(events->Contains("spring"), nullptr);
}

TEST_F(EconomyTest, UpgradeLevelsLoadForTheSelectedCharacter) {
  using Zelvor::UpgradeSave::UpgradeItemSave;
  // A key is the track name, the character and the alternative, followed by the form only when
  // that is not 0.
  EXPECT_EQ(UpgradeItemSave::Key("Pow", 0, 0, false, 0), "Pow00");
  EXPECT_EQ(UpgradeItemSave::Key("Pow", 0, 0, false, 1), "Pow001");
  EXPECT_EQ(UpgradeItemSave::Key("P", 3, 1, false, 2), "P312");
  for (auto [current, price] : {std::pair{0, 7}, {3, 28}, {9, 70}, {10, 40}, {12, 40}})
    EXPECT_EQ(Zelvor::Calculator::UpgradePriceCalculator::GetPrice(7, current), price);
  // A large base price does not wrap around to a small or negative price.
  EXPECT_EQ(Zelvor::Calculator::UpgradePriceCalculator::GetPrice(1 << 30, 5), 2147483647);
  EXPECT_EQ(Zelvor::Calculator::UpgradePriceCalculator::GetPrice(-5, 1), 0);

  auto* player = Add<PlayerInfo>();
  player->PlayerProperties.selectedCharacterID = 3;
  player->PlayerProperties.selectedAlternative = 1;
  auto* manager = Add<UpgradeAttributesManager>();
  manager->upgradeList.resize(2);
  manager->upgradeList[0].upgradeObject.upgradeName = "Pow";
  manager->upgradeList[0].upgradeObject.upgradeFactor = 0.1f;
  manager->upgradeList[1].upgradeObject.upgradeName = "Def";
  manager->upgradeList[1].upgradeObject.upgradeFactor = 0.2f;
  // The number of rules is a track's maximum level, here 5.
  for (auto& track : manager->upgradeList) track.upgradeObject.upgradeRuleList.resize(5);
  prefs.SetInt("Pow31", 2);
  auto* loader = Add<UpgradeItemStart>();
  loader->upgradeAttributesManager = manager;
  loader->playerInfo = player;
  loader->Load();
  EXPECT_EQ(manager->GetUpgrades(), (std::vector<int>{2, 0}));
  // The levels come from the argument, not from the loaded {2, 0}: 0.1 * 2 = 0.2 and 0.2 * 5 = 1.
  auto factors = manager->GetUpgradesFactor({2, 5});
  EXPECT_FLOAT_EQ(factors[0], 0.2f);
  EXPECT_FLOAT_EQ(factors[1], 1.0f);
  EXPECT_FLOAT_EQ(manager->GetUpgradesFactor({4})[1], 0);  // a short list counts as level 0
  // Another player's levels count within [0, each track's maximum].
  factors = manager->GetUpgradesFactor({-3, 99});
  EXPECT_FLOAT_EQ(factors[0], 0);
  EXPECT_FLOAT_EQ(factors[1], 0.2f * 5);

  // The form the store shows, then the current one again.
  prefs.SetInt("Def012", 3);
  // Reads Pow012 and Def012. The first was never saved and counts as 0, and the levels of the
  // selected character are replaced until LoadAttributes reads them again.
  loader->LoadAttributesOfCharacterStore(0, 1, 2);
  EXPECT_EQ(manager->GetUpgrades(), (std::vector<int>{0, 3}));
  loader->LoadAttributes();
  EXPECT_EQ(manager->GetUpgrades(), (std::vector<int>{2, 0}));
}

TEST_F(EconomyTest, ATrackSellsEachRuleOnceAndNeverCountsPastItsMaximum) {
  UpgradeAttribute track;
  track.upgradeObject.upgradeFactor = 0.5f;
  // The second number is the rule's levelRule, while the upgrade level is the position in this
  // list: level 1 picks the rule with levelRule 4.
  track.upgradeObject.upgradeRuleList = {
      {DinheiroType::Amarelo, 0}, {DinheiroType::Azul, 4}, {DinheiroType::Amarelo, 9}};
  for (int level : {0, 1, 2}) {
    track.SetUpgrade(level);
    EXPECT_TRUE(track.IsUpgradeAvaiable()) << level;
    ASSERT_TRUE(track.GetCurrentUpgradeRule()) << level;
    EXPECT_EQ(track.GetCurrentUpgradeRule()->levelRule, level == 0 ? 0 : level == 1 ? 4 : 9);
  }
  track.value = 2;
  // The loop left the level at 2, and value is the step that is added. The level itself may pass
  // the three rules and reads 4, but its effect is counted for three only: 3 * 0.5 = 1.5.
  track.EncreaseUpgrade();  // 2 + 2: past the last rule
  EXPECT_EQ(track.GetUpgrade(), 4);
  EXPECT_FALSE(track.IsUpgradeAvaiable());
  EXPECT_EQ(track.GetCurrentUpgradeRule(), nullptr);
  EXPECT_FLOAT_EQ(track.GetUpgradeValue(), 1.5f);
  EXPECT_TRUE(Zelvor::UpgradeUtils::ZelvorUtils::ValideLevel(5, 5));
  EXPECT_FALSE(Zelvor::UpgradeUtils::ZelvorUtils::ValideLevel(4, 5));
}

}  // namespace
