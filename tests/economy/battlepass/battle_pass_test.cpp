/*
 * Builds a battle pass window in its own world and checks which tiers can be claimed at a given
 * score, what a claim pays and that it is remembered after a restart. Each Client runs on a
 * preference file and the fixture supplies one file per test, so a second Client on the same file,
 * created after the first is gone, acts as the restarted program. Scores go straight into the
 * preferences; Open or ConfigureWindow then brings them to the slots.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "core/StaticComponents.h"
#include "economy/battlepass/BattlePassManager.h"
#include "economy/battlepass/BattlePassScreens.h"
#include "economy/battlepass/BattlePassSlot.h"
#include "economy/battlepass/BattlePassSlotManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/rewards/RewardKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"

namespace {

// The amount goes into both the name and the value, so claiming Tier(150, 20) must raise the
// yellow coins by exactly 20.
BattlePassReward Tier(int score, int coins) {
  auto coin = std::make_shared<RewardCoin>();
  coin->name = std::to_string(coins) + " yellow coins";
  coin->moneyType = DinheiroType::Amarelo;
  coin->moneyValue = coins;
  BattlePassReward tier;
  tier.scoreNeeded = score;
  tier.property.name = coin->name;
  tier.property.reward = coin;
  return tier;
}

// A client on a preference file: the started locator and the battle pass window placed as the
// main menu places it, with four tiers (0, 100, 150 and 200 points).
struct Client {
  explicit Client(const std::string& file) {
    // Set before the components are created, so what they read at start comes from this file.
    world.SetPrefs(engine::PreferenceStore::Open(file));
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world.Service<engine::UiService>().instantAnimations = true;
    RegisterCoreTemplates(world);
    locator = StaticComponents::Instance();
    world.Step(1.f / 60);
    auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    pass = battlepassscreens::Add(world, canvas->transform());
    // The position here is the slot number: Slot(2) is the tier of 150 points and 20 coins.
    pass->rewards = {Tier(0, 5), Tier(100, 10), Tier(150, 20), Tier(200, 40)};
  }
  // The instance is static and would outlive this world. Without the reset the next Client in the
  // process could be handed a locator that belongs to a destroyed world.
  ~Client() { StaticComponents::instance = nullptr; }
  void Open() {
    pass->INPUT_Open();
    world.StepFrames(3, 1.f / 60);
  }
  // The index is unchecked, so the slot must already exist.
  BattlePassSlot& Slot(int i) { return *pass->slotManager->slots[size_t(i)]; }
  int Yellow() {
    return locator->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)->GetMoneyQuantity();
  }
  engine::World world;
  StaticComponents* locator = nullptr;
  BattlePassManager* pass = nullptr;
};

class BattlePassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and neighbouring tests off each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("battle-pass-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    file_ = (dir_ / "preferences.sqlite3").string();
  }
  // Runs after the test body has ended, so its local clients are gone before the directory is
  // removed.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::string file_;
};

TEST_F(BattlePassTest, TiersShowAgainstTheSavedScore) {
  Client client(file_);
  client.Open();
  EXPECT_EQ(client.pass->_UI.amountText->text(), "<sprite=1> 0");  // no score ever stored
  EXPECT_EQ(client.Slot(0).lower_text->text(), BattlePassSlot::kTapToUnlock);  // needs 0
  EXPECT_EQ(client.Slot(1).amount_text->text(), "<sprite=1> 100");
  EXPECT_FALSE(client.Slot(1).button->interactable());

  client.world.prefs().SetInt("battlePassScore3", 150);
  client.pass->ConfigureWindow();
  EXPECT_EQ(client.pass->_UI.amountText->text(), "<sprite=1> 150");
  for (int i : {0, 1, 2}) {  // 150 reaches the tier of exactly 150
    EXPECT_EQ(client.Slot(i).lower_text->text(), BattlePassSlot::kTapToUnlock) << i;
    EXPECT_EQ(client.Slot(i).amount_text->text(), "") << i;
    EXPECT_TRUE(client.Slot(i).button->interactable()) << i;
  }
  EXPECT_EQ(client.Slot(3).amount_text->text(), "<sprite=1> 200");
  EXPECT_EQ(client.Slot(3).lower_text->text(), "");

  // A shorter list hides the slots it does not use.
  client.pass->rewards.resize(2);
  client.pass->ConfigureWindow();
  // Slots are kept for reuse: two tiers remain, yet all four slots exist and the surplus is only
  // switched off.
  EXPECT_EQ(client.pass->slotManager->slots.size(), 4u);
  EXPECT_FALSE(client.Slot(3).gameObject()->activeSelf());
}

TEST_F(BattlePassTest, AReachedTierPaysOnceAlsoAcrossARestart) {
  int paid = 0;
  {
    // The enclosing scope destroys this client, and with it the static locator, before the second
    // one opens the file.
    Client client(file_);
    client.world.prefs().SetInt("battlePassScore3", 150);
    client.Open();
    const int before = client.Yellow();
    client.Slot(2).button->Press();
    paid = client.Yellow() - before;
    EXPECT_EQ(paid, 20);
    EXPECT_TRUE(client.world.prefs().GetBool("battle32", false));
    EXPECT_EQ(client.Slot(2).lower_text->text(), "");
    EXPECT_EQ(client.Slot(2).amount_text->text(), "");
    EXPECT_FALSE(client.Slot(2).button->interactable());
    // Calling OnClick directly passes over the disabled button, so the slot itself has to refuse a
    // second payment.
    client.Slot(2).OnClick();  // a stale window's tap
    EXPECT_EQ(client.Yellow() - before, 20);
  }
  Client again(file_);
  again.Open();
  // Read afresh, so the checks below measure only what this second client pays.
  const int before = again.Yellow();
  EXPECT_FALSE(again.Slot(2).button->interactable());
  again.Slot(2).OnClick();
  EXPECT_EQ(again.Yellow(), before);
  again.Slot(1).button->Press();  // tiers are claimed in any order
  EXPECT_EQ(again.Yellow(), before + 10);
}

}  // namespace
