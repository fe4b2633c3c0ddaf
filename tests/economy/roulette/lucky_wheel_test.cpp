#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "characters/selection/CharacterListControl.h"
#include "core/StaticComponents.h"
#include "core/backend/DBRecords.h"
#include "economy/EconomyTemplates.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "economy/rewards/RewardKinds.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/roulette/RouletteManager.h"
#include "economy/roulette/RouletteMotor.h"
#include "economy/roulette/RouletteScreens.h"
#include "economy/roulette/RouletteSlot.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/platform/Adverts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"
#include "social/Experience.h"
#include "tests/core/BackendFixture.h"
#include "ui/FlexibleWindow.h"
#include "ui/UiTemplates.h"

namespace {

std::shared_ptr<BaseRewardItem> Prize(const std::string& name) {
  auto p = std::make_shared<RewardCoin>();
  p->name = name;
  p->moneyValue = 1;
  return p;
}

std::vector<int> Weights(const DynamicLuckyWheel& wheel) {
  std::vector<int> w;
  for (const auto& p : wheel.prizes) w.push_back(p.value);
  return w;
}

TEST(LuckyWheelTest, TheBackendsChanceGivesTheWeightsAndNeverACertainSpecialPrize) {
  Roulette definition;
  definition.id = 7;
  definition.prize = Prize("special");
  std::vector<std::shared_ptr<BaseRewardItem>> commons;
  for (int i = 0; i < 5; ++i) commons.push_back(Prize("common" + std::to_string(i)));
  struct Case {
    int p;
    std::vector<int> weights;
  };
  const Case cases[] = {
      {10, {1, 1, 2, 2, 2, 2}},  // 1 ticket in 10
      {3, {1, 5, 6, 6, 6, 6}},   // 1 in 30
      {20, {1, 0, 1, 1, 1, 1}},  // the first common prize cannot be won
      {21, {1, 0, 1, 1, 1, 1}},  // above 20 counts as 20
      {100, {1, 0, 1, 1, 1, 1}},
      {0, {0, 1, 1, 1, 1, 1}},  // no chance: the special prize has no ticket
      {-4, {0, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    auto wheel = roulette::BuildWheel(c.p, 7, {definition}, commons);
    ASSERT_TRUE(wheel) << c.p;
    EXPECT_EQ(Weights(*wheel), c.weights) << c.p;
    EXPECT_EQ(wheel->prizes.front().prize, definition.prize) << c.p;
  }
  EXPECT_FALSE(roulette::BuildWheel(10, 8, {definition}, commons));  // no such definition
  commons.pop_back();
  EXPECT_FALSE(roulette::BuildWheel(10, 7, {definition}, commons));  // four common prizes
}

// The started locator, the lucky wheel placed as the main menu places it, the backend stand-in
// with its sample wheels (1, 2 and 3), adverts that take one second.
class LuckyWheelFlowTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    world_->resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world_->Service<engine::UiService>().instantAnimations = true;
    world_->Service<engine::Adverts>().SetWatchSeconds(1);
    RegisterCoreTemplates(*world_);
    uitemplates::Register(*world_);
    economytemplates::Register(*world_);
    locator_ = StaticComponents::Instance();
    world_->StepFrames(2, 1.f / 60);
    auto* parent = world_->CreateObject("Canvas")->AddComponent<engine::Canvas>()->transform();
    auto& t = world_->templates();
    notice_ = t.Instantiate(uitemplates::kFlexibleWindow, parent)->GetComponent<FlexibleWindow>();
    window_ = t.Instantiate(economytemplates::kRewardWindow, parent)->GetComponent<RewardWindow>();
    wheel_ = roulettescreens::Add(*world_, parent, notice_, window_);
    ASSERT_NE(wheel_, nullptr);
    motor_ = wheel_->_motor.Get();
  }
  void TearDown() override {
    StaticComponents::instance = nullptr;
    BackendFixture::TearDown();
  }
  bool WheelShown() { return wheel_->windowParam.Object()->activeInHierarchy(); }
  void Open() {
    wheel_->Open();
    StepUntil([&] { return WheelShown(); });
    world_->StepFrames(3, 1.f / 60);
  }
  void Seconds(float s) { world_->Advance(s, 0.05f); }
  int Yellow() {
    return locator_->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)->GetMoneyQuantity();
  }

  StaticComponents* locator_ = nullptr;
  FlexibleWindow* notice_ = nullptr;
  RewardWindow* window_ = nullptr;
  RouletteManager* wheel_ = nullptr;
  RouletteMotor* motor_ = nullptr;
};

TEST_F(LuckyWheelFlowTest, AnAdvertPaysForASpinWhosePrizeIsGrantedAndShown) {
  Open();
  ASSERT_EQ(wheel_->dynamicWheels.size(), 3u);  // the backend's sample wheels, in its order
  EXPECT_EQ(wheel_->dynamicWheels[1].LuckyWheelPrize.name, "Tide");
  EXPECT_EQ(Weights(wheel_->dynamicWheels[1]), (std::vector<int>{1, 3, 4, 4, 4, 4}));  // p 5
  // The first wheel before any spin: the slots in registration order, p = 10.
  EXPECT_EQ(motor_->ui.slot[0]->percent_txt->text(), "10.00%");
  EXPECT_EQ(motor_->ui.slot[2]->percent_txt->text(), "20.00%");
  EXPECT_TRUE(wheel_->roullete_button->interactable());

  engine::Random::Seed(11);
  const int yellow = Yellow();
  const int experience = locator_->experienceComponents->Experience();
  wheel_->Spin();
  Seconds(0.5f);
  EXPECT_FALSE(motor_->Spinning());  // the advert still plays
  Seconds(1.f);
  ASSERT_TRUE(motor_->Spinning());
  EXPECT_FALSE(wheel_->close_button->interactable());
  EXPECT_FALSE(wheel_->_scrollMotor->IsDraggable);
  wheel_->Spin();  // ignored while spinning
  // Tickets: each layout slot j holds its weight of tickets valued j.
  std::map<int, int> tickets;
  for (const auto& t : motor_->roulletPrize) ++tickets[t.value];
  for (size_t j = 0; j < motor_->prizeData.size(); ++j)
    EXPECT_EQ(tickets[int(j)], motor_->prizeData[j].value);
  // 12 first-phase steps (0.1 s to 1.2 s), at most six more, then the one second wait: the
  // wheel closes and the reward window shows the prize, already granted.
  bool rewardShown = false;
  for (int frame = 0; frame < 2000 && !rewardShown; ++frame) {
    world_->Step(0.02f);
    rewardShown = window_->IsOpen();
  }
  ASSERT_TRUE(rewardShown);
  EXPECT_FALSE(motor_->Spinning());
  EXPECT_FALSE(WheelShown());
  const bool paid = Yellow() > yellow || locator_->experienceComponents->Experience() > experience;
  EXPECT_TRUE(paid);
  Seconds(3.f);  // the reward window's time, then the wheel again
  EXPECT_FALSE(window_->IsOpen());
  EXPECT_TRUE(WheelShown());
  EXPECT_TRUE(wheel_->close_button->interactable());
}

// The wheel chooser steps as the store's strip does (">" brings the next wheel), a wheel clicked
// comes to the centre, and a spin holds the chooser against clicks too.
TEST_F(LuckyWheelFlowTest, TheChooserStepsLikeTheStoresStripAndTakesClicksOutsideASpin) {
  Open();
  CharacterListControl& chooser = *wheel_->_scrollMotor.Get();
  ASSERT_EQ(chooser.controlButtons.size(), 2u);
  const int start = chooser.GetCenteredContentID();
  chooser.controlButtons[1]->Press();  // ">"
  Seconds(1.5f);
  EXPECT_EQ(chooser.GetCenteredContentID(), (start + 1) % 3);
  chooser.controlButtons[0]->Press();  // "<"
  Seconds(1.5f);
  EXPECT_EQ(chooser.GetCenteredContentID(), start);

  auto boxHolding = [&](int contentID) -> engine::Button* {
    for (auto& box : chooser.listBoxes)
      if (box && box->Shown() && box->GetContentID() == contentID)
        return box->GetComponent<engine::Button>();
    return nullptr;
  };
  const int other = (start + 2) % 3;
  ASSERT_TRUE(boxHolding(other));
  boxHolding(other)->Press();
  Seconds(1.5f);
  EXPECT_EQ(chooser.GetCenteredContentID(), other);

  wheel_->Spin();
  Seconds(1.5f);
  ASSERT_TRUE(motor_->Spinning());
  ASSERT_TRUE(boxHolding(start));
  boxHolding(start)->Press();
  Seconds(0.5f);
  EXPECT_EQ(chooser.GetCenteredContentID(), other) << "a click during a spin moved the chooser";
}

TEST_F(LuckyWheelFlowTest, ASecondSpinStepsOnFromWhereTheFirstStopped) {
  Open();
  wheel_->index = 0;
  motor_->Configure(0, wheel_->dynamicWheels[0].prizes, nullptr);
  motor_->initialized = true;  // a spin has run in this opening
  motor_->lastIndex = 4;
  motor_->StartRoulette();
  // The highlighted slots, in order, until the motor stops.
  std::vector<int> seen;
  for (int frame = 0; frame < 4000 && (motor_->Spinning() || seen.empty()); ++frame) {
    world_->Step(0.02f);
    int at = -1;
    for (size_t i = 0; i < motor_->ui.slot.size(); ++i)
      if (motor_->ui.lastSlot.Get() == motor_->ui.slot[i].Get()) at = int(i);
    if (at >= 0 && (seen.empty() || seen.back() != at)) seen.push_back(at);
  }
  // Eight first-phase steps from slot 4 (12 - 4), then the second phase from slot 0 to the
  // drawn slot.
  ASSERT_GE(seen.size(), 9u);
  EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 8),
            (std::vector<int>{4, 5, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(seen[8], 0);
  EXPECT_EQ(seen.back(), motor_->lastIndex);

  // Closing clears the mark: the next opening's first spin starts from slot 0 again.
  wheel_->Close();
  EXPECT_FALSE(motor_->initialized);
}

// The backend's list builds at most roulette::kMaxWheels wheels, each wheel once.
TEST_F(LuckyWheelFlowTest, AListPastItsBoundBuildsNoWheelAndAWheelNamedAgainIsLeftOut) {
  struct Case {
    const char* what;
    std::vector<DBLuckyWheel> list;
    size_t built;
  };
  const std::vector<DBLuckyWheel> tooMany(roulette::kMaxWheels + 1, DBLuckyWheel{"Ember", 1, 10});
  const Case cases[] = {
      {"past the bound", tooMany, 0},
      {"named again", {{"Ember", 1, 10}, {"Ember", 1, 20}, {"Tide", 2, 5}}, 2},
      {"at the bound",
       std::vector<DBLuckyWheel>(roulette::kMaxWheels, DBLuckyWheel{"Ember", 1, 10}), 1},
  };
  for (const Case& c : cases) {
    wheel_->BuildWheels(c.list);
    EXPECT_EQ(wheel_->dynamicWheels.size(), c.built) << c.what;
  }
}

TEST_F(LuckyWheelFlowTest, WheelsTheClientDoesNotKnowLeaveTheSpinOff) {
  wheel_->dynamicRewards.clear();  // the backend's wheels 1 to 3 match no definition
  Open();
  EXPECT_TRUE(wheel_->dynamicWheels.empty());
  EXPECT_TRUE(wheel_->emptyText->gameObject()->activeSelf());
  EXPECT_FALSE(wheel_->roullete_button->interactable());
  wheel_->ExecuteSpin();  // as a finished advert would
  EXPECT_FALSE(motor_->Spinning());
}

}  // namespace
