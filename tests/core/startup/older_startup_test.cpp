/*
 * Runs the older login, registration, version-check and download screens, mostly against the
 * fixture's backend server and in two tests against a replaced transport. The components are wired
 * together by hand, and the outcome is read from the notice window, the social data, the
 * preferences, the active scene and the recorded page launches. Answers from the server arrive
 * while frames run, so tests step the world until a text, a callback or a scene shows that a step
 * is finished. The first tests cover two pure helpers and the last one the developer keys.
 */
#include "core/startup/OlderStartup.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include "core/DeveloperComponents.h"
#include "core/StaticComponents.h"
#include "core/startup/StartupSupport.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/http/HttpRequest.h"
#include "engine/input/Input.h"
#include "engine/platform/PageOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiService.h"
#include "tests/core/BackendFixture.h"
#include "ui/UiTemplates.h"

namespace {

TEST(StartupSupportTest, LoginRepliesAreParsedNotSearched) {
  // Searching for "null" would get several of these wrong: "nullify" is a failure, and a player
  // whose name is "null" has logged in. A userName of the wrong type, such as 5, fails even though
  // the JSON is well formed.
  struct Case {
    const char* text;
    startup::LoginReply kind;
  } cases[] = {
      {"null", startup::LoginReply::NeedsRegistration},
      {"Usuario null\n", startup::LoginReply::NeedsRegistration},
      {"", startup::LoginReply::Failure},
      {"<html>error</html>", startup::LoginReply::Failure},
      {"nullify", startup::LoginReply::Failure},
      {R"({"userName":"null","userTag":"","clanId":"","clanName":"","clanColor":0,"userP":0})",
       startup::LoginReply::Success},
      {R"({"userName":5})", startup::LoginReply::Failure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SocialData data;
    EXPECT_EQ(startup::ReadLoginReply(c.text, data), c.kind);
  }
}

TEST(StartupSupportTest, StoreAddressesTakeOnlyApplicationIds) {
  EXPECT_EQ(startup::StorePageUrl("com.example.fighter_2"),
            "https://play.google.com/store/apps/details?id=com.example.fighter_2");
  // Characters that would add a query parameter, a path or a command make the whole id invalid,
  // and so do spaces and non-ASCII letters. The result is then an empty string, not a shortened
  // id.
  for (const char* bad : {"", "com.x&y=1", "com.x; rm -rf ~", "com/../x", "com x", "com.ação"})
    EXPECT_EQ(startup::StorePageUrl(bad), "") << bad;
}

// The older flows against the backend stand-in, in a headless UI with instant animations.
class OlderStartupTest : public BackendFixture {
 protected:
  void SetUp() override {
    // Must come first, because the base fixture supplies the world and the server that the rest of
    // this method uses.
    BackendFixture::SetUp();
    auto& ui = world_->Service<engine::UiService>();
    ui.SetScreenSize({800, 600});
    ui.instantAnimations = true;
    uitemplates::Register(*world_);
    // The scenes have empty builders: a test only needs the name of the active scene to see that a
    // flow moved on.
    world_->scenes().Register("Game", 2, [](engine::World&) {});
    world_->scenes().Register("Cadastro", 3, [](engine::World&) {});

    auto* locatorObject = world_->CreateObject("Static Components");
    auto* locator = locatorObject->AddComponent<StaticComponents>();
    auto config = std::make_shared<ConfiguracaoPelquin>();
    config->gameId = 7;
    // The reference for the version tests: a reply of "6" counts as newer than this 5.
    config->gameVersion = 5;
    config->versionUrl = "forms/version";
    // The pieces are joined in order, here to "com.example.fighter", to form the id for the store
    // page.
    config->gameBundle = {"com.", "example.", "fighter"};
    config_ = config;
    locator->configuracaoPelquin = config;
    social_ = locatorObject->AddComponent<SocialManager>();
    locator->socialManager = social_;
    php_ = locatorObject->AddComponent<PHPManager>();

    auto* canvas = world_->CreateObject("Canvas")->AddComponent<engine::Canvas>();
    notice_ = world_->templates()
                  .Instantiate(uitemplates::kNoticeWindow, canvas->transform())
                  ->GetComponent<NoticeMotor>();
    auto* scene = world_->CreateObject("Login");
    google_ = scene->AddComponent<LoginGooglePlay>();
    register_ = scene->AddComponent<RegisterGooglePlay>();
    manager_ = scene->AddComponent<LoginManager>();
    // Sign-in and registration point at each other, since a sign-in without an account leads to
    // registering and a finished registration leads back to the login. Both also need the same
    // PHPManager to send their requests.
    google_->_php = register_->_php = php_;
    google_->_register = register_;
    register_->_notice = manager_->_notice = notice_;
    register_->_googlePlay = google_;
    manager_->_googlePlay = google_;
    // Page launches are recorded in launcher_ and do not open a browser.
    world_->Service<engine::PageOpener>().SetLauncher(launcher_.launcher());
  }
  void TearDown() override {
    // Cleared before the base class tears down, so the static pointer does not outlast the
    // component it refers to.
    StaticComponents::instance = nullptr;
    BackendFixture::TearDown();
  }
  std::string Title() const { return notice_->_ui.tittleText->text(); }
  std::string Text() const { return notice_->_ui.descriptionText->text(); }
  // Waits for the window to change, then runs two more frames so the caller does not press a
  // button in the very frame in which the title changed.
  void WaitForTitle(const std::string& title) {
    StepUntil([&] { return Title() == title; });
    world_->StepFrames(2, 1.f / 60);
  }

  std::shared_ptr<ConfiguracaoPelquin> config_;
  SocialManager* social_ = nullptr;
  PHPManager* php_ = nullptr;
  NoticeMotor* notice_ = nullptr;
  LoginGooglePlay* google_ = nullptr;
  RegisterGooglePlay* register_ = nullptr;
  LoginManager* manager_ = nullptr;
  engine::RecordingLauncher launcher_;
};

TEST_F(OlderStartupTest, ANewPlayerSignsInRegistersAtTheFormBackendAndEntersTheGame) {
  // The stored nickname is "Taken" while the player types "taken" below, so the refusal also shows
  // that names are compared without regard to case.
  server_->WithStore([](backend::BackendStore& s) { s.CreateUser("other", "Taken"); });
  manager_->Init();
  world_->StepFrames(2, 1.f / 60);
  EXPECT_EQ(Title(), "Google Play");
  notice_->_ui.confirmButton->Press();  // connect with the sign-in
  WaitForTitle("Register");
  EXPECT_EQ(Text(), "Choose Google Play nickname");

  notice_->_ui.Input()->SetText("taken");
  notice_->_ui.confirmButton->Press();
  WaitForTitle("Error");
  EXPECT_EQ(Text(), "Name in use, try another");
  notice_->_ui.confirmButton->Press();  // try again
  WaitForTitle("Register");
  notice_->_ui.Input()->SetText("Kaelthar");
  notice_->_ui.confirmButton->Press();
  // This title alone does not tell whether the login that follows has finished, so the test goes
  // on to wait for the greeting text.
  WaitForTitle("Sucess");
  // The registration leads to the login again, which now finds the account.
  StepUntil([&] { return Text() == "Lets play Kaelthar!"; });
  EXPECT_EQ(social_->userName, "Kaelthar");
  // The account is tied to the id of the sign-in service, not to the chosen nickname.
  EXPECT_EQ(social_->userId, world_->Service<engine::SignIn>().playerId());
  world_->StepFrames(2, 1.f / 60);
  notice_->_ui.confirmButton->Press();
  world_->StepFrames(2, 1.f / 60);
  EXPECT_EQ(world_->scenes().activeSceneName(), "Game");
}

TEST_F(OlderStartupTest, AFailedSignInOffersTheOfflineNicknameWhichTheGameThenUses) {
  // Must be set before the confirm button starts the sign-in, which then ends in the "Fail"
  // window.
  signIn_->SetFailing(true);
  manager_->Init();
  world_->StepFrames(2, 1.f / 60);
  notice_->_ui.confirmButton->Press();
  WaitForTitle("Fail");
  EXPECT_EQ(Text(), "Fail on connect to Google Play");
  // Closing the failure window, rather than confirming it, leads to the offline nickname.
  notice_->_ui.closeButton->Press();
  WaitForTitle("Register");
  notice_->_ui.Input()->SetText("Offline<b>");
  notice_->_ui.confirmButton->Press();
  WaitForTitle("Sucess");
  // Markup characters are escaped for display only; the social data and the preferences keep the
  // name exactly as typed.
  EXPECT_EQ(Text(), "Lets play Offline&lt;b&gt;!");
  EXPECT_EQ(social_->userName, "Offline<b>");
  EXPECT_EQ(world_->prefs().GetString(LoginManager::kUserNameKey), "Offline<b>");
}

TEST_F(OlderStartupTest, VersionCheckTellsNoReplyFromANewVersionAndOpensOnlyASafeStorePage) {
  // All three references are set before the first frame is stepped. The test never starts the
  // version check itself; it runs once the component gets its frames.
  auto* patch = world_->CreateObject("Patch")->AddComponent<Patch>();
  patch->_php = php_;
  patch->_notice = notice_;
  patch->_loginManager = manager_;
  world_->StepFrames(2, 1.f / 60);
  StepWhileBusy();
  EXPECT_EQ(Title(), "Google Play");  // same version: on to the sign-in question

  // OnResult is handed the reply text directly from here on. An empty reply reports an unreachable
  // server and must not be taken for a version that differs from 5.
  patch->OnResult("");
  EXPECT_EQ(Text(), "Could not reach the server, please try again.");
  patch->OnResult("6");
  EXPECT_EQ(Text(),
            "The game has been updated, a new version should be available in the app store soon.");
  notice_->_ui.confirmButton->Press();
  // Stops the test if nothing was launched, as the next line indexes the list. The page address is
  // the last argument of the recorded call.
  ASSERT_EQ(launcher_.calls.size(), 1u);
  EXPECT_EQ(launcher_.calls[0].back(),
            "https://play.google.com/store/apps/details?id=com.example.fighter");
  // The locator holds the same configuration object, so the change reaches the running components.
  // The pieces join to "com.x&evil=1", which is no valid application id, so the button launches
  // nothing and the count stays at 1.
  config_->gameBundle = {"com.x&evil=", "1"};
  patch->OnResult("6");
  notice_->_ui.confirmButton->Press();
  EXPECT_EQ(launcher_.calls.size(), 1u);
}

TEST_F(OlderStartupTest, FormRegistrationAlwaysCallsBackAndStripsTheName) {
  // Registration needs the player id that this sign-in provides; the test looks the stored user up
  // by the same id later.
  google_->Init(nullptr, nullptr);  // signs in
  StepWhileBusy();
  auto* reg = world_->CreateObject("UserRegister")->AddComponent<UserRegister>();
  reg->_php = php_;
  std::vector<LoginStats> got;
  // The space and the exclamation mark are stripped, so "Ka el!" is stored as "Kael".
  reg->RegisterWithGooglePlay("Ka el!", [&](LoginStats s) { got.push_back(s); });
  StepUntil([&] { return !got.empty(); });
  EXPECT_EQ(got, std::vector<LoginStats>{LoginStats::Sucess});
  // The record is copied out of the callback, so the checks below do not hold on to the store.
  std::optional<backend::UserRecord> user;
  server_->WithStore([&](backend::BackendStore& s) { user = s.FindUser(signIn_->playerId()); });
  ASSERT_TRUE(user);
  EXPECT_EQ(user->nickname, "Kael");

  // No reply at all still answers, as a refusal.
  conx_->baseURL = "http://127.0.0.1:1/";
  // Without clearing the list, the wait below would end at once on the answer from the first
  // registration.
  got.clear();
  reg->RegisterWithGooglePlay("Another", [&](LoginStats s) { got.push_back(s); });
  StepUntil([&] { return !got.empty(); });
  EXPECT_EQ(got, std::vector<LoginStats>{LoginStats::NeedRegister});
  reg->RegisterWithoutGooglePlay("Local");
  EXPECT_EQ(reg->GetLocalData(), "Local");
}

TEST_F(OlderStartupTest, DownloadInfosAnimatesAndBacksOffUntilAReply) {
  conx_->baseURL = "http://127.0.0.1:1/";  // nobody answers
  auto* o = world_->CreateObject("Download");
  auto* info = o->AddComponent<DownloadInfos>();
  info->downloadInfo = o->AddComponent<engine::Text>();
  info->texts = {"a", "b", "c", "d"};
  info->currentVersion = 5;
  std::string shown;
  world_->Step(1.f / 60);
  shown += info->downloadInfo->text();
  // Each 0.2 seconds moves on by one text, and after the last the first comes round again: a, b,
  // c, d, a.
  for (int i = 0; i < 4; ++i) {
    world_->Advance(0.2f);
    shown += info->downloadInfo->text();
  }
  EXPECT_EQ(shown, "abcda");
  // Waits for a request that really failed before the counter is overwritten to sample the delays.
  StepUntil([&] { return info->failures >= 1; });
  std::vector<float> delays;
  // The delay doubles from one second with each failure: the fifth gives 16. The sixth would give
  // 32 but is held at 30, as is every later one tried here.
  for (int f = 1; f <= 7; ++f) {
    info->failures = f;
    delays.push_back(info->RetryDelay());
  }
  EXPECT_EQ(delays, (std::vector<float>{1, 2, 4, 8, 16, 30, 30}));
  // Puts the counter back from 7, so the delay is one second again and not 30.
  info->failures = 1;
  // The stand-in comes back: the next try finds the same version and goes on to "Cadastro".
  conx_->baseURL = "http://127.0.0.1:" + std::to_string(port_) + "/";
  StepUntil([&] { return world_->scenes().activeSceneName() == "Cadastro"; });
  EXPECT_EQ(world_->scenes().activeSceneName(), "Cadastro");
}

}  // namespace

namespace {

TEST_F(OlderStartupTest, DownloadInfosTriesAgainAfterAFailedRequestButNotAfterAnEmptyAnswer) {
  // The first entry keeps its default outcome and plays the lost reply. The second is a server
  // refusal with status 503, the third a success without content.
  std::vector<engine::HttpResult> replies(3);
  replies[1].outcome = engine::HttpOutcome::Replied;
  replies[1].status = 503;
  replies[2].outcome = engine::HttpOutcome::Replied;
  replies[2].status = 200;  // and an empty body
  size_t asked = 0;
  php_->SetTransport([&](engine::HttpRequest, engine::Ref<engine::Object>,
                         std::function<void(const engine::HttpResult&)> done) {
    // Answers within the call itself. The index is held at the last entry, so any further request
    // would get the empty answer again while asked still counts it.
    done(replies[std::min(asked++, replies.size() - 1)]);
  });
  auto* o = world_->CreateObject("Download");
  auto* info = o->AddComponent<DownloadInfos>();
  info->downloadInfo = o->AddComponent<engine::Text>();
  info->texts = {"a", "b"};
  info->currentVersion = 5;
  // Leaves room for both retries, which wait about one and then two seconds.
  world_->Advance(10.f, 0.1f);
  EXPECT_EQ(asked, 3u) << "a lost reply and a refusal are tried again, an empty answer is not";
  EXPECT_TRUE(info->result);
  const std::string shown = info->downloadInfo->text();
  // A minute is twice the longest retry delay of 30 seconds, so a retry that was still pending
  // would show up in the count.
  world_->Advance(60.f, 0.1f);
  EXPECT_EQ(asked, 3u);
  EXPECT_EQ(info->downloadInfo->text(), shown) << "the waiting animation stops";
  EXPECT_NE(world_->scenes().activeSceneName(), "Cadastro");
}

TEST_F(OlderStartupTest, DownloadInfosShowsTheRedirectOrTheNewVersionInThePlayersLanguage) {
  // Selects the second entry, index 1, of each feedback list below.
  world_->prefs().SetInt("Idioma", 1);
  auto* o = world_->CreateObject("Download");
  auto* info = o->AddComponent<DownloadInfos>();
  info->currentVersion = 5;
  info->downloadInfo = o->AddComponent<engine::Text>();
  info->downloadInfo->SetText("waiting");
  // The buttons start hidden, so an active one later proves that OnVersion showed it.
  auto button = [&](const char* name) {
    auto* b = world_->CreateObject(name)->AddComponent<engine::Button>();
    b->gameObject()->SetActive(false);
    return b;
  };
  info->botaoInformacao = button("info");
  info->botaoGooglePlay = button("store");
  info->botaoVoltar = world_->CreateObject("back")->AddComponent<engine::Button>();
  auto* ui = world_->CreateObject("panel")->AddComponent<DownloadInfoUI>();
  ui->titulo = ui->gameObject()->AddComponent<engine::Text>();
  ui->descricao = world_->CreateObject("description")->AddComponent<engine::Text>();
  info->downloadInfoUI = ui;
  info->animacaoInformacao = ui->gameObject()->AddComponent<engine::PanelTween>();
  // Each entry holds a title and a text. A comma in the text marks a line break, so "veja,a loja"
  // is shown on two lines.
  info->redirectFeedback = {{"Moved", "see,the store"}, {"Mudou", "veja,a loja"}};
  info->downloadInfoFeedback = {{"Update", "get it"}, {"Atualize", "baixe,agora"}};

  // A reply that is not a number is taken as the application id of the game to move to. It is kept
  // in gameURL, from which OpenGameURL later builds the store page.
  info->OnVersion("com.example.fighter2");
  EXPECT_EQ(info->gameURL, "com.example.fighter2");
  EXPECT_EQ(info->downloadInfo->text(), "");
  EXPECT_TRUE(info->animacaoInformacao->isOpen());
  EXPECT_EQ(ui->titulo->text(), "Mudou");
  EXPECT_EQ(ui->descricao->text(), "veja\na loja");
  EXPECT_TRUE(info->botaoGooglePlay->gameObject()->activeSelf());
  EXPECT_FALSE(info->botaoInformacao->gameObject()->activeSelf());
  EXPECT_FALSE(info->botaoVoltar->interactable());
  info->OpenGameURL();
  ASSERT_EQ(launcher_.calls.size(), 1u);
  EXPECT_EQ(launcher_.calls[0].back(),
            "https://play.google.com/store/apps/details?id=com.example.fighter2");

  // A number above currentVersion, here 6 against 5, announces an update. It uses the other
  // feedback list and shows the information button.
  info->OnVersion("6");
  EXPECT_EQ(info->downloadInfo->text(), "Atualize");
  EXPECT_EQ(ui->descricao->text(), "baixe\nagora");
  EXPECT_TRUE(info->botaoInformacao->gameObject()->activeSelf());

  // A saved language the lists lack shows nothing new and does not fail.
  world_->prefs().SetInt("Idioma", 7);
  // Index 7 is beyond both two-entry lists, so even this newer version leaves the earlier title in
  // place.
  info->OnVersion("9");
  EXPECT_EQ(ui->titulo->text(), "Atualize");
}

}  // namespace

namespace {

// Several rewards share one counter through the pointer, which has to be set before GetReward is
// called because it is dereferenced unchecked.
struct CountedReward : BaseRewardItem {
  int* granted = nullptr;
  void GetReward(const std::string&) override { ++*granted; }
};

TEST_F(OlderStartupTest, DeveloperKeysActOnlyWithTheSettingAndRankingPostsQueueUp) {
  CharacterList list;
  // Builds two trees with one alternative and one character each, so one batch of ranking posts
  // consists of KAEL followed by MIRA.
  for (const char* code : {"KAEL", "MIRA"}) {
    CharacterAlternatives alt;
    alt.character.resize(1);
    alt.character[0].uniqueId = code;
    alt.character[0].characterName = std::string("name of ") + code;
    CharacterTree tree;
    tree.characterAlternatives.push_back(alt);
    list.characterTree.push_back(tree);
  }
  config_->gameCharacterList = {list};
  struct Post {
    // World time at which the request was sent, used below to measure the gaps between posts.
    double at;
    std::string body;
  };
  std::vector<Post> posts;
  php_->SetTransport([&](engine::HttpRequest request, engine::Ref<engine::Object>,
                         std::function<void(const engine::HttpResult&)> done) {
    // Records the request and answers at once with a default result, which is not a successful
    // reply. The queue has to go on to the next post all the same.
    posts.push_back({world_->time().time, request.form ? engine::EncodeForm(*request.form) : ""});
    done(engine::HttpResult{});
  });
  auto* o = world_->CreateObject("Developer");
  o->AddComponent<InsertRanking>();
  auto* rewards = o->AddComponent<RewardListener>();
  int granted = 0;
  for (int i = 0; i < 2; ++i) {
    auto r = std::make_shared<CountedReward>();
    r->granted = &granted;
    rewards->data.push_back(r);
  }
  auto& input = world_->Service<engine::Input>();
  // Holds the key for one step and releases it for another, so two presses in a row count as
  // separate ones. Each press takes 0.1 seconds of world time.
  auto press = [&](engine::KeyCode key) {
    input.InjectKeyDown(key);
    world_->Step(0.05f);
    input.InjectKeyUp(key);
    world_->Step(0.05f);
  };
  world_->Service<DeveloperSettings>().enabled = false;
  press(engine::KeyCode::V);
  press(engine::KeyCode::Space);
  // Five seconds is well beyond the two or so after which a first post would be sent, so an empty
  // list means that the key was ignored.
  world_->Advance(5.f, 0.05f);
  EXPECT_TRUE(posts.empty());
  EXPECT_EQ(granted, 0);

  world_->Service<DeveloperSettings>().enabled = true;
  press(engine::KeyCode::Space);
  EXPECT_EQ(granted, 2);
  // Taken before the key press, so the delay checked at the end includes the press itself; the
  // tolerance of 0.2 leaves room for that.
  double first = world_->time().time;
  press(engine::KeyCode::V);
  press(engine::KeyCode::V);  // a second batch while the first waits
  world_->Advance(8.f, 0.05f);
  // Two batches of two characters make four posts. The order checked below shows that the second
  // batch follows the first and does not mix with it.
  ASSERT_EQ(posts.size(), 4u);
  const char* names[] = {"KAEL", "MIRA", "KAEL", "MIRA"};
  for (size_t i = 0; i < posts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(posts[i].body.find(std::string("uniqueId=") + names[i]), std::string::npos);
    EXPECT_NE(posts[i].body.find("gameId=7"), std::string::npos);
    // The first post has no predecessor to measure against; each later one must come more than
    // half a second after the one before.
    if (i > 0) {
      EXPECT_GT(posts[i].at, posts[i - 1].at + 0.5);  // never together
    }
  }
  EXPECT_NEAR(posts[0].at - first, 2, 0.2);
}

}  // namespace
