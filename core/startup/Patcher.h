#pragma once
// The scene "Patcher": starts the platform sign-in, asks the REST backend for the server's
// version and the news, shows them, and offers one continue button. Up to date, the button
// logs the player in and loads "Game"; a player without an account registers a nickname
// first; an update available leads to the store page.
//
// The button is usable only once the sign-in has succeeded and while no login or
// registration is waiting for its reply, so the login always carries a fresh sign-in code.
// A request goes out as its notice starts to open, and its answer shows once the notice is on
// screen, in place of the notice's text; the nickname's window becomes the registration's
// notice without closing.

#include <functional>
#include <string>
#include <vector>

#include "core/backend/AuthController.h"
#include "core/backend/DBControllers.h"
#include "core/localisation/Language.h"
#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"

class FlexibleWindow;
class PatchVersion;
class UserRegister;

class PatcherUI : public engine::Component {
 public:
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::Text> feedbackText;
  engine::Button* ContinueButton() const { return continueButton.Get(); }

  void UpdateFeedback(const std::string& text);
  // Replaces the button's actions with action (interactable as the caller then decides).
  void ConfigureContinueButton(Action action);
};

class Login;

// Holds a login reference and a login state for scenes that bind them; no behaviour.
class PatcherSocialManager : public engine::Component {
 public:
  engine::Ref<::Login> _login;
  LoginStats loginStats = LoginStats::None;
  ::Login* Login() const { return _login.Get(); }
  LoginStats GetLoginStats() const { return loginStats; }
  void SetLoginStats(LoginStats stats) { loginStats = stats; }
};

// A "new version" message with a link to the store page of the game.
class WrongVersionManager : public engine::Component {
 public:
  engine::Ref<MessageMenu> _message;
  void Configure();
  void CheckForUpdate();
};

class Patcher : public engine::Component {
 public:
  engine::Ref<PatcherGooglePlay> _googlePlay;
  void Start() override;
};

// The news texts of the configuration, by code, in the first translation.
// Registered with a `Language`, it refreshes them when the language changes (the texts are
// the same in every language).
class PatcherNewsManager : public engine::Component, public ITranslate {
 public:
  std::vector<engine::Ref<engine::Text>> patchNewObject;
  void Start() override { UpdateNews(); }
  void UpdateNews();
  void Translate(int) override { UpdateNews(); }
};

class PatcherManager : public engine::Component {
 public:
  static constexpr int kNewsPerPage = 8;
  static constexpr int kMinNickname = 3;
  static constexpr int kMaxNickname = 16;

  engine::Ref<engine::Text> tittleText;
  std::vector<engine::Ref<engine::Text>> newsText;
  engine::Ref<PatcherUI> _ui;
  engine::Ref<WrongVersionManager> _wrongVersion;
  engine::Ref<AuthController> _auth;
  engine::Ref<DBGenericsController> _generics;
  LoginStats loginStatus = LoginStats::None;
  DBRequestError errorxxx;
  // The older flow's pieces (a version text, the message and input dialogs, the form
  // registration and the catalogue of its messages).
  engine::Ref<PatchVersion> _patcherVersion;
  engine::Ref<MessageMenu> _message;
  engine::Ref<UserRegister> _userRegister;
  engine::Ref<InputMenu> _input;
  FeedbackListObject feedbackObject;
  InputSettings inputSettings;

  void Start() override;
  // Keeps the continue button's state current.
  void Update() override;

  void RequestPatcher();
  void OnRequestPatcher(const DBPatcher& patcher);
  void OnRequestNewsFail(const DBRequestError& error);
  void Play();
  // Both first ask the sign-in for a fresh server code, then send it.
  void DBLogin();
  void DBRegister(const std::string& nickname);
  void CreateRegisterScreen();
  void ShowError(const std::string& key, Action closeAction);
  // Opens a notice and runs work at once, while it opens; AfterNotice runs what work answers
  // when the notice is on screen (or a couple of seconds later if it never comes; null: now).
  void NoticeWhile(const std::string& title, const std::string& message, Action work);
  // The same in the window open now, which shows the notice in place of what it shows,
  // without closing and opening again (a closed or moving window closes, then opens it).
  void NoticeInPlaceWhile(const std::string& title, const std::string& message, Action work);
  void AfterNotice(Action then);
  // The continue button while an update is available: the "new version" message, whose
  // confirm opens the store page.
  void OfferUpdate();
  // Opens the store page at once.
  void OpenUpdateInfo();
  void OpenPrivacyPolicy();

  // The older flow, kept for scenes that bind it.
  void Initialize();
  void OnRequestSucess(const std::string& text);
  void NeedUpdateEvent();
  void GooglePlayLoginMessage();
  void RequestUserData(Action action);
  void LoginWithoutRegisterEvent();
  void LoginWithoutRegister();
  void ConfigureWelcome();
  void RegisterLocalData(const std::string& name);
  void LoginOnGooglePlayEvent();
  void OnGooglePlayLoginFailFake();
  void OnGooglePlayLoginFail();
  void OnGooglePlayLoginSucess(LoginStats stats);
  void RegisterUser(const std::string& name);
  void OnRegisterUser(LoginStats stats);
  void OnRegisterFail();
  static int GetErrorCode(const std::string& key, const DBRequestError& error);
  static bool HasError(const std::string& key, const DBRequestError& error);

  // Language 28 for Portuguese, otherwise 10.
  static int PatcherLanguage(const std::string& tableLanguage);
  // One news line: the date smaller (13 against the line's 16, still legible) and yellow, two
  // spaces, the message; both escaped.
  static std::string NewsLine(const DBNew& news);

  bool requestInFlight() const { return inFlight_; }
  bool playReady() const { return playReady_; }

 private:
  FlexibleWindow* Window() const;
  void OnSignInFailed();
  void ShowConfigurationError();
  void Message(const std::string& text, Action confirm, Action back);
  void Message(int code, Action confirm, Action back);
  void OpenNicknameInput();
  bool playReady_ = false;
  bool noticeShown_ = true;
  Action afterNotice_;
  bool updateAvailable_ = false;
  bool inFlight_ = false;
};

// Builds the scene "Patcher" (with the persistent REST client when none exists yet).
void BuildPatcherScene(engine::World& world);
// The persistent object with the REST client, its requests and the form sender; made once.
engine::GameObject* EnsureBackendClients(engine::World& world);

// Developer aid for runs without a player (headless): when the setting GAME_AUTOPLAY_NICKNAME
// names a nickname, presses continue whenever it is usable, registers that nickname when
// asked and closes the notices that have a close button. Off without the setting.
class PatcherAutoplay : public engine::Component {
 public:
  static constexpr const char* kSetting = "GAME_AUTOPLAY_NICKNAME";
  std::string nickname;
  engine::Ref<PatcherManager> manager;
  void Update() override;

 private:
  int cooldown_ = 0;
};
