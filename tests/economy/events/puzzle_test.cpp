/*
 * Checks a puzzle whose pieces are currency counts: a full set arms the reward button, and
 * pressing it spends the set and pays and shows one prize drawn by weight. The counts live in the
 * locator's currency manager; the tests write them there, and the board follows when the menu
 * opens or Configure runs. OpenReward goes through the whole exchange, while SetReward only draws
 * and shows, so the weights can be tested without refilling the pieces.
 */
#include <gtest/gtest.h>

#include <map>

#include "economy/EconomyTemplates.h"
#include "economy/events/EventScreens.h"
#include "economy/events/PuzzleManager.h"
#include "economy/events/PuzzleMenu.h"
#include "economy/events/PuzzleRow.h"
#include "economy/events/PuzzleUI.h"
#include "economy/money/CurrencyManager.h"
#include "economy/rewards/RewardKinds.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/economy/LocatorFixture.h"
#include "ui/IconChooser.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

namespace {

// The sample puzzle (four shards, prizes weighted 6, 3 and 1) with the reward window and the
// rewards popup, as the main menu places them.
class PuzzleTest : public LocatorTest {
 protected:
  void SetUp() override {
    engine::Transform* parent = StartWithCanvas();
    rewardWindow = world.templates()
                       .Instantiate(economytemplates::kRewardWindow, parent)
                       ->GetComponent<RewardWindow>();
    popup = world.templates()
                .Instantiate(uitemplates::kMultipleImageMenu, parent)
                ->GetComponent<MultipleImageMenu>();
    // The reward window and the popup must exist by now, since the puzzle is handed both.
    menu = eventscreens::Add(world, parent, {rewardWindow, popup, nullptr}).puzzle;
    manager = menu->_manager.Get();
    ui = manager->_ui.Get();
  }
  void Frames(int n = 3) { world.StepFrames(n, 1.f / 60); }
  CurrencyData& Piece(int type) {
    return *locator->CurrencyManager->GetData(kPuzzleLayer, CurrencyType(type));
  }
  // Fills the pieces in order from type 0; types beyond the given counts keep what they had.
  void Hold(std::initializer_list<int> counts) {
    int type = 0;
    for (int c : counts) Piece(type++).SetValue(c);
  }
  bool MenuOpen() const { return menu->animationParams.canvasObject()->activeSelf(); }
  std::string Shown() const { return rewardWindow->_ui->description_text->text(); }
  // A prize list of the given weights, named "a", "b", ... and paying nothing.
  void Prizes(std::initializer_list<int> weights) {
    // Edits a copy and swaps it in, so the sample event keeps its own prizes.
    auto event = std::make_shared<EventProperty>(*manager->eventProperty);
    event->reward.clear();
    char name = 'a';
    for (int w : weights) {
      FortuneWheelItem item;
      item.reward = std::make_shared<BaseRewardItem>();
      item.reward->name = std::string(1, name++);
      item.probability = w;
      event->reward.push_back(item);
    }
    manager->eventProperty = event;
  }

  RewardWindow* rewardWindow = nullptr;
  MultipleImageMenu* popup = nullptr;
  PuzzleMenu* menu = nullptr;
  PuzzleManager* manager = nullptr;
  PuzzleUI* ui = nullptr;
};

TEST_F(PuzzleTest, TheBoardShowsHeldPiecesAndArmsTheButtonOnlyWhenASetIsHeld) {
  // Four pieces in all, but none of the first kind: the spare second piece must not make up for
  // it.
  Hold({0, 2, 1, 1});
  menu->Open();
  Frames();
  ASSERT_TRUE(MenuOpen());
  EXPECT_EQ(ui->tittle_text->text(), "Shard puzzle");
  ASSERT_EQ(ui->rowData.size(), 4u);
  PuzzleRow& missing = *ui->rowData[0].Row;
  PuzzleRow& twice = *ui->rowData[1].Row;
  EXPECT_EQ(missing.value_text->text(), "");
  EXPECT_EQ(GetSprite(missing.icon_image.Get()), ui->rowData[0].offIcon);
  EXPECT_EQ(twice.value_text->text(), "2");
  EXPECT_EQ(GetSprite(twice.icon_image.Get()), ui->rowData[1].onIcon);
  EXPECT_FALSE(manager->rewardAvaiable);
  EXPECT_FALSE(ui->reward_button->interactable());
  // Called directly, because the disabled button would not show whether the manager itself refuses
  // an incomplete set.
  manager->OpenReward();  // incomplete: nothing happens
  EXPECT_EQ(Piece(1).GetValue(), 2);

  // Every piece held once is not enough when a set takes two of each.
  Hold({1, 2, 1, 1});
  // The number of each piece that one set takes. At 2 the counts 1, 2, 1, 1 fall short for three
  // kinds; at 1 the same counts complete a set.
  locator->CurrencyManager->defaultValue = 2;
  manager->Configure();
  EXPECT_FALSE(ui->reward_button->interactable());
  locator->CurrencyManager->defaultValue = 1;
  manager->Configure();
  EXPECT_TRUE(ui->reward_button->interactable());
}

TEST_F(PuzzleTest, CollectingSpendsOneSetAndPaysAndShowsOnePrize) {
  // One set takes one of each, so 1, 2, 1, 3 becomes 0, 1, 0, 2.
  Hold({1, 2, 1, 3});
  menu->Open();
  Frames();
  const int yellow = Wallet(DinheiroType::Amarelo).GetMoneyQuantity();
  const int spheres = Wallet(DinheiroType::Universal).GetMoneyQuantity();
  ui->reward_button->Press();
  Frames();
  EXPECT_EQ(Piece(0).GetValue(), 0);
  EXPECT_EQ(Piece(1).GetValue(), 1);
  EXPECT_EQ(Piece(3).GetValue(), 2);
  EXPECT_FALSE(MenuOpen());
  ASSERT_TRUE(rewardWindow->IsOpen());
  // This test fixes no seed, so it reads which prize the window names and then checks the wallet
  // that belongs to it. For experience only the name is checked.
  const std::string prize = Shown();
  if (prize == "500 yellow coins")
    EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), yellow + 500);
  else if (prize == "5 universal spheres")
    EXPECT_EQ(Wallet(DinheiroType::Universal).GetMoneyQuantity(), spheres + 5);
  else
    EXPECT_EQ(prize, "1000 experience");
  EXPECT_FALSE(ui->reward_button->interactable());  // the first shard is gone
}

TEST_F(PuzzleTest, PrizesAreDrawnByWeightAndWithoutAPositiveWeightNoPieceIsSpent) {
  menu->Open();
  Frames();
  // A fixed seed makes the draws repeatable, so the tolerance below cannot fail by chance from run
  // to run.
  engine::Random::Seed(7);
  Prizes({3, 1});
  std::map<std::string, int> drawn;
  for (int i = 0; i < 400; ++i) {
    ASSERT_TRUE(manager->SetReward());
    ++drawn[Shown()];
  }
  // Weights 3 and 1 give "a" three quarters of 400 draws, which is 300. The standard deviation is
  // about 8.7, so a margin of 40 is more than four times that.
  EXPECT_NEAR(drawn["a"], 300, 40);
  EXPECT_EQ(drawn["a"] + drawn["b"], 400);

  // A weight of zero or less gives no chance at all, so "b" has to win all 50 draws.
  Prizes({0, 5, -2});
  drawn.clear();
  for (int i = 0; i < 50; ++i) {
    manager->SetReward();
    ++drawn[Shown()];
  }
  EXPECT_EQ(drawn["b"], 50);

  Prizes({0, -1});
  Hold({1, 1, 1, 1});
  manager->Configure();
  // Availability depends on the pieces alone, even when no prize can be drawn. OpenReward
  // therefore has to find a prize before it spends anything, or the set would be lost for nothing.
  ASSERT_TRUE(manager->rewardAvaiable);
  manager->OpenReward();
  EXPECT_EQ(Piece(0).GetValue(), 1);
  EXPECT_FALSE(manager->SetReward());
}

TEST_F(PuzzleTest, ThePreviewListsEveryPrizeAndLeadsBack) {
  menu->Open();
  Frames();
  manager->PreviewReward();
  Frames();
  EXPECT_FALSE(MenuOpen());
  ASSERT_TRUE(popup->animationParams.canvasObject()->activeSelf());
  std::vector<std::string> rows;
  // The popup's list can contain empty or switched-off rows, so only the active ones are
  // collected, in the order of the prizes.
  for (const auto& row : popup->_ui->objectList)
    if (row && row->thisObject->activeSelf()) rows.push_back(row->descriptionText->text());
  EXPECT_EQ(rows, (std::vector<std::string>{"500 yellow coins", "5 universal spheres",
                                            "1000 experience"}));
  // Going back closes the circle: the preview had shut the puzzle menu, and this opens it again.
  popup->_ui->backButton->Press();
  Frames();
  EXPECT_TRUE(MenuOpen());
}

}  // namespace
