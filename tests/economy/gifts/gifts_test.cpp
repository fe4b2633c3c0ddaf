#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/GameSetup.h"
#include "core/StaticComponents.h"
#include "economy/EconomyTemplates.h"
#include "economy/gifts/GiftScreens.h"
#include "economy/gifts/GlobalCode.h"
#include "economy/gifts/RewardManager.h"
#include "economy/gifts/RewardMenu.h"
#include "economy/money/Dinheiro.h"
#include "economy/rewards/RewardWindow.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "social/Experience.h"
#include "tests/core/BackendFixture.h"
#include "ui/IconChooser.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/UiTemplates.h"

namespace {

// The started locator, the gift code and the daily reward placed as the main menu places them,
// and the backend stand-in with a logged-in player.
class GiftsTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    StartGifts();
    LogIn("p1", "Kael");
  }
  // The client's side of the fixture on the world the backend fixture started.
  void StartGifts() {
    world_->resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world_->Service<engine::UiService>().instantAnimations = true;
    RegisterCoreTemplates(*world_);
    uitemplates::Register(*world_);
    economytemplates::Register(*world_);
    locator_ = StaticComponents::Instance();
    world_->StepFrames(2, 1.f / 60);
    auto* parent = world_->CreateObject("Canvas")->AddComponent<engine::Canvas>()->transform();
    auto& t = world_->templates();
    input_ = t.Instantiate(uitemplates::kInputMenu, parent)->GetComponent<InputMenu>();
    message_ = t.Instantiate(uitemplates::kMessageMenu, parent)->GetComponent<MessageMenu>();
    window_ = t.Instantiate(economytemplates::kRewardWindow, parent)->GetComponent<RewardWindow>();
    popup_ =
        t.Instantiate(uitemplates::kMultipleImageMenu, parent)->GetComponent<MultipleImageMenu>();
    gifts_ = giftscreens::Add(*world_, parent, {input_, message_, window_, popup_});
  }
  // The client started again on the preference file, signed in as player.
  void Restart(const std::string& file, const std::string& player) {
    StaticComponents::instance = nullptr;
    StartClient(engine::PreferenceStore::Open(file));
    StartGifts();
    LogIn(player, "Kael" + player);
  }
  void TearDown() override {
    StaticComponents::instance = nullptr;
    BackendFixture::TearDown();
  }
  void LogIn(const std::string& player, const std::string& nickname) {
    RegisterAndLogIn(player, nickname);
    locator_->socialManager->SetUserInfo(player);
  }
  bool Shown(MenuCharacterUpgrade* screen) {
    return screen->animationParams.canvasObject()->activeSelf();
  }
  // Types a code into the open dialog and confirms it, then waits for the answer.
  void Redeem(const std::string& code) {
    gifts_.code->Open();
    world_->StepFrames(2, 1.f / 60);
    input_->_ui->inputField->SetText(code);
    input_->_ui->confirmButton->Press();
    StepWhileBusy();
    world_->StepFrames(3, 1.f / 60);
  }
  int Yellow() {
    return locator_->dinheiroManager->GetDinheiro(DinheiroType::Amarelo)->GetMoneyQuantity();
  }
  std::string Message() { return message_->_ui->messageText->text(); }
  // Steps until the daily reward's waiting message has given way to its answer.
  void Answered() {
    StepUntil([&] { return Shown(popup_) || Message() != RewardManager::kDownload; });
    world_->StepFrames(3, 1.f / 60);
  }

  StaticComponents* locator_ = nullptr;
  InputMenu* input_ = nullptr;
  MessageMenu* message_ = nullptr;
  RewardWindow* window_ = nullptr;
  MultipleImageMenu* popup_ = nullptr;
  giftscreens::Gifts gifts_;
};

TEST_F(GiftsTest, ACodePaysOnceAndIsRefusedLocallyAfterwardsInAnyCase) {
  const int before = Yellow();
  Redeem("welcome100");
  EXPECT_EQ(Yellow(), before + 100);
  EXPECT_TRUE(world_->prefs().GetBool("zudrakcodeWELCOME100", false));
  EXPECT_TRUE(window_->IsOpen());
  // What was granted: the money's picture, the amount and the money's name (with no string
  // tables here, its own name).
  EXPECT_EQ(window_->_ui->description_text->text(), "100 Amarelo");
  EXPECT_NE(window_->_ui->icon_image->sprite(), nullptr);

  // The mark outlives the component: a fresh one refuses without asking.
  world_->Destroy(gifts_.code->gameObject());
  world_->Step(1.f / 60);
  auto* parent = input_->transform()->parent();
  gifts_ = giftscreens::Add(*world_, parent, {input_, message_, window_, popup_});
  Redeem("WeLcOmE100");
  EXPECT_EQ(Message(), "You have already used this code.");
  EXPECT_EQ(Yellow(), before + 100);

  // Another device of the same player: the backend has spent the code for that player.
  world_->prefs().SetBool("zudrakcodeWELCOME100", false);
  message_->_ui->confirmButton->Press();
  Redeem("WELCOME100");
  EXPECT_EQ(Message(), "This code is not valid, or could not be checked. Try again later.");
  EXPECT_EQ(Yellow(), before + 100);
  EXPECT_FALSE(world_->prefs().GetBool("zudrakcodeWELCOME100", false));
}

TEST_F(GiftsTest, RepliesThatDoNotReadPayNothingAndMarkNothing) {
  const int before = Yellow();
  const std::string failed = "This code is not valid, or could not be checked. Try again later.";
  struct Case {
    const char* reply;
    const char* why;
  };
  const Case bad[] = {
      {"<html>oops</html>", "not JSON"},
      {R"({"type":0,"result":""})", "the backend's error"},
      {R"({"type":1,"result":"{\"value\":\"ten\",\"type\":0}"})", "not a number"},
      {R"({"type":1,"result":"{\"value\":\"-5\",\"type\":0}"})", "negative"},
      {R"({"type":1,"result":"{\"value\":\"99999999999\",\"type\":0}"})", "too large"},
      {R"({"type":1,"result":"{\"value\":\"12abc\",\"type\":0}"})", "trailing letters"},
      {R"({"type":1,"result":"{\"value\":\"10\",\"type\":42}"})", "no such wallet"},
      {R"({"type":1,"result":"not json"})", "unreadable result"},
      {R"({"type":4,"result":"{\"value\":\"1e9\"}"})", "experience not whole"},
  };
  for (const Case& c : bad) {
    message_->Close(nullptr);
    world_->StepFrames(2, 1.f / 60);
    gifts_.code->OnResult(c.reply, "abc");
    world_->StepFrames(2, 1.f / 60);
    EXPECT_EQ(Message(), failed) << c.why;
    EXPECT_TRUE(Shown(message_)) << c.why;
  }
  EXPECT_EQ(Yellow(), before);
  EXPECT_FALSE(world_->prefs().GetBool("zudrakcodeABC", false));

  // A character that is not in the roster only logs; a kind past the list does nothing.
  gifts_.code->OnResult(R"({"type":2,"result":"{\"value\":\"nobody\"}"})", "abc");
  gifts_.code->OnResult(R"({"type":9,"result":""})", "abc");
  EXPECT_FALSE(world_->prefs().GetBool("zudrakcodeABC", false));

  // Experience is granted before the VIP multiplier and shown as received.
  ExperienceManager& experience = *locator_->experienceComponents->expericeManager;
  const int xp = experience.Experience();
  gifts_.code->OnResult(R"({"type":4,"result":"{\"value\":\"250\"}"})", "abc");
  EXPECT_EQ(experience.Experience(), xp + 250);
  EXPECT_EQ(window_->_ui->description_text->text(), "250 experience");
  EXPECT_TRUE(world_->prefs().GetBool("zudrakcodeABC", false));
}

TEST_F(GiftsTest, TheDailyRewardPaysItsSetOnceAndEveryAnswerCanBeClosed) {
  const int before = Yellow();
  const int xp = locator_->experienceComponents->expericeManager->Experience();
  gifts_.daily->StartRequest();
  Answered();
  ASSERT_TRUE(Shown(popup_));
  EXPECT_FALSE(Shown(message_));
  const bool paid =
      Yellow() > before || locator_->experienceComponents->expericeManager->Experience() > xp;
  EXPECT_TRUE(paid);
  const int afterFirst = Yellow();
  popup_->_ui->backButton->Press();
  world_->StepFrames(2, 1.f / 60);

  gifts_.daily->StartRequest();
  Answered();
  EXPECT_EQ(Message(), RewardManager::kTaken);
  EXPECT_EQ(Yellow(), afterFirst);
  message_->_ui->confirmButton->Press();
  world_->StepFrames(2, 1.f / 60);
  EXPECT_FALSE(Shown(message_));

  // No reply, or a set this client does not know: a message with a way out.
  for (const char* reply : {"", R"({"id":0,"code":0,"type":2,"message":"daily99"})"}) {
    message_->Open(nullptr);
    world_->StepFrames(2, 1.f / 60);
    gifts_.daily->OnResult(reply);
    EXPECT_EQ(Message(), RewardManager::kFailed) << reply;
    message_->_ui->confirmButton->Press();
    world_->StepFrames(2, 1.f / 60);
    EXPECT_FALSE(Shown(message_)) << reply;
  }
}

// The client killed at every write from the asking to the credit: whether the backend had
// spent the code or given the day's set or not, the retry after the restart pays exactly once,
// and a third asking pays nothing.
TEST_F(GiftsTest, AGrantWhoseAnswerWasLostPaysOnceOnTheRetry) {
  const std::string dir = ::testing::TempDir() + "gifts-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  struct Grant {
    const char* what;
    std::function<void()> ask;
    std::function<int()> paid;  // what the grant adds, read from the wallets
  };
  const Grant grants[] = {
      {"a gift code", [this] { Redeem("WELCOME100"); }, [this] { return Yellow(); }},
      {"the daily reward",
       [this] {
         gifts_.daily->StartRequest();
         Answered();
       },
       [this] {
         int sum = 0;
         for (const Dinheiro& d : locator_->dinheiroManager->dinheiroList)
           sum += d.GetMoneyQuantity();
         return sum + locator_->experienceComponents->expericeManager->Experience();
       }},
  };
  int player = 0;
  for (const Grant& grant : grants) {
    SCOPED_TRACE(grant.what);
    int once = -1;  // what one grant adds
    int at = 0;
    for (;; ++at) {
      const std::string file = dir + "/prefs" + std::to_string(++player) + ".sqlite3";
      const std::string id = "k" + std::to_string(player);
      Restart(file, id);
      const int before = grant.paid();
      if (at > 0) world_->prefs().InjectFault(engine::PreferenceStore::Fault::Abort, at);
      grant.ask();
      const bool met = world_->prefs().faultMet();
      for (int retry = 0; retry < 2; ++retry) {
        Restart(file, id);
        grant.ask();
      }
      const int added = grant.paid() - before;
      if (at == 0) {
        once = added;
        EXPECT_GT(once, 0);
      } else {
        EXPECT_EQ(added, once) << "killed at write " << at;
      }
      if ((at > 0 && !met) || at > 20) break;
    }
    EXPECT_GT(at, 3) << "the asking and the credit wrote too little";
  }
  StaticComponents::instance = nullptr;
  world_.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(GiftsTest, TheDailyRewardScreenIsForASignedInPlayer) {
  ASSERT_NE(gifts_.menu, nullptr);
  gifts_.menu->OpenMenu();
  world_->StepFrames(3, 1.f / 60);
  EXPECT_TRUE(Shown(gifts_.menu));
  EXPECT_FALSE(Shown(message_));
  gifts_.menu->CloseMenu();
  world_->StepFrames(3, 1.f / 60);

  locator_->socialManager->userId.clear();
  gifts_.menu->OpenMenu();
  world_->StepFrames(3, 1.f / 60);
  EXPECT_FALSE(Shown(gifts_.menu));
  EXPECT_EQ(Message(), RewardMenu::kSignIn);
  message_->_ui->confirmButton->Press();
  world_->StepFrames(3, 1.f / 60);
  EXPECT_FALSE(Shown(message_));
}

}  // namespace
