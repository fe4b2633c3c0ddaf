#include <gtest/gtest.h>

#include "economy/EconomyTemplates.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/adverts/AdvertisingWindow.h"
#include "economy/money/Vip.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "tests/economy/LocatorFixture.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiTemplates.h"

namespace {

using engine::BannerPosition;

// The sample offers and entries on a scene with the shared dialogs, as the menu places them.
class AdvertScreensTest : public LocatorTest {
 protected:
  AdvertScreensTest() {
    world.Service<engine::UiService>().instantAnimations = true;
    uitemplates::Register(world);
    Start();
    locator->configuracaoBase->coinRate = 2;
    auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    engine::Transform* parent = canvas->transform();
    auto make = [&](const char* path) { return world.templates().Instantiate(path, parent); };
    dialogs.selection = make(uitemplates::kSelectionMenu)->GetComponent<SelectionMenu>();
    dialogs.message = make(uitemplates::kMessageMenu)->GetComponent<MessageMenu>();
    dialogs.flexible = make(uitemplates::kFlexibleWindow)->GetComponent<FlexibleWindow>();
    dialogs.iconGrid =
        make(uitemplates::kMultipleSquareWindow)->GetComponent<MultipleSquareWindow>();
    screens = economytemplates::AddAdvertScreens(world, parent, locator->propaganda.Get(), dialogs);
    Frames();
  }
  void Frames(int n = 3) { world.StepFrames(n, 1.f / 60); }
  bool MessageOpen() const { return dialogs.message->animationParams.canvasObject()->activeSelf(); }
  std::string Message() const { return dialogs.message->_ui->messageText->text(); }
  std::string Notice() const {
    return dialogs.flexible->textComponent ? dialogs.flexible->textComponent->GetText() : "";
  }
  void PressWatch() {
    ASSERT_EQ(dialogs.flexible->horizontalButtonData.size(), 1u);
    dialogs.flexible->horizontalButtonData[0]->OnClick();
  }

  economytemplates::SceneDialogs dialogs;
  economytemplates::AdvertScreens screens;
};

TEST_F(AdvertScreensTest, AnOfferIsBrowsedConfirmedWatchedAndPaid) {
  AdvertisingManager& offers = *screens.offers;
  ASSERT_EQ(offers.rewardList.size(), 3u);
  offers.OpenSelection();
  Frames();
  EXPECT_EQ(dialogs.selection->_ui->description->text(), "Watch a video and win 50.");
  offers.ChangeEvent(false);  // before the first: the last
  EXPECT_EQ(offers.index, 2);
  offers.ChangeEvent(true);
  offers.ChangeEvent(true);
  EXPECT_EQ(offers.index, 1);  // blue, 5 a video
  offers.SelectEvent();
  Frames();
  ASSERT_TRUE(MessageOpen());
  EXPECT_EQ(Message(), AdvertisingManager::kWatchQuestion);
  dialogs.message->_ui->confirmButton->Press();
  Seconds(1.5f);
  EXPECT_EQ(Wallet(DinheiroType::Azul).GetMoneyQuantity(), 10);  // 5 × coin rate 2
  EXPECT_TRUE(MessageOpen());  // another video is ready: the player may watch again
  // ... told first what the video paid (with no string tables here, the money's own name).
  EXPECT_EQ(Message(), "You won 10 Azul. " + std::string(AdvertisingManager::kWatchQuestion));
  EXPECT_NE(dialogs.message->_ui->iconImage->sprite(), nullptr);

  // No video: the question says so, and only the way back is open.
  ads.SetFill(false);
  dialogs.message->Close(nullptr);
  Frames();
  offers.OpenSelection();
  Frames();
  offers.SelectEvent();
  Frames();
  EXPECT_EQ(Message(), AdvertisingManager::kNotAvailable);
  EXPECT_FALSE(dialogs.message->_ui->confirmButton->interactable());
  dialogs.message->_ui->backButton->Press();
  Frames();
  EXPECT_FALSE(MessageOpen());
}

TEST_F(AdvertScreensTest, WithNoOffersTheScreenOffersNothing) {
  screens.offers->rewardList.clear();
  screens.offers->OpenSelection();
  screens.offers->ChangeEvent(true);
  Frames();
  EXPECT_EQ(Message(), AdvertisingManager::kNotAvailable);
  EXPECT_FALSE(dialogs.selection->animationParams.canvasObject()->activeSelf());
}

TEST_F(AdvertScreensTest, TheWindowCyclesGridQuestionGridAndPaysTheChosenKind) {
  AdvertisingWindow& window = *screens.window;
  locator->vip->isVip = true;  // the sample multiplier is 2
  window.RequestWindow();
  Frames();
  EXPECT_TRUE(ads.bannerShown(BannerPosition::Bottom));
  window.OnSelect(1);  // red, 10 a video
  Frames();
  EXPECT_EQ(Notice(), AdvertisingWindow::kQuestion);
  PressWatch();
  Seconds(1.5f);
  EXPECT_EQ(Wallet(DinheiroType::Vermelho).GetMoneyQuantity(), 40);  // 10 × 2 × 2
  EXPECT_EQ(Notice(), AdvertisingWindow::kQuestion);                 // stays for another video

  // The last video: once it is paid the grid comes back.
  ads.SetWatchSeconds(0.5f);
  PressWatch();
  ads.SetFill(false);
  Seconds(1);
  EXPECT_EQ(Wallet(DinheiroType::Vermelho).GetMoneyQuantity(), 80);
  EXPECT_EQ(dialogs.iconGrid->reference.cellCount, 4);
  // Without a video a choice explains and its close goes back to the grid.
  window.OnSelect(0);
  Frames();
  EXPECT_EQ(Notice(), AdvertisingWindow::kNotAvailable);
  dialogs.flexible->closeButton->Press();
  Frames();
  EXPECT_TRUE(dialogs.flexible->Openned());
  dialogs.flexible->closeButton->Press();  // the grid's own close
  Frames();
  EXPECT_FALSE(ads.bannerShown(BannerPosition::Bottom));
  window.RequestAdvertising(DinheiroType::Universal);  // no video: the grid
  Frames();
  EXPECT_TRUE(ads.bannerShown(BannerPosition::Bottom));
  ads.SetFill(true);
  dialogs.flexible->closeButton->Press();
  Frames();
  window.RequestAdvertising(DinheiroType::Universal);  // no entry of that kind: nothing
  Frames();
  EXPECT_FALSE(dialogs.flexible->Openned());
  window.RequestAdvertising(DinheiroType::Azul);
  Frames();
  EXPECT_EQ(Notice(), AdvertisingWindow::kQuestion);
}

}  // namespace
