/*
 * Drives the account window from request to final notice, with a backend answering the changes of
 * nickname and tag, and checks the welcome message that leads into the menu. The fixture builds by
 * hand the few objects the account code needs, and the tests follow progress through the one text
 * the window shows. Most changes go through Submit, one test types through the input service, and
 * the error table calls OnFailed directly. LogIn has to run first wherever a change is meant to
 * succeed.
 */
#include "social/profile/AccountManager.h"

#include <gtest/gtest.h>

#include "core/StaticComponents.h"
#include "core/localisation/TranslateHandler.h"
#include "core/startup/SceneFlow.h"
#include "economy/money/Vip.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "tests/core/BackendFixture.h"
#include "ui/FlexibleWindow.h"
#include "ui/UiTemplates.h"

namespace {

class AccountManagerTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    // The resource root is set before the language is loaded, and the expected texts below are
    // looked up by key in that same language.
    world_->resources().SetRoot(GAME_SOURCE_DIR "/assets");
    ASSERT_TRUE(world_->Service<LocalizationTables>().SetLanguage("en"));
    auto& ui = world_->Service<engine::UiService>();
    ui.SetScreenSize({800, 600});
    ui.instantAnimations = true;
    // The templates must be registered before the window is instantiated from one of them further
    // down.
    uitemplates::Register(*world_);
    auto* locatorObject = world_->CreateObject("Static Components");
    auto* locator = locatorObject->AddComponent<StaticComponents>();
    social_ = locatorObject->AddComponent<SocialManager>();
    locator->socialManager = social_;
    vip_ = locatorObject->AddComponent<Vip>();
    locator->vip = vip_;
    conx_->gameObject()->AddComponent<DBAccountManager>();
    auto* canvas = world_->CreateObject("Canvas")->AddComponent<engine::Canvas>();
    window_ = world_->templates()
                  .Instantiate(uitemplates::kFlexibleWindow, canvas->transform())
                  ->GetComponent<FlexibleWindow>();
    // The manager under test is created last, when the locator, the backend components and the
    // window are all there.
    account_ = world_->CreateObject("Account")->AddComponent<AccountManager>();
  }
  void TearDown() override {
    // The static locator points into this test's world, so it is cleared before the base fixture
    // takes that world down.
    StaticComponents::instance = nullptr;
    BackendFixture::TearDown();
  }
  void LogIn() {
    // The player is registered first and logged in afterwards, each step awaited. The key checked
    // at the end is what the later requests need.
    ASSERT_TRUE(SignInNow());
    auto* auth = conx_->gameObject()->AddComponent<DBAuthController>();
    // Both callbacks hold a reference to this local, so each request has to be waited for before
    // the function returns. No failure callback is given: a refused request just leaves it false.
    bool done = false;
    auth->Register(
        Code(), "Kael", [&](const DBUser*) { done = true; }, nullptr);
    StepUntil([&] { return done; });
    done = false;
    auth->Login(
        Code(), [&](const DBUser&) { done = true; }, nullptr);
    StepUntil([&] { return done; });
    ASSERT_FALSE(conx_->authorizationKey.empty());
  }
  std::string Notice() const {
    return window_->textComponent ? window_->textComponent->GetText() : "";
  }
  // Types value into the open input and waits for the backend's answer.
  void Submit(const std::string& value) {
    // The frames give the window time to enable its input after the request.
    world_->StepFrames(2, 1.f / 60);
    FlexibleInput* input = nullptr;
    // More than one input may exist in the world; the enabled one belongs to the open request.
    for (auto* i : world_->FindObjectsOfType<FlexibleInput>())
      if (i->enabled) input = i;
    ASSERT_TRUE(input);
    input->inputField->SetText(value);
    input->OnFinish();
    std::string waiting = TranslateHandler::GetMessage("synchonizeMessage");
    // The waiting text has to be seen first. An older notice already differs from it, so the
    // second wait alone could end before the request had even started.
    StepUntil([&] { return Notice() == waiting; });
    StepUntil([&] { return Notice() != waiting; });
  }

  // These point to objects the world holds; the fixture does not delete them.
  SocialManager* social_ = nullptr;
  Vip* vip_ = nullptr;
  FlexibleWindow* window_ = nullptr;
  AccountManager* account_ = nullptr;
};

TEST_F(AccountManagerTest, AVipPlayerChangesTheTagAndSeesTheBackendsFieldErrors) {
  LogIn();
  vip_->isVip = true;
  account_->RequestChangeNickname();
  // Two characters are too few for a nickname, so the backend's field error comes back as the
  // minimum-length message.
  Submit("ab");
  EXPECT_EQ(Notice(), TranslateHandler::GetMessage("minMessage"));
  // After an error the player must be able to close the window again.
  EXPECT_TRUE(window_->closeButton->interactable());
  account_->RequestChangeTag();
  Submit("BR1");
  EXPECT_EQ(Notice(), "As modificações foram aplicadas com sucesso!");
  // A successful change also updates the local player's data, not just the notice.
  EXPECT_EQ(social_->userTag, "BR1");
}

TEST_F(AccountManagerTest, TheChangeFieldsStartEmptyWithAHintAndSendWhatIsTyped) {
  LogIn();
  vip_->isVip = true;
  struct Case {
    bool nickname;
    const char* typed;
    const char* hintKey;
  };
  for (const Case& c : {Case{true, "Torv9", "nickname_prompt"}, Case{false, "TV", "tag_prompt"}}) {
    SCOPED_TRACE(c.typed);
    if (c.nickname)
      account_->RequestChangeNickname();
    else
      account_->RequestChangeTag();
    world_->StepFrames(2, 1.f / 60);
    FlexibleInput* field = nullptr;
    for (auto* i : world_->FindObjectsOfType<FlexibleInput>())
      if (i->enabled) field = i;
    ASSERT_TRUE(field);
    // The current value is not filled in: the nickname field is empty although the player is
    // called Kael.
    EXPECT_EQ(field->inputField->text(), "");
    auto* hint = dynamic_cast<engine::Text*>(field->inputField->placeholder.Get());
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text(), TranslateHandler::GetMessage(c.hintKey));
    // A hint with the right text could still be hidden, so its object and the component are both
    // checked.
    EXPECT_TRUE(hint->gameObject()->activeInHierarchy() && hint->enabled());

    field->inputField->ActivateInputField();
    auto& keys = world_->Service<engine::Input>();
    // Unlike Submit, this goes through the keyboard: the text gets a frame to reach the field
    // before Return finishes the entry, and the key is released so that the next case presses it
    // anew.
    keys.InjectText(c.typed);
    world_->StepFrames(1, 1.f / 60);
    keys.InjectKeyDown(engine::KeyCode::Return);
    world_->StepFrames(1, 1.f / 60);
    keys.InjectKeyUp(engine::KeyCode::Return);
    StepUntil([&] { return Notice() == "As modificações foram aplicadas com sucesso!"; });
    EXPECT_EQ(c.nickname ? social_->userName : social_->userTag, c.typed);
    // Closing the window lets the second case open its own request from a closed state.
    window_->ExternalClose(nullptr);
    world_->StepFrames(2, 1.f / 60);
  }
}

TEST_F(AccountManagerTest, NonVipPlayersNeverReachTheInputAndOthersAlwaysGetAWayOut) {
  account_->RequestChangeNickname();
  world_->StepFrames(2, 1.f / 60);
  EXPECT_EQ(Notice(), TranslateHandler::GetMessage("requireVipMessage"));
  // The refusal comes before any input is enabled, so there is no field to type into.
  for (auto* i : world_->FindObjectsOfType<FlexibleInput>()) EXPECT_FALSE(i->enabled);

  vip_->isVip = true;
  account_->RequestChangeTag();
  Submit("AB");  // not logged in
  // Being a VIP opens the input but does not replace the login; the refusal is shown in the
  // backend's own words.
  EXPECT_EQ(Notice(), "Unauthenticated");

  // Takes the HTTP status, the general code and the list of field errors, each a field name with a
  // number.
  auto error = [](int status, int code, std::vector<DBRequestErrorParam> errors) {
    DBRequestError e;
    e.networkStatus = status;
    e.code = code;
    e.errors = std::move(errors);
    return e;
  };
  struct Case {
    const char* what;
    DBRequestError e;
    std::string shown;
  } cases[] = {
      {"tag wins", error(422, 422, {{"nickname", 3}, {"tag", 4}}),
       TranslateHandler::GetMessage("maxMessage")},
      {"field error over 401", error(401, 1, {{"nickname", 1}}),
       TranslateHandler::GetMessage("regexMessage")},
      {"unknown code", error(422, 422, {{"tag", 7}}), TranslateHandler::GetMessage("")},
      {"no reply", DBRequestError(), TranslateHandler::GetMessage("unknownError")},
  };
  // The cases fix the order of choice. With nickname 3 and tag 4 the tag's message is shown, a
  // field error goes before a 401 status, and an error without any reply gives the unknown-error
  // text.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    window_->RequestNotice("tag", "waiting", nullptr, nullptr);
    world_->StepFrames(2, 1.f / 60);
    // The waiting notice locks the close button. Checking that here proves that OnFailed is what
    // unlocks it below.
    EXPECT_FALSE(window_->closeButton->interactable());
    account_->OnFailed(c.e);
    EXPECT_EQ(Notice(), c.shown);
    EXPECT_TRUE(window_->closeButton->interactable());
  }
}

}  // namespace

namespace {

TEST_F(AccountManagerTest, WelcomeGreetsByNameAndPlayEntersTheMenuThroughTheSceneLoader) {
  // The scene needs no content: an empty builder is enough for it to become the active one.
  world_->scenes().Register("Game", 1, [](engine::World&) {});
  auto* canvas = world_->CreateObject("Canvas")->AddComponent<engine::Canvas>();
  auto* message = world_->templates()
                      .Instantiate(uitemplates::kMessageMenu, canvas->transform())
                      ->GetComponent<MessageMenu>();
  ASSERT_TRUE(message);
  auto* welcome = world_->CreateObject("Welcome")->AddComponent<UserWelcome>();
  welcome->_message = message;
  welcome->_scene = welcome->gameObject()->AddComponent<SceneManagerr>();
  // The name carries markup on purpose. It must appear on screen as typed, tags included, and not
  // as bold text.
  welcome->Configure("<b>Kael</b>");
  world_->StepFrames(3, 1.f / 60);
  EXPECT_EQ(message->_ui->messageText->text(), "Welcome " + engine::EscapeRichText("<b>Kael</b>"));
  // There is nothing to go back to from the greeting, so "play" is the only way on.
  EXPECT_FALSE(message->_ui->backButton->interactable());
  EXPECT_EQ(message->_ui->confirmText->text(), "play");
  message->_ui->confirmButton->Press();
  world_->StepFrames(2, 1.f / 60);
  EXPECT_EQ(world_->scenes().activeSceneName(), "Game");
}

}  // namespace
