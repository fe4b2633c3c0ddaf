/*
 * Runs the menu wheel from payment to prize on screens built as in the game. The manager takes the
 * price from the wallet and starts the motor; when the motor stops, the prize is granted and the
 * reward window opens, and once that window has closed the buttons work again. The tests call the
 * manager and the menu directly where a player would press buttons, and step a few frames after
 * each change of screen so that it can settle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "economy/EconomyTemplates.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/wheels/FortuneWheelManager.h"
#include "economy/wheels/FortuneWheelMenu.h"
#include "economy/wheels/FortuneWheelMotor.h"
#include "economy/wheels/FortuneWheelSelection.h"
#include "economy/wheels/FortuneWheelUI.h"
#include "economy/wheels/MenuWheelScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"
#include "social/Experience.h"
#include "tests/economy/LocatorFixture.h"
#include "ui/SelectionMenu.h"
#include "ui/UiTemplates.h"

namespace {

// The menu wheel placed as the main menu places it, over the started locator, with the scene's
// dialogs and the advert offers; its first sample wheel costs 30 silver coins.
class MenuWheelTest : public LocatorTest {
 protected:
  void SetUp() override {
    world.Service<engine::UiService>().instantAnimations = true;
    uitemplates::Register(world);
    economytemplates::Register(world);
    // The locator has to be started before the advert screens are added, because its `propaganda`
    // is passed to them.
    Start();
    auto* parent = world.CreateObject("Canvas")->AddComponent<engine::Canvas>()->transform();
    // The dialogs come first, since the advert offers and the wheel menu are both handed them and
    // share the one selection screen.
    auto dialogs = economytemplates::AddSceneDialogs(world, parent);
    offers_ = economytemplates::AddAdvertScreens(world, parent, locator->propaganda.Get(), dialogs)
                  .offers;
    reward_ = world.templates()
                  .Instantiate(economytemplates::kRewardWindow, parent)
                  ->GetComponent<RewardWindow>();
    menu_ = menuwheelscreens::Add(world, parent,
                                  {dialogs.selection, dialogs.message, reward_, offers_});
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a null
    // menu.
    ASSERT_NE(menu_, nullptr);
    manager_ = menu_->_manager.Get();
    selection_ = dialogs.selection;
    menu_->Open();
    world.StepFrames(3, 1.f / 60);
  }
  bool Shown(MenuCharacterUpgrade* screen) {
    return screen->animationParams.canvasObject()->activeSelf();
  }
  // One button is read for the whole group, so the list needs at least four entries.
  bool ButtonsOn() { return manager_->_ui->wheelButtons[3]->interactable(); }
  // Steps until the reward window has opened.
  bool UntilReward() {
    // At most 1000 × 0.02 = 20 seconds, so a spin that never reports fails the test and does not
    // hang it.
    for (int i = 0; i < 1000 && !reward_->IsOpen(); ++i) world.Step(0.02f);
    return reward_->IsOpen();
  }

  AdvertisingManager* offers_ = nullptr;
  RewardWindow* reward_ = nullptr;
  FortuneWheelMenu* menu_ = nullptr;
  FortuneWheelManager* manager_ = nullptr;
  SelectionMenu* selection_ = nullptr;
};

TEST_F(MenuWheelTest, ABalanceEqualToThePricePaysAndOneCoinLessOpensTheAdvertOffers) {
  ASSERT_EQ(manager_->selectedWheel->Price(), 30);
  // 29 is one coin short of the price of 30. The spin must then leave the balance alone and swap
  // the menu for the offers.
  Wallet(DinheiroType::SilverCoin).Adicionar(29, false);
  manager_->Spin();
  world.StepFrames(3, 1.f / 60);
  EXPECT_FALSE(manager_->_motor->IsSpinning());
  EXPECT_EQ(Wallet(DinheiroType::SilverCoin).GetMoneyQuantity(), 29);
  EXPECT_FALSE(Shown(menu_));
  EXPECT_TRUE(Shown(selection_));  // the offers on the selection screen

  Wallet(DinheiroType::SilverCoin).Adicionar(1, false);
  // The refused spin closed the menu, so it is opened again before the paid attempt.
  menu_->Open();
  world.StepFrames(3, 1.f / 60);
  engine::Random::Seed(5);
  manager_->Spin();
  // The whole price is gone as soon as the wheel starts, before the prize is known.
  EXPECT_EQ(Wallet(DinheiroType::SilverCoin).GetMoneyQuantity(), 0);
  EXPECT_TRUE(manager_->_motor->IsSpinning());
  EXPECT_FALSE(ButtonsOn());
}

TEST_F(MenuWheelTest, TheDrawnItemIsPaidShownAndUnderThePointerAndTheButtonsComeBack) {
  // A wheel whose only prize that can be drawn is slot 3 (the others weigh 0).
  auto wheel = std::make_shared<FortuneWheelObject>(*manager_->selectedWheel);
  // Only the copy's weights change; the sample wheel the manager held until now keeps its own.
  for (auto& item : wheel->wheelItem) item.probability = 0;
  wheel->wheelItem[3].probability = 1;
  manager_->selectedWheel = wheel;
  const int yellow = Wallet(DinheiroType::Amarelo).GetMoneyQuantity();
  const int experience = locator->experienceComponents->Experience();
  Wallet(DinheiroType::SilverCoin).Adicionar(30, false);
  manager_->Spin();
  ASSERT_TRUE(UntilReward());
  EXPECT_EQ(reward_->_ui->description_text->text(), wheel->wheelItem[3].reward->Description());
  // Experience and yellow coins are added together, so the check holds whichever of the two slot 3
  // pays.
  EXPECT_GT(locator->experienceComponents->Experience() +
                Wallet(DinheiroType::Amarelo).GetMoneyQuantity(),
            experience + yellow);
  EXPECT_NEAR(manager_->_motor->CurrentAngle(), 135, 0.01);  // 3 × 45 degrees
  // The dial shows slot 3 at the top, under the pointer.
  const auto& slots = manager_->_ui->uiObjectList;
  // Starts far below any slot's position, so the first slot compared takes its place.
  float top = -1e9f;
  size_t highest = 0;
  for (size_t k = 0; k < slots.size(); ++k) {
    const float y = slots[k]->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    if (y > top) top = y, highest = k;
  }
  EXPECT_EQ(highest, 3u);
  EXPECT_FALSE(Shown(menu_));
  // The spin is over, but the buttons stay off until the reward window has closed, so no second
  // spin can begin behind it.
  EXPECT_FALSE(ButtonsOn());
  world.Advance(3.f, 0.05f);  // the reward window's time
  EXPECT_FALSE(reward_->IsOpen());
  EXPECT_TRUE(ButtonsOn());
}

TEST_F(MenuWheelTest, AWheelWithoutAWeightIsRefusedBeforeAnythingIsPaid) {
  auto wheel = std::make_shared<FortuneWheelObject>(*manager_->selectedWheel);
  for (auto& item : wheel->wheelItem) item.probability = 0;
  manager_->selectedWheel = wheel;
  // The wheel was put in place directly and not through the chooser, so the screen has to be
  // refreshed before its spin button can reflect the missing weights.
  manager_->ShowWheel();
  EXPECT_FALSE(manager_->_ui->spinButton->interactable());
  // 100 coins are more than enough, so lack of money cannot be the reason for the refusal.
  Wallet(DinheiroType::SilverCoin).Adicionar(100, false);
  manager_->Spin();
  // This entry takes no coins, as the advert has already paid for the spin. It therefore has to
  // refuse a wheel without weights by itself and cannot rely on the check in Spin.
  manager_->ExecuteSpin();  // as a finished advert would
  EXPECT_EQ(Wallet(DinheiroType::SilverCoin).GetMoneyQuantity(), 100);
  EXPECT_FALSE(manager_->_motor->IsSpinning());
  // No reward window will follow a refused spin, so nothing later would turn the buttons on again.
  EXPECT_TRUE(ButtonsOn());
}

TEST_F(MenuWheelTest, TheChooserSetsTheWheelAndBothWaysLeadBack) {
  menu_->OpenSelection();
  world.StepFrames(3, 1.f / 60);
  ASSERT_TRUE(Shown(selection_));
  // ChangeEvent only moves the chooser to another wheel; the manager takes that wheel over at
  // SelectEvent.
  menu_->_wheelSelection->ChangeEvent(true);
  menu_->_wheelSelection->SelectEvent();
  world.StepFrames(3, 1.f / 60);
  EXPECT_EQ(manager_->selectedWheel->Id(), "gold");
  EXPECT_TRUE(Shown(menu_));
  EXPECT_EQ(manager_->priceText->text(), "A spin costs 90 silver coins");
  menu_->OpenSelection();
  world.StepFrames(3, 1.f / 60);
  menu_->_wheelSelection->ChangeEvent(true);
  // The chooser has moved on from "gold" by now, but going back drops the move and the manager
  // keeps the wheel it had.
  menu_->_wheelSelection->BackEvent();
  world.StepFrames(3, 1.f / 60);
  EXPECT_EQ(manager_->selectedWheel->Id(), "gold");
  EXPECT_TRUE(Shown(menu_));
}

}  // namespace
