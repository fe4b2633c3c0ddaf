/*
 * Plays the mission board through its buttons and reads back captions, objective lines, the wallet
 * and the mission records. The fixture builds the screens anew for each test; Choose then picks a
 * category in the shared dialog, which hands over to the board, whose one button accepts, cancels
 * or collects depending on the mission's state. Kills are reported to the locator's MissionScore,
 * and the tests open the category again to see the progress. Two tests also configure the board
 * directly, and the last one checks MissionUI alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/money/Dinheiro.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "social/Experience.h"
#include "social/MissionManager.h"
#include "social/MissionScoreManager.h"
#include "social/missions/MissionMenu.h"
#include "social/missions/MissionMenuManager.h"
#include "social/missions/MissionScreens.h"
#include "social/missions/MissionSelection.h"
#include "social/missions/MissionUI.h"
#include "tests/economy/LocatorFixture.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiTemplates.h"

namespace {

// The started locator with the sample catalogue, and the board placed beside the shared
// selection screen, message dialog and reward window, as the main menu places them.
class MissionBoardTest : public LocatorTest {
 protected:
  // The order matters: templates are registered before they are instantiated, the locator is
  // started before its Mission is read, and the three shared screens exist before
  // missionscreens::Add receives them. Instant animations let a screen change finish within the
  // few frames that Frames steps.
  MissionBoardTest() {
    world.Service<engine::UiService>().instantAnimations = true;
    uitemplates::Register(world);
    Start();
    auto* parent = world.CreateObject("Canvas")->AddComponent<engine::Canvas>()->transform();
    auto& t = world.templates();
    selection = t.Instantiate(uitemplates::kSelectionMenu, parent)->GetComponent<SelectionMenu>();
    message = t.Instantiate(uitemplates::kMessageMenu, parent)->GetComponent<MessageMenu>();
    rewards =
        t.Instantiate(uitemplates::kMultipleImageMenu, parent)->GetComponent<MultipleImageMenu>();
    categories = missionscreens::Add(world, parent, selection, message, rewards);
    board = categories->_manager.Get();
    ui = board->_ui.Get();
    missions = locator->Mission.Get();
    Frames();
  }
  void Frames() { world.StepFrames(3, 1.f / 60); }
  // The cast is unchecked, so the component passed must be a MenuCharacterUpgrade screen.
  bool Shown(engine::Component* screen) {
    auto* s = static_cast<MenuCharacterUpgrade*>(screen);
    return s->animationParams.canvasObject()->activeSelf();
  }
  // Picks a category of the dialog by its id, as the player does with the arrows.
  void Choose(const std::string& id) {
    // The id must be among the dialog's entries, or the loop never ends. In these tests "0" opens
    // the active missions, "1" character, "2" money and "3" item.
    categories->OpenSelection();
    Frames();
    while (categories->selectionObjectList[size_t(categories->index)].id != id)
      selection->_ui->rightButton->Press();
    selection->_ui->confirmButton->Press();
    Frames();
  }
  void Confirm() {
    ui->confirmButton->Press();
    Frames();
  }
  // Each kill is scored once and counts for the missions active at that moment, so a single call
  // can advance missions of several categories.
  void Kills(int n) {
    for (int i = 0; i < n; ++i) locator->MissionScore->AddScore(false, "kael");
  }
  std::string Caption() { return ui->confirmButtonText->text(); }
  std::vector<std::string> Objectives() {
    std::vector<std::string> out;
    for (auto& line : ui->objetiveList) out.push_back(line->text());
    return out;
  }
  // The tests compare this with an earlier reading, so they do not depend on the starting balance.
  int Yellow() { return Wallet(DinheiroType::Amarelo).GetMoneyQuantity(); }

  SelectionMenu* selection = nullptr;
  MessageMenu* message = nullptr;
  MultipleImageMenu* rewards = nullptr;
  MissionSelection* categories = nullptr;
  QRT::MissionMenuManager* board = nullptr;
  QRT::MissionUI* ui = nullptr;
  QRT::MissionManager* missions = nullptr;
};

TEST_F(MissionBoardTest, AcceptCountCollectOncePaysOnceAndAdvancesTheStep) {
  Choose("1");
  ASSERT_TRUE(Shown(categories->_menu.Get()));
  EXPECT_EQ(ui->rewardName->text(), "Defeat 5");
  // The mission has one objective, and the two remaining lines of the board must read empty rather
  // than keep old text.
  EXPECT_EQ(Objectives(), (std::vector<std::string>{"Defeat: 5 enemies", "", ""}));
  EXPECT_EQ(ui->rewardList[1]->text(), "Yellow coins: 100 yellow coins");
  EXPECT_EQ(Caption(), "Accept");
  Confirm();
  EXPECT_EQ(Caption(), "Cancel");
  // Accepting turns the description "Defeat: 5 enemies" into a counter, here still at zero.
  EXPECT_EQ(Objectives()[0], "0/5 All");
  Kills(5);
  Choose("1");
  EXPECT_EQ(Objectives()[0], "5/5 All Complete");
  EXPECT_EQ(Caption(), "Reward");
  // Read before collecting, so the difference is exactly the 100 yellow coins announced in the
  // reward list.
  const int before = Yellow();
  Confirm();
  EXPECT_EQ(Yellow(), before + 100);
  EXPECT_TRUE(Shown(rewards));
  EXPECT_FALSE(Shown(categories->_menu.Get()));
  // Collecting ends the record, which frees the category for its next step.
  EXPECT_EQ(missions->GetMission(MissionType::character), nullptr);
  // The board now offers the next step; nothing is left to collect.
  EXPECT_EQ(ui->rewardName->text(), "Defeat 10");
  EXPECT_EQ(Caption(), "Accept");
  board->ButtonAction();  // accepts the next step, pays nothing
  EXPECT_EQ(Yellow(), before + 100);
  rewards->_ui->backButton->Press();
  Frames();
  EXPECT_TRUE(Shown(selection));
}

TEST_F(MissionBoardTest, AnotherActiveMissionOfTheCategoryLeavesTheButtonEmptyAndOff) {
  Choose("2");
  Confirm();  // accepts the first money mission
  // Moves to the second money mission while the first is active. A category holds one active
  // mission, so this one can be neither accepted nor cancelled.
  ui->rightButton->Press();
  EXPECT_EQ(ui->rewardName->text(), "Red harvest");
  EXPECT_EQ(Caption(), "");
  EXPECT_FALSE(ui->confirmButton->interactable());
  // Calls the action directly, past the disabled button: it must refuse by itself, and the active
  // mission is still the one with id 0.
  board->ButtonAction();
  EXPECT_EQ(missions->GetMission(MissionType::money)->id, 0);
  ui->leftButton->Press();
  EXPECT_EQ(Caption(), "Cancel");
  EXPECT_TRUE(ui->confirmButton->interactable());
  // Cancelling asks first; going back keeps the mission, confirming ends it.
  Confirm();
  ASSERT_TRUE(Shown(message));
  message->_ui->backButton->Press();
  Frames();
  EXPECT_TRUE(Shown(categories->_menu.Get()));
  ASSERT_NE(missions->GetMission(MissionType::money), nullptr);
  Confirm();
  message->_ui->confirmButton->Press();
  Frames();
  EXPECT_EQ(missions->GetMission(MissionType::money), nullptr);
  EXPECT_EQ(Caption(), "Accept");
}

TEST_F(MissionBoardTest, UnavailableDoneAndEmptyCategories) {
  // An unavailable mission says so and comes back to the board.
  Choose("3");
  ui->rightButton->Press();
  EXPECT_EQ(ui->rewardName->text(), "Shield trial");
  Confirm();
  ASSERT_TRUE(Shown(message));
  EXPECT_EQ(message->_ui->messageText->text(), "This mission cannot be accepted yet.");
  EXPECT_EQ(missions->GetMission(MissionType::item), nullptr);
  message->_ui->confirmButton->Press();
  Frames();
  EXPECT_TRUE(Shown(categories->_menu.Get()));

  // Every step done: the last step's title, "complete", empty lines, the button off.
  const MissionProperty* first =
      missions->configuration->gameMission.GetProperty(MissionType::character, 0);
  // Brings the category to its end without playing the steps one after another.
  missions->OverrideMissionStep(*first);
  Choose("1");
  EXPECT_EQ(ui->rewardName->text(), "complete");
  EXPECT_EQ(Objectives(), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(ui->confirmButton->interactable());

  // A category the catalogue has no mission for.
  board->Configure(MissionType::technique);
  EXPECT_EQ(ui->rewardName->text(), QRT::MissionMenuManager::kNoMissions);
  EXPECT_FALSE(ui->confirmButton->interactable());
  // With an empty list there is no mission to act on and no index to step to, so both calls must
  // change nothing.
  board->ButtonAction();
  board->ChangeMission(true);
  EXPECT_TRUE(missions->loadedMissions.empty());
}

TEST_F(MissionBoardTest, ActiveMissionsViewAndNoneLeft) {
  Choose("0");  // none yet: a message, then the dialog again
  ASSERT_TRUE(Shown(message));
  EXPECT_EQ(message->_ui->messageText->text(), "You have no active missions.");
  message->_ui->confirmButton->Press();
  Frames();
  EXPECT_TRUE(Shown(selection));
  selection->_ui->closeButton->Press();
  Frames();

  Choose("2");
  Confirm();
  Choose("3");
  Confirm();
  // The same four kills complete both accepted missions, Quick coins of money and Potion run of
  // item.
  Kills(4);
  Choose("0");
  ASSERT_TRUE(Shown(categories->_menu.Get()));
  EXPECT_EQ(ui->rewardName->text(), "Quick coins");
  EXPECT_EQ(Caption(), "Reward");
  // In this view the arrows move between active missions of different categories.
  ui->rightButton->Press();
  EXPECT_EQ(ui->rewardName->text(), "Potion run");
  EXPECT_EQ(Objectives()[0], "4/4 All Complete");
  // Read while Potion run is on the board; the test then steps back to Quick coins, the one it
  // collects.
  const int before = Yellow();
  ui->leftButton->Press();
  Confirm();  // collecting here returns to the categories after the reward window
  EXPECT_EQ(Yellow(), before + 150);
  rewards->_ui->backButton->Press();
  Frames();
  EXPECT_TRUE(Shown(selection));
  // Potion run is complete too but was not collected, so its record stays.
  ASSERT_EQ(missions->loadedMissions.size(), 1u);
  EXPECT_EQ(missions->loadedMissions[0].type, MissionType::item);
}

TEST_F(MissionBoardTest, TheActiveMissionIsFoundByItsPlaceNotItsId) {
  // The ids are changed in a copy, which then replaces the configuration before the mission is
  // registered.
  auto config = std::make_shared<ConfiguracaoPelquin>(*missions->configuration);
  auto& money =
      const_cast<std::vector<MissionProperty>&>(config->gameMission.GetData(MissionType::money));
  // Neither id equals its place in the list: the second mission has id 40 at index 1. A board that
  // took the id for an index would look far past the two entries used here.
  money[0].id = 7;
  money[1].id = 40;
  missions->configuration = config;
  missions->RegisterMission(0, money[1], "");
  board->Configure(MissionType::money);
  EXPECT_EQ(board->index, 1);
  EXPECT_EQ(ui->rewardName->text(), "Red harvest");
  EXPECT_EQ(Caption(), "Cancel");
  board->ChangeMission(true);  // wraps to the first, which is not the active one
  EXPECT_EQ(ui->rewardName->text(), "Quick coins");
  EXPECT_EQ(Caption(), "");
}

TEST(MissionUITest, ProgressSkipsObjectivesTheRecordHasNoSlotFor) {
  engine::World world;
  auto* ui = world.CreateObject("ui")->AddComponent<QRT::MissionUI>();
  for (int i = 0; i < 2; ++i)
    ui->objetiveList.push_back(world.CreateObject("line")->AddComponent<engine::Text>());
  MissionStep step;
  step.objective = {{5, MissionDefeatType::All}, {2, MissionDefeatType::Beasts}};
  // A marker text, so that a line left alone can be told from one that was written or blanked.
  ui->objetiveList[1]->SetText("before");
  QRT::MissionLoadData record(1, MissionType::character, {{5, MissionDefeatType::All}});
  record.DefeatSlots[0].defeatCount = 3;
  ui->UpdateObjectiveProgress(record, step);
  EXPECT_EQ(ui->objetiveList[0]->text(), "3/5 All");
  EXPECT_EQ(ui->objetiveList[1]->text(), "before");
  // With one objective left, UpdateUI clears the second line, whereas UpdateObjectiveProgress had
  // left it as it was.
  step.objective.resize(1);
  ui->UpdateUI(step);  // a line past the step's objectives reads empty
  EXPECT_EQ(ui->objetiveList[1]->text(), "");
}

}  // namespace
