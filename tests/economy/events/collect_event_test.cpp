/*
 * Follows a collection event from acceptance through counting to its payout, and checks what the
 * start makes of a damaged saved list. A single button accepts, cancels or collects, depending on
 * the registration in the event manager, the flower count and the completion flag in the
 * preferences. The tests change that shared state and then call ButtonEvent, which acts on the
 * current count; Init or Configure refreshes the labels.
 */
#include <gtest/gtest.h>

#include "economy/EconomyTemplates.h"
#include "economy/EventManager.h"
#include "economy/events/CollectEventManager.h"
#include "economy/events/CollectEventUI.h"
#include "economy/events/EventScreens.h"
#include "economy/money/CurrencyManager.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "social/Experience.h"
#include "tests/economy/LocatorFixture.h"

namespace {

// The sample collection event ("spring": 10 flowers for 300 yellow coins and 2 spheres) on a
// scene with the reward window, as the main menu places it.
class CollectEventTest : public LocatorTest {
 protected:
  void SetUp() override {
    engine::Transform* parent = StartWithCanvas();
    GameObject* reward = world.templates().Instantiate(economytemplates::kRewardWindow, parent);
    rewardWindow = reward->GetComponent<RewardWindow>();
    // Only the reward window is passed on; the other two places stay null because these tests use
    // nothing but the collection screen.
    screen = eventscreens::Add(world, parent, {rewardWindow, nullptr, nullptr}).collect;
    ui = screen->_ui.Get();
  }
  using GameObject = engine::GameObject;
  void Frames(int n = 3) { world.StepFrames(n, 1.f / 60); }
  // Refers to the locator's own entry, so SetValue changes the count the screen works with. The
  // lookup is not checked for null.
  CurrencyData& Flowers() {
    return *locator->CurrencyManager->GetData(CurrencyType::Type2, CurrencyType::Type1);
  }
  std::string ButtonTittle() const { return ui->_buttonTittle->text(); }
  std::string Target() const { return ui->_target->text(); }
  bool Registered() { return locator->_eventManager->Contains("spring") != nullptr; }
  bool ScreenOpen() const { return screen->_windowParam.canvasObject()->activeSelf(); }

  RewardWindow* rewardWindow = nullptr;
  CollectEventManager* screen = nullptr;
  CollectEventUI* ui = nullptr;
};

TEST_F(CollectEventTest, AcceptCancelAndCollectFollowTheCount) {
  screen->Init();
  Frames();
  ASSERT_TRUE(ScreenOpen());
  EXPECT_EQ(ui->_tittle->text(), "Spring Festival");
  EXPECT_EQ(ButtonTittle(), "accept");
  EXPECT_EQ(Target(), "");

  screen->ButtonEvent();
  EXPECT_TRUE(Registered());
  EXPECT_EQ(ButtonTittle(), "cancel");
  EXPECT_EQ(Target(), "0/10");
  // Registers behind the button's back, because a second press would cancel instead.
  locator->_eventManager->Register(*screen->property);  // accepting twice keeps one entry
  EXPECT_EQ(prefs.GetString("eventData"), R"([{"Id":"spring"}])");

  // A watched advert adds 3; cancelling drops the acceptance and the count.
  screen->RequestRewardedVideo();
  // The advert is given time to finish before the count is read.
  Seconds(1.5f);
  EXPECT_EQ(Flowers().GetValue(), 3);
  EXPECT_EQ(Target(), "3/10");
  screen->ButtonEvent();
  EXPECT_FALSE(Registered());
  EXPECT_EQ(Flowers().GetValue(), 0);
  EXPECT_EQ(ButtonTittle(), "accept");
  EXPECT_EQ(Target(), "");

  // Not accepted, yet at the target (12 shows as 10/10): collecting pays every reward, shows
  // the first and leaves a looping event to be accepted again from 0.
  const int yellow = Wallet(DinheiroType::Amarelo).GetMoneyQuantity();
  const int spheres = Wallet(DinheiroType::Universal).GetMoneyQuantity();
  // Set without accepting first: a reached target decides the button even when the event is not
  // registered.
  Flowers().SetValue(12);
  screen->Configure();
  EXPECT_EQ(ButtonTittle(), "Reward");
  EXPECT_EQ(Target(), "10/10");
  screen->ButtonEvent();
  Frames();
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), yellow + 300);
  EXPECT_EQ(Wallet(DinheiroType::Universal).GetMoneyQuantity(), spheres + 2);
  // The surplus goes as well: 12 held against a target of 10 leaves 0, not 2.
  EXPECT_EQ(Flowers().GetValue(), 0);
  EXPECT_FALSE(ScreenOpen());
  EXPECT_TRUE(rewardWindow->IsOpen());
  EXPECT_EQ(rewardWindow->_ui->description_text->text(), "300 yellow coins");
  // A looping event sets no completion flag, so the next Init can offer it again.
  EXPECT_FALSE(prefs.GetBool("EventCompletespring"));
  screen->Init();
  Frames();
  EXPECT_EQ(ButtonTittle(), "accept");
  EXPECT_TRUE(ui->_button->interactable());
}

TEST_F(CollectEventTest, AOneTimeEventIsDoneOnceCollected) {
  screen->Init();
  // Changed after Init, on the event the screen is showing. The first press below accepts it and
  // the second, at 10 of 10, collects.
  screen->property->loop = false;
  screen->ButtonEvent();
  Flowers().SetValue(10);
  screen->ButtonEvent();
  EXPECT_TRUE(prefs.GetBool("EventCompletespring"));
  EXPECT_FALSE(Registered());
  screen->Init();
  EXPECT_FALSE(ui->_button->interactable());
  EXPECT_EQ(Target(), "");
  const int yellow = Wallet(DinheiroType::Amarelo).GetMoneyQuantity();
  // Puts the count back at the target, so that only the completion can be the reason for the
  // refusal; the direct call also passes over the disabled button.
  Flowers().SetValue(10);
  screen->ButtonEvent();  // a done event pays no more
  EXPECT_EQ(Wallet(DinheiroType::Amarelo).GetMoneyQuantity(), yellow);
}

TEST_F(CollectEventTest, AnEventWithoutRewardsKeepsItsCountAndNoEventKeepsTheScreenShut) {
  screen->Init();
  screen->ButtonEvent();
  // With the target reached but nothing to pay, the press must not use up the flowers or drop the
  // registration.
  screen->property->rewardData.clear();
  Flowers().SetValue(10);
  screen->ButtonEvent();
  EXPECT_EQ(Flowers().GetValue(), 10);
  EXPECT_TRUE(Registered());
  EXPECT_FALSE(rewardWindow->IsOpen());

  // The screen is shut first, so that finding it shut after the next Init shows that Init did not
  // open it.
  screen->Close();
  Frames();
  auto empty = std::make_shared<ConfiguracaoPelquin>();
  screen->configuration = empty;
  screen->Init();
  Frames();
  EXPECT_FALSE(ScreenOpen());
}

// Whatever the saved list holds, the locator's start goes on and keeps no registration.
TEST(EventDataTest, AnUnreadableSavedListIsDroppedAtStart) {
  // The cases are text that is no JSON, roots that are no array, entries that are no objects, a
  // numeric Id and an array cut off before its end.
  for (const char* saved :
       {"not json", "{}", "[1,2]", R"([{"Id":5}])", R"([{"Id":"spring"})", R"("spring")"}) {
    // A new world for each case keeps one saved list from influencing the next.
    engine::World world;
    world.SetPrefs(engine::PreferenceStore::OpenInMemory());
    world.prefs().SetString("eventData", saved);
    auto config = std::make_shared<ConfiguracaoPelquin>();
    auto* events = world.CreateObject("Events")->AddComponent<EventManager>();
    events->configuration = config;
    events->Init();
    EXPECT_TRUE(events->data.empty()) << saved;
    // The bad text is also replaced in the preferences, so the next start reads a valid empty
    // list.
    EXPECT_EQ(world.prefs().GetString("eventData"), "[]") << saved;
  }
}

}  // namespace
