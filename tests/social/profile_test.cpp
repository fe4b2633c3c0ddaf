/*
 * Drives the profile screen from a change button's action to the nickname stored by the backend
 * and back again. A change passes through the profile menu, its manager and the input dialog, then
 * the server, and its outcome returns as text in the message dialog. Most checks compare that text
 * with the local identity in the social manager and with the stored nickname. The test of reply
 * types skips the server and hands replies straight to the manager. Results arrive over frames, so
 * the world is stepped between an action and the check that reads its effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "economy/money/Vip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "social/profile/PlayerProfileManager.h"
#include "social/profile/PlayerProfileMenu.h"
#include "social/profile/PlayerProfileUI.h"
#include "social/profile/ProfileScreens.h"
#include "tests/core/BackendFixture.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/UiTemplates.h"

namespace {

using Manager = PlayerProfileManager;

// The started locator, the profile screen placed as the main menu places it, and the backend
// stand-in with two players: Kael (logged in here) and Mira.
class ProfileTest : public BackendFixture {
 protected:
  // The base set-up comes first because the lines after it use world_. Templates are registered
  // before anything is instantiated from them. Mira logs in before Kael because the last login
  // decides whose profile is open, while her account stays registered and makes her name a taken
  // one.
  void SetUp() override {
    BackendFixture::SetUp();
    world_->resources().SetRoot(GAME_SOURCE_DIR "/assets");
    world_->Service<engine::UiService>().instantAnimations = true;
    RegisterCoreTemplates(*world_);
    uitemplates::Register(*world_);
    locator_ = StaticComponents::Instance();
    world_->StepFrames(2, 1.f / 60);
    auto* parent = world_->CreateObject("Canvas")->AddComponent<engine::Canvas>()->transform();
    auto& t = world_->templates();
    input_ = t.Instantiate(uitemplates::kInputMenu, parent)->GetComponent<InputMenu>();
    message_ = t.Instantiate(uitemplates::kMessageMenu, parent)->GetComponent<MessageMenu>();
    menu_ = profilescreens::Add(*world_, parent, input_, message_);
    // ASSERT ends the set-up here on a null menu, since the next line reads through it.
    ASSERT_NE(menu_, nullptr);
    manager_ = menu_->_manager.Get();
    LogIn("p2", "Mira");
    LogIn("p1", "Kael");
    locator_->socialManager->SetNickname("Kael");
    locator_->vip->isVip = true;
  }
  // The instance pointer is static and outlives the fixture, so it is cleared here; otherwise the
  // next test could pick up this test's locator.
  void TearDown() override {
    StaticComponents::instance = nullptr;
    BackendFixture::TearDown();
  }
  // Sets the backend session and the local identity to the same player; a later call replaces the
  // earlier identity.
  void LogIn(const std::string& player, const std::string& nickname) {
    RegisterAndLogIn(player, nickname);
    locator_->socialManager->SetUserInfo(player);
  }
  bool Shown(MenuCharacterUpgrade* screen) {
    return screen->animationParams.canvasObject()->activeSelf();
  }
  // Opens the profile, presses a change button's action, types value and confirms it, then
  // waits for the answer.
  void Change(const std::string& what, const std::string& value) {
    menu_->OpenMenu();
    world_->StepFrames(2, 1.f / 60);
    manager_->ChangeValue(what);
    world_->StepFrames(2, 1.f / 60);
    input_->_ui->inputField->SetText(value);
    input_->_ui->confirmButton->Press();
    StepWhileBusy();
    world_->StepFrames(3, 1.f / 60);
  }
  std::string Message() { return message_->_ui->messageText->text(); }
  // Reads p1's nickname from the server's own store, so a change that reached only the client
  // shows up as a difference. p1 must be registered, because the result of FindUser is
  // dereferenced directly.
  std::string Stored() {
    std::string name;
    server_->WithStore([&](backend::BackendStore& s) { name = s.FindUser("p1")->nickname; });
    return name;
  }

  StaticComponents* locator_ = nullptr;
  InputMenu* input_ = nullptr;
  MessageMenu* message_ = nullptr;
  PlayerProfileMenu* menu_ = nullptr;
  Manager* manager_ = nullptr;
};

TEST_F(ProfileTest, AVipPlayerChangesNameAndTagAndATakenNameChangesNothing) {
  Change("name", "Kaelen");
  EXPECT_EQ(Message(), Manager::kDone);
  EXPECT_TRUE(Shown(message_));
  EXPECT_FALSE(Shown(input_));
  EXPECT_EQ(locator_->socialManager->UserName(), "Kaelen");
  EXPECT_EQ(menu_->_ui->nameText->text(), "Kaelen");
  EXPECT_EQ(Stored(), "Kaelen");
  message_->_ui->confirmButton->Press();
  world_->StepFrames(2, 1.f / 60);
  EXPECT_FALSE(Shown(message_));

  // This differs from the registered Mira only in the case of its first letter, so the refusal
  // shows that case does not make a name free. Kaelen is expected because the first change still
  // holds.
  Change("name", "mira");
  EXPECT_EQ(Message(), Manager::kTaken);
  EXPECT_EQ(locator_->socialManager->UserName(), "Kaelen");
  EXPECT_EQ(Stored(), "Kaelen");

  Change("tag", "Wolf");
  EXPECT_EQ(Message(), Manager::kDone);
  EXPECT_EQ(locator_->socialManager->UserTag(), "Wolf");
  EXPECT_EQ(manager_->requestType, ProfileRequestType::Tag);
}

TEST_F(ProfileTest, RefusedValuesAreNeverSent) {
  struct Case {
    const char* value;
    const char* message;
  };
  // The values cover a digit, accented letters, a space and banned words. The last one shows that
  // a banned word is also found in capitals and inside a longer value.
  const Case cases[] = {
      {"Ana1", Manager::kBadCharacters},
      {"Éléa", Manager::kBadCharacters},  // the form would send "la"
      {"Kael Two", Manager::kBadCharacters},
      {"Idiota", Manager::kBadWords},
      {"xxSTUPIDxx", Manager::kBadWords},
  };
  // Each pass dismisses the message at its end, so the next starts without the previous dialog. No
  // case may change the name, which is why Kael is expected both locally and in the store.
  for (const Case& c : cases) {
    Change("name", c.value);
    EXPECT_EQ(Message(), c.message) << c.value;
    EXPECT_FALSE(Shown(input_)) << c.value;
    EXPECT_EQ(locator_->socialManager->UserName(), "Kael") << c.value;
    EXPECT_EQ(Stored(), "Kael") << c.value;
    message_->_ui->confirmButton->Press();
    world_->StepFrames(2, 1.f / 60);
  }
  // Two letters: the dialog does not confirm them, and the check refuses them as well.
  menu_->OpenMenu();
  world_->StepFrames(2, 1.f / 60);
  manager_->ChangeValue("tag");
  world_->StepFrames(2, 1.f / 60);
  input_->_ui->inputField->SetText("Al");
  world_->StepFrames(1, 1.f / 60);
  EXPECT_FALSE(input_->_ui->confirmButton->interactable());
  // Calls the manager directly, past the disabled button, to reach its own check of the value.
  manager_->Request("Al");
  world_->StepFrames(3, 1.f / 60);
  EXPECT_EQ(Message(), Manager::kBadCharacters);
  EXPECT_EQ(locator_->socialManager->UserTag(), "");
}

TEST_F(ProfileTest, WithoutVipTheScreenClosesAndSaysSo) {
  // Overrides the flag set by the fixture. The refusal comes at ChangeValue, before a value is
  // typed, so the input dialog must not be showing either.
  locator_->vip->isVip = false;
  menu_->OpenMenu();
  world_->StepFrames(2, 1.f / 60);
  manager_->ChangeValue("name");
  world_->StepFrames(3, 1.f / 60);
  EXPECT_FALSE(Shown(menu_));
  EXPECT_FALSE(Shown(input_));
  EXPECT_EQ(Message(), Manager::kNeedVip);
}

TEST_F(ProfileTest, TheReplyTypeAloneDecides) {
  struct Case {
    const char* reply;
    const char* message;
    bool changed;
  };
  // The JSON replies share id 0 and code 0, and the word "sucesso" appears only in replies that
  // must fail, so neither the code nor the text can decide. Type 2 applies the change, type 1
  // reports a taken name, and type 7 or a body that is not JSON gives the unknown error.
  const Case cases[] = {
      {R"({"id":0,"code":0,"type":2,"message":"ok"})", Manager::kDone, true},
      {R"({"id":0,"code":0,"type":1,"message":"<b>sucesso</b>"})", Manager::kTaken, false},
      {R"(<html>sucesso</html>)", Manager::kUnknownError, false},
      {R"({"id":0,"code":0,"type":7,"message":"sucesso"})", Manager::kUnknownError, false},
  };
  for (const Case& c : cases) {
    // The success case leaves Torvald behind, so the name is put back before each reply. The
    // request type and param are then filled in by hand, because no request was sent that would
    // have set them.
    locator_->socialManager->SetNickname("Kael");
    manager_->requestType = ProfileRequestType::Name;
    manager_->param = "Torvald";
    manager_->OnResult(c.reply);
    world_->StepFrames(3, 1.f / 60);
    EXPECT_EQ(Message(), c.message) << c.reply;
    EXPECT_EQ(locator_->socialManager->UserName(), c.changed ? "Torvald" : "Kael") << c.reply;
  }
}

}  // namespace
