/*
 * Drives the patcher scene frame by frame against the fixture's backend and checks what the player
 * would see: notices, the continue button, the active scene and the page launched. SetUp fills the
 * locator and registers the scenes, and Load then builds the patcher, so whatever the first
 * requests should meet (another version, a failing sign-in, a dead address) is set before Load.
 * Replies arrive while frames are stepped, so expectations on them wait behind StepUntil or
 * WaitForNotice. Tests without the fixture check the language numbers, the news line and the
 * translated texts.
 */
#include "core/startup/Patcher.h"

#include <gtest/gtest.h>

#include "core/StaticComponents.h"
#include "core/localisation/TranslateHandler.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/PageOpener.h"
#include "engine/ui/UiService.h"
#include "tests/core/BackendFixture.h"
#include "tools/backend/Replies.h"
#include "ui/FlexibleWindow.h"

namespace {

// A news line puts its own markup around the date but escapes the message's angle brackets, so
// news text cannot style itself: <color=red> comes out as &lt;color=red&gt; and is shown as
// written.
TEST(PatcherRulesTest, LanguageAndNewsLines) {
  EXPECT_EQ(PatcherManager::PatcherLanguage("pt"), 28);
  EXPECT_EQ(PatcherManager::PatcherLanguage("en"), 10);
  EXPECT_EQ(PatcherManager::PatcherLanguage("es"), 10);
  DBNew n;
  n.created_at = "2026-12-01";
  n.message = "<color=red>free</color> gems";
  EXPECT_EQ(PatcherManager::NewsLine(n),
            "<size=13><color=yellow>2026-12-01</color></size>  &lt;color=red&gt;free&lt;/color&gt; "
            "gems");
}

// The scene "Patcher" against the backend stand-in, headless with instant animations.
class PatcherTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    // The status is static and outlives a test, so it goes back to Waiting before a scene reads
    // it.
    PatcherGooglePlay::Status = GooglePlayLoginStatus::Waiting;
    world_->resources().SetRoot(GAME_SOURCE_DIR "/assets");
    ASSERT_TRUE(world_->Service<LocalizationTables>().SetLanguage("en"));
    auto& ui = world_->Service<engine::UiService>();
    ui.SetScreenSize({800, 600});
    ui.instantAnimations = true;
    // The connection must outlive the loads of Patcher and Game; otherwise conx_ would point to an
    // object destroyed with its scene.
    world_->DontDestroyOnLoad(conx_->gameObject());
    auto* locatorObject = world_->CreateObject("Static Components");
    auto* locator = locatorObject->AddComponent<StaticComponents>();
    config_ = std::make_shared<ConfiguracaoPelquin>();
    // The backend reports version 5, so this value counts as up to date and 4 asks for an update.
    config_->gameVersion = 5;
    config_->gameBundle = {"com.", "example.", "fighter"};
    locator->configuracaoPelquin = config_;
    social_ = locatorObject->AddComponent<SocialManager>();
    locator->socialManager = social_;
    world_->Service<engine::PageOpener>().SetLauncher(launcher_.launcher());
    world_->scenes().Register("Patcher", 1, &BuildPatcherScene);
    world_->scenes().Register("Game", 2, [](engine::World&) {});
    // The news is stored under 10, the number that "en" maps to. The user gives the registration
    // test a nickname already in use.
    server_->WithStore([](backend::BackendStore& s) {
      s.AddNews(10, "<b>Season</b> one", "2026-12-01");
      s.CreateUser("someone", "Taken");
    });
  }
  void TearDown() override {
    // The instance is static and belongs to no fixture, so it is cleared by hand and the next test
    // starts without a locator.
    StaticComponents::instance = nullptr;
    BackendFixture::TearDown();
  }

  void Load() {
    ASSERT_TRUE(world_->scenes().LoadImmediately("Patcher"));
    manager_ = world_->FindObjectOfType<PatcherManager>();
    ASSERT_TRUE(manager_);
  }
  FlexibleWindow* Window() { return FlexibleWindow::instance(); }
  // Gives an empty string while there is no window, the window is closed or it has no text, so a
  // wait can poll it from the first frame on.
  std::string Notice() {
    FlexibleWindow* w = Window();
    return w && w->Openned() && w->textComponent ? w->textComponent->GetText() : "";
  }
  void WaitForNotice(const std::string& key) {
    std::string text = TranslateHandler::GetMessage(key);
    StepUntil([&] { return Notice() == text; });
    // Compares once more after the wait, so a wait that ended without the notice fails with both
    // texts printed.
    ASSERT_EQ(Notice(), text);
  }
  void CloseNotice() {
    Window()->closeButton->Press();
    world_->StepFrames(2, 1.f / 60);
  }
  engine::Button* Continue() { return manager_->_ui->continueButton.Get(); }
  // Waits for an enabled input, as disabled ones may exist too. The loop has no break, so the last
  // enabled one found wins; the result is null if none turns up.
  FlexibleInput* NicknameInput() {
    FlexibleInput* input = nullptr;
    StepUntil([&] {
      for (auto* i : world_->FindObjectsOfType<FlexibleInput>())
        if (i->enabled) input = i;
      return input != nullptr;
    });
    return input;
  }
  // Types the nickname into the empty field and confirms it, by Enter or by the button.
  void Type(const std::string& nickname, bool enter = true) {
    FlexibleInput* input = NicknameInput();
    ASSERT_TRUE(input);
    // A leftover from the last refused nickname would mix with the new one and change which answer
    // comes back.
    EXPECT_EQ(input->inputField->text(), "");
    input->inputField->ActivateInputField();
    input->inputField->OnTextInput(nickname);
    if (enter)
      input->inputField->OnEditKey(engine::InputField::EditKey::Submit);
    else
      input->confirmButton->Press();
  }

  std::shared_ptr<ConfiguracaoPelquin> config_;
  SocialManager* social_ = nullptr;
  PatcherManager* manager_ = nullptr;
  engine::RecordingLauncher launcher_;
};

// Follows a new player: the first login finds no account and leads to registration, three
// nicknames are refused, a fourth is accepted, and only a second login loads Game.
TEST_F(PatcherTest, VersionNewsSignInRegistrationAndTheMainMenu) {
  Load();
  // Continue becomes pressable once the version reply and the sign-in are both in, so the texts
  // and Status below need no wait of their own.
  StepUntil([&] { return Continue()->interactable(); });
  EXPECT_EQ(manager_->tittleText->text(), TranslateHandler::GetMessage("lastNewsTittle"));
  EXPECT_EQ(manager_->newsText[0]->text(),
            "<size=13><color=yellow>2026-12-01</color></size>  &lt;b&gt;Season&lt;/b&gt; one");
  EXPECT_EQ(manager_->_ui->feedbackText->text(), TranslateHandler::GetMessage("play"));
  ASSERT_EQ(PatcherGooglePlay::Status, GooglePlayLoginStatus::LoginSucess);

  Continue()->Press();
  // No frame has been stepped since the press: the request starts and the button locks within the
  // press itself, which keeps a quick second press from sending another login.
  EXPECT_TRUE(manager_->requestInFlight());
  EXPECT_FALSE(Continue()->interactable());
  WaitForNotice("registerMessage");
  CloseNotice();
  // "ab" is one character short of the minimum of 3, "taken" differs from the stored "Taken" only
  // in case, and "bad name" contains a space.
  struct Step {
    const char* nickname;
    const char* answer;
  } steps[] = {{"ab", "minMessage"},
               {"taken", "nickanameAlreadyInUse"},
               {"bad name", "specialCharactersError"}};
  // Leaving the field or closing the window with its X registers nothing.
  FlexibleInput* input = NicknameInput();
  ASSERT_TRUE(input);
  input->inputField->ActivateInputField();
  // "Mira" keeps to the nickname rule, so only the missing confirmation can be what stops its
  // registration.
  input->inputField->OnTextInput("Mira");
  input->inputField->DeactivateInputField();  // a click elsewhere
  world_->StepFrames(3, 1.f / 60);
  EXPECT_FALSE(manager_->requestInFlight());
  EXPECT_EQ(Notice(), TranslateHandler::GetMessage("nicknameInstructions"));
  CloseNotice();
  EXPECT_FALSE(Window()->Openned());
  EXPECT_FALSE(manager_->requestInFlight());
  server_->WithStore(
      [&](backend::BackendStore& s) { EXPECT_FALSE(s.FindUser(signIn_->playerId())); });
  // Closing with the X brings no input back, so the screen is opened again by hand; Type would
  // otherwise find no field.
  manager_->CreateRegisterScreen();

  // Closing each refusal brings back an empty input for the next round. With i at 0, 1 and 2 the
  // nicknames are confirmed by Enter, button and Enter.
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].nickname);
    Type(steps[i].nickname, i % 2 == 0);  // Enter and the confirm button in turn
    WaitForNotice(steps[i].answer);
    CloseNotice();
  }
  Type("Kaelen");
  // The nickname's window becomes the registration's notice without closing, and the answer
  // shows in it.
  bool moved = false;
  StepUntil([&] {
    // The flag latches over all polled frames, since a window that closed and reopened in between
    // would look unchanged at the end.
    moved = moved || !Window()->Openned() || Window()->OnAnimation();
    return Notice() == TranslateHandler::GetMessage("registerSucessMessage");
  });
  EXPECT_FALSE(moved);
  WaitForNotice("registerSucessMessage");
  CloseNotice();
  EXPECT_FALSE(Window()->Openned());

  StepUntil([&] { return Continue()->interactable(); });
  // Registering does not log the player in, so Continue has to be pressed again.
  Continue()->Press();
  world_->Step(1.f / 60);
  EXPECT_FALSE(Continue()->interactable());  // no second login while one is in flight
  StepUntil([&] { return world_->scenes().activeSceneName() == "Game"; });
  EXPECT_EQ(world_->scenes().activeSceneName(), "Game");
  EXPECT_EQ(social_->userName, "Kaelen");
  EXPECT_EQ(social_->userId, signIn_->playerId());
  // Searching backwards from position 0 can match only at the very start, so a result of 0 proves
  // the prefix without fixing the rest of the key.
  EXPECT_EQ(conx_->authorizationKey.rfind("Bearer ", 0), 0u);
}

// What the registration says matches the buttons on screen and the rule the backend applies,
// in both languages.
TEST(PatcherTextsTest, RegistrationWordsMatchTheButtonsAndTheBackendsRule) {
  for (const char* code : {"en", "pt"}) {
    SCOPED_TRACE(code);
    // A new world for each language keeps texts of the previous one from answering for the next.
    engine::World world;
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    ASSERT_TRUE(world.Service<LocalizationTables>().SetLanguage(code));
    std::string done = TranslateHandler::GetMessage("registerSucessMessage");
    // The success text tells the player which button to press, so it must contain that button's
    // label in the same language.
    EXPECT_NE(done.find(TranslateHandler::GetMessage("continue")), std::string::npos) << done;
    std::string hint = TranslateHandler::GetMessage("nicknameInstructions");
    for (const char* part : {"3", "16", "A–Z", "0–9", "\"_\"", "\".\""})
      EXPECT_NE(hint.find(part), std::string::npos) << hint << " lacks " << part;
  }
  // The rule itself: plain letters, digits, "_" and "." from 3 to 16; no accents, no spaces.
  EXPECT_EQ(backend::CheckNickname("Kael_9.x"), 0);
  // Zero means accepted. Each of these breaks one rule only: an accented letter, a space, and two
  // characters where three are needed.
  EXPECT_NE(backend::CheckNickname("Kaél"), 0);
  EXPECT_NE(backend::CheckNickname("Ka el"), 0);
  EXPECT_NE(backend::CheckNickname("Ka"), 0);
}

TEST_F(PatcherTest, AFailingSignInNeverLetsContinueSendALogin) {
  // Set before Load because the sign-in starts with the scene.
  signIn_->SetFailing(true);
  Load();
  WaitForNotice("invalidtokenmessage");
  EXPECT_FALSE(Continue()->interactable());
  EXPECT_EQ(PatcherGooglePlay::Status, GooglePlayLoginStatus::LoginFail);
  // Closing the notice tries the sign-in again; once it works, play is possible.
  signIn_->SetFailing(false);
  // The sign-in has to work again before this close, because the close itself starts the next try.
  CloseNotice();
  StepUntil([&] { return Continue()->interactable(); });
  EXPECT_EQ(PatcherGooglePlay::Status, GooglePlayLoginStatus::LoginSucess);
}

TEST_F(PatcherTest, ANewerServerLeadsToTheStorePage) {
  // One below the backend's 5, so the same button now offers the update instead of play.
  config_->gameVersion = 4;
  Load();
  StepUntil([&] { return Continue()->interactable(); });
  EXPECT_EQ(manager_->_ui->feedbackText->text(), TranslateHandler::GetMessage("updateAvaiable"));
  Continue()->Press();
  world_->StepFrames(2, 1.f / 60);
  MessageMenu* message = world_->FindObjectOfType<MessageMenu>();
  ASSERT_TRUE(message);
  message->_ui->confirmButton->Press();
  ASSERT_EQ(launcher_.calls.size(), 1u);
  // The page is the last element of the recorded launch, and its id is the three parts of
  // gameBundle joined: "com." + "example." + "fighter".
  EXPECT_EQ(launcher_.calls[0].back(),
            "https://play.google.com/store/apps/details?id=com.example.fighter");

  // The older flow's update message leads straight to the store page, with no second message.
  message->Close(nullptr);
  world_->StepFrames(2, 1.f / 60);
  // Enters the older flow directly. The count of 2 below shows that one confirmation opened
  // exactly one more page.
  manager_->NeedUpdateEvent();
  world_->StepFrames(2, 1.f / 60);
  message->_ui->confirmButton->Press();
  ASSERT_EQ(launcher_.calls.size(), 2u);
  EXPECT_EQ(launcher_.calls[1].back(), launcher_.calls[0].back());
}

TEST_F(PatcherTest, AnUnreachableBackendRepeatsTheVersionRequestOnClose) {
  // Nothing is expected to listen on port 1, so the version request fails to connect. The real
  // address must be back before the notice closes, as closing it sends the request again.
  conx_->baseURL = "http://127.0.0.1:1/";
  Load();
  WaitForNotice("patchError");
  conx_->baseURL = "http://127.0.0.1:" + std::to_string(port_) + "/";
  CloseNotice();
  StepUntil([&] { return Continue()->interactable(); });
  EXPECT_EQ(manager_->_ui->feedbackText->text(), TranslateHandler::GetMessage("play"));
}

// A configuration that could not be read (a damaged file loads as none): one notice, nothing
// offered behind it, and closing it ends the client.
TEST_F(PatcherTest, AnUnreadableConfigurationIsOneNoticeWhoseCloseQuits) {
  StaticComponents::instance->configuracaoPelquin = nullptr;
  Load();
  WaitForNotice("configurationError");
  // Three more seconds give a second notice or a late reply the chance to replace the first, which
  // must not happen.
  world_->Advance(3);
  EXPECT_EQ(Notice(), TranslateHandler::GetMessage("configurationError"));
  EXPECT_FALSE(manager_->playReady());
  EXPECT_FALSE(Continue()->interactable());
  EXPECT_FALSE(world_->quitRequested());
  CloseNotice();
  EXPECT_TRUE(world_->quitRequested());
}

}  // namespace

namespace {

TEST_F(PatcherTest, OlderFlowRegistrationRefusalsReopenTheInputInsteadOfLockingIt) {
  Load();
  // Lets the normal start finish first, so that its replies cannot overwrite the feedback text
  // checked below.
  StepUntil([&] { return Continue()->interactable(); });
  FeedbackProperty catalogue;
  catalogue.id = 0;
  FeedbackParam refused;
  // Code 4 is the entry shown when the registration gets no reply, so its text marks that path
  // further down.
  refused.code = 4;
  refused.feedback = {"Name refused"};
  catalogue.feedbackList.push_back(refused);
  manager_->feedbackObject.data.push_back(catalogue);

  // The handler takes the reply body as text and compares it with gameVersion 5: "5" allows play,
  // "6" asks for an update, and an empty reply is an error.
  manager_->OnRequestSucess("5");
  EXPECT_EQ(manager_->_ui->feedbackText->text(), "Play");
  manager_->OnRequestSucess("6");
  EXPECT_EQ(manager_->_ui->feedbackText->text(), "Need Update");
  manager_->OnRequestSucess("");
  EXPECT_EQ(manager_->_ui->feedbackText->text(), "Error");

  // No reply to the form registration is a refusal: the message, then the input again.
  conx_->baseURL = "http://127.0.0.1:1/";
  manager_->RegisterUser("Some one");
  // The space is dropped and the name stored within the call, before any answer arrives.
  EXPECT_EQ(social_->userName, "Someone");
  MessageMenu* message = manager_->_message.Get();
  StepUntil([&] { return message->_ui->messageText->text() == "Name refused"; });
  ASSERT_EQ(message->_ui->messageText->text(), "Name refused");
  world_->StepFrames(3, 1.f / 60);
  message->_ui->backButton->Press();
  world_->StepFrames(3, 1.f / 60);
  EXPECT_TRUE(manager_->_input->animationParams.canvasObject()->activeSelf());
  EXPECT_TRUE(manager_->_input->_ui->InputField()->interactable());
}

}  // namespace

namespace {

TEST_F(PatcherTest, ConfiguredNewsFillTheirTextsByCodeAndRefreshOnATranslation) {
  FeedbackParam first;
  first.code = 0;
  first.feedback = {"Season one", "Temporada um"};
  FeedbackParam second = first;
  second.code = 1;
  second.feedback = {"New arena"};
  config_->news.feedbackList = {second, first};  // looked up by code, not position
  auto* object = world_->CreateObject("News");
  auto* news = object->AddComponent<PatcherNewsManager>();
  // Three texts for two news entries: codes 0 and 1 fill the first two, and the third loses its
  // "old" text instead of keeping it.
  for (int i = 0; i < 3; ++i) {
    auto* text = world_->CreateObject("Line")->AddComponent<engine::Text>();
    text->SetText("old");
    news->patchNewObject.push_back(text);
  }
  world_->Step(1.f / 60);
  EXPECT_EQ(news->patchNewObject[0]->text(), "Season one");
  EXPECT_EQ(news->patchNewObject[1]->text(), "New arena");
  EXPECT_EQ(news->patchNewObject[2]->text(), "");

  // Position 0 of the list holds the entry with code 1, so the second text changes. No frame is
  // stepped afterwards, so UpdateTranslate has to refresh it within the call.
  config_->news.feedbackList[0].feedback = {"Arena closed"};
  auto* language = object->AddComponent<Language>();
  language->AddOptionalTranslate(news);
  language->UpdateTranslate();
  EXPECT_EQ(news->patchNewObject[1]->text(), "Arena closed");
}

}  // namespace
