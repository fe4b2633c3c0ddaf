/*
 * Runs the start screen: PatcherManager::Start asks the server for its version and news, and the
 * reply decides whether the continue button offers the update or logs in. A login or registration
 * is sent while a notice opens, and AfterNotice holds back its failure, or the registration's
 * success, until that notice is on screen. inFlight_, playReady_, updateAvailable_ and the sign-in
 * status together decide when the button can be pressed. A second flow does similar work through
 * the message and input dialogs. Callbacks that touch the manager hold an engine::Ref and test it,
 * since the component may be gone when they run. BuildPatcherScene creates and connects the
 * components.
 */
#include "core/startup/Patcher.h"

#include <cstdlib>

#include <charconv>

#include "core/StaticComponents.h"
#include "core/backend/DBConx.h"
#include "core/backend/PHPManager.h"
#include "core/localisation/TranslateHandler.h"
#include "core/startup/OlderStartup.h"
#include "core/startup/StartupSupport.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/platform/PageOpener.h"
#include "engine/platform/SignIn.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "ui/FlexibleWindow.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

namespace elog = engine::log;

namespace {

std::string T(const std::string& key) {
  return TranslateHandler::GetMessage(key);
}

// Null both when StaticComponents has no instance and when that instance holds no configuration,
// so callers test the result before using it.
const ConfiguracaoPelquin* Configuration() {
  if (StaticComponents::instance) return StaticComponents::instance->configuracaoPelquin.get();
  return nullptr;
}

void OpenStorePage(engine::World& world) {
  // A missing configuration passes an empty bundle name on to StorePageUrl, and an empty address
  // opens nothing.
  const ConfiguracaoPelquin* config = Configuration();
  std::string url = startup::StorePageUrl(config ? config->GetGameBundle() : std::string());
  if (!url.empty()) world.Service<engine::PageOpener>().OpenURL(url);
}

}  // namespace

// ---- PatcherUI

void PatcherUI::UpdateFeedback(const std::string& text) {
  if (feedbackText) feedbackText->SetText(text);
}

void PatcherUI::ConfigureContinueButton(Action action) {
  if (!continueButton) return;
  // The old listeners go first, because a second call would otherwise leave both actions on the
  // button and one press would run the two of them. A null action leaves a button that can be
  // pressed but does nothing.
  continueButton->onClick.RemoveAllListeners();
  if (action) continueButton->onClick.AddListener(std::move(action));
  continueButton->SetInteractable(true);
}

// ---- WrongVersionManager

void WrongVersionManager::Configure() {
  MessageMenu* m = _message.Get();
  // With no dialog to ask in, the player is taken to the store page directly instead of getting no
  // response to the press.
  if (!m) return OpenStorePage(gameObject()->world());
  engine::Ref<WrongVersionManager> self(this);
  m->Configure("New version available, update on Google Play as soon as the update is available.",
               MessageConfiguration(
                   [self] {
                     if (self) self->CheckForUpdate();
                   },
                   [self] {
                     if (self && self->_message) self->_message->Close(nullptr);
                   }));
  m->ConfigureButtonTittle(Hooks().Translate("Check"));
  m->Open(nullptr);
}

void WrongVersionManager::CheckForUpdate() {
  OpenStorePage(gameObject()->world());
}

// ---- Patcher and the news of the configuration

void Patcher::Start() {
  PatcherGooglePlay* g = _googlePlay ? _googlePlay.Get() : PatcherGooglePlay::instance();
  // No callbacks are needed here: PatcherManager::Update reads the outcome from
  // PatcherGooglePlay::Status on each frame.
  if (g) g->LogIn(nullptr, nullptr);
}

void PatcherNewsManager::UpdateNews() {
  const ConfiguracaoPelquin* config = Configuration();
  // The position in the list is the message code: the first text shows code 0, the second code 1.
  // Empty slots are skipped but still use up their code, and without a configuration the texts are
  // blanked.
  for (size_t i = 0; i < patchNewObject.size(); ++i) {
    if (!patchNewObject[i]) continue;
    std::string text;
    if (config) text = config->News().GetFeedback(static_cast<int>(i), 0);
    patchNewObject[i]->SetText(text);
  }
}

// ---- PatcherManager

int PatcherManager::PatcherLanguage(const std::string& tableLanguage) {
  // The comparison is exact: "pt" gives 28, while a longer tag such as "pt-BR" would give 10.
  return tableLanguage == "pt" ? 28 : 10;
}

std::string PatcherManager::NewsLine(const DBNew& news) {
  return "<size=13><color=yellow>" + engine::EscapeRichText(news.created_at) + "</color></size>  " +
         engine::EscapeRichText(news.message);
}

FlexibleWindow* PatcherManager::Window() const {
  return FlexibleWindow::instance();
}

void PatcherManager::Start() {
  // The language has to be settled before the first T() call below, or the title could be looked
  // up in the wrong table.
  gameObject()->world().Service<LocalizationTables>().EnsurePlayerLanguage();
  if (_ui && _ui->continueButton) _ui->continueButton->SetInteractable(false);
  // Stopping here leaves playReady_ false, so Update keeps the continue button disabled behind the
  // error notice.
  if (!Configuration()) return ShowConfigurationError();
  if (tittleText) tittleText->SetText(T("loadingServerInfo"));
  RequestPatcher();
}

void PatcherManager::ShowConfigurationError() {
  // Without its configuration the client knows neither its version nor its game: nothing it
  // could offer would work, so the one way on is out.
  elog::Error("patcher: the game's configuration cannot be read; the client stops here");
  FlexibleWindow* w = Window();
  // The quit action captures the world and not this component, so it still works if the manager is
  // destroyed while the notice is open.
  engine::World* world = &gameObject()->world();
  if (!w) return world->Quit();
  w->RequestNotice(
      T("attention"), T("configurationError"), [world] { world->Quit(); }, nullptr);
}

void PatcherManager::Update() {
  if (!_ui || !_ui->continueButton) return;
  bool signedIn = PatcherGooglePlay::Status == GooglePlayLoginStatus::LoginSucess;
  // An update only needs the store page, so it makes the button usable even when signed out.
  // Otherwise the sign-in must have succeeded and no request may be pending. For example, with
  // playReady_ true, no update and a login waiting, the result is false until inFlight_ is
  // cleared.
  bool usable = playReady_ && (updateAvailable_ || (signedIn && !inFlight_));
  if (_ui->continueButton->interactable() != usable) _ui->continueButton->SetInteractable(usable);
  // A failed sign-in is reported only once the server has answered and no update is due, as the
  // update path needs no sign-in. The loginStatus test makes this a single report: OnSignInFailed
  // sets that value first, so the following frames do not raise the error again.
  if (playReady_ && !updateAvailable_ &&
      PatcherGooglePlay::Status == GooglePlayLoginStatus::LoginFail &&
      loginStatus != LoginStats::LoginGooglePlayFail)
    OnSignInFailed();
}

void PatcherManager::OnSignInFailed() {
  // Without a sign-in there is no credential to log in with: say so, and try again on close.
  loginStatus = LoginStats::LoginGooglePlayFail;
  engine::Ref<PatcherManager> self(this);
  ShowError("invalidtokenmessage", [self] {
    if (!self) return;
    PatcherGooglePlay* g = PatcherGooglePlay::instance();
    // Returning before the reset keeps loginStatus at LoginGooglePlayFail, so without a sign-in
    // component Update does not reopen the same error each time it is closed.
    if (!g) return;
    self->loginStatus = LoginStats::None;
    g->LogIn(nullptr, nullptr);
  });
}

void PatcherManager::RequestPatcher() {
  DBGenericsController* g = _generics ? _generics.Get() : DBGenericsController::Instance();
  engine::Ref<PatcherManager> self(this);
  auto failed = [self](const DBRequestError& e) {
    if (self) self->OnRequestNewsFail(e);
  };
  // A missing controller takes the same route as a failed request, so the player still gets the
  // notice that offers another try.
  if (!g) return failed(DBRequestError());
  int language = PatcherLanguage(gameObject()->world().Service<LocalizationTables>().language());
  g->RequestPatcher(
      language, kNewsPerPage,
      [self](const DBPatcher& p) {
        if (self) self->OnRequestPatcher(p);
      },
      failed);
}

void PatcherManager::OnRequestPatcher(const DBPatcher& patcher) {
  if (tittleText) tittleText->SetText(T("lastNewsTittle"));
  // Bounded by both lists. BuildPatcherScene makes 5 labels and 8 news are asked for, so a full
  // reply shows its first 5; a reply of 3 fills three labels and leaves the other two as they
  // were.
  for (size_t i = 0; i < newsText.size() && i < patcher.news.size(); ++i)
    if (newsText[i]) newsText[i]->SetText(NewsLine(patcher.news[i]));
  const ConfiguracaoPelquin* config = Configuration();
  // Without a configuration the version counts as 0, so any positive server version is then an
  // update.
  int gameVersion = config ? config->GameVersion() : 0;
  engine::Ref<PatcherManager> self(this);
  playReady_ = true;
  // Only a higher server version is an update: with the game at 12, a server at 13 offers one,
  // while 12 or 11 lets the player in.
  updateAvailable_ = patcher.version > gameVersion;
  if (!_ui) return;
  if (updateAvailable_) {
    _ui->UpdateFeedback(T("updateAvaiable"));
    _ui->ConfigureContinueButton([self] {
      if (self) self->OfferUpdate();
    });
  } else {
    _ui->UpdateFeedback(T("play"));
    _ui->ConfigureContinueButton([self] {
      if (self) self->Play();
    });
  }
  // ConfigureContinueButton has just made the button interactable whatever the sign-in state.
  // Running Update now corrects that at once, without a frame in which the button could be pressed
  // too early.
  Update();
}

void PatcherManager::OfferUpdate() {
  elog::Info("update");
  if (_wrongVersion)
    _wrongVersion->Configure();
  else
    OpenUpdateInfo();
}

void PatcherManager::OpenUpdateInfo() {
  OpenStorePage(gameObject()->world());
}

void PatcherManager::OnRequestNewsFail(const DBRequestError&) {
  FlexibleWindow* w = Window();
  engine::Ref<PatcherManager> self(this);
  // The retry is handed to the window's close, so a new request starts from the player's dismissal
  // of the notice and not in a loop of its own. What went wrong is not examined: every failure
  // leads to this same notice.
  auto retry = [self] {
    if (self) self->RequestPatcher();
  };
  if (!w) return;
  w->RequestNotice(
      T("attention"), T("patchError"),
      [self, retry] {
        if (FlexibleWindow* win = FlexibleWindow::instance()) win->ExternalClose(retry);
      },
      nullptr);
}

void PatcherManager::Play() {
  // Tested again at the press itself, since the button's state is only as recent as the last
  // Update. A second press during a login would otherwise send a second one.
  if (inFlight_ || PatcherGooglePlay::Status != GooglePlayLoginStatus::LoginSucess) return;
  FlexibleWindow* w = Window();
  // This check must come before inFlight_ is set. NoticeWhile returns without running its work
  // when there is no window, so DBLogin would never run and nothing would clear the flag.
  if (!w) return elog::Error("patcher: no window to show the login in");
  inFlight_ = true;
  if (_ui && _ui->continueButton) _ui->continueButton->SetInteractable(false);
  engine::Ref<PatcherManager> self(this);
  NoticeWhile(T("loading"), T("synchonizeMessage"), [self] {
    if (self) self->DBLogin();
  });
}

void PatcherManager::NoticeWhile(const std::string& title, const std::string& message,
                                 Action work) {
  FlexibleWindow* w = Window();
  if (!w) return;
  engine::Ref<PatcherManager> self(this);
  // Both fields are reset before the notice is requested and before work starts, because work may
  // answer immediately. Resetting later could discard that answer or mark the new notice as
  // already shown. An answer still waiting from an earlier notice is dropped here.
  noticeShown_ = false;
  afterNotice_ = nullptr;
  w->RequestNotice(title, message, nullptr, [self] {
    PatcherManager* p = self.Get();
    if (!p) return;
    p->noticeShown_ = true;
    // The slot is emptied before the answer runs, so an answer that opens another notice can store
    // a new one without it being overwritten, and the timer in AnswerAnyway cannot run the same
    // answer twice.
    if (Action then = std::exchange(p->afterNotice_, nullptr)) then();
  });
  if (work) work();
}

namespace {
// A notice that never came on screen (its window closed by something else) holds back no
// answer for long.
constexpr float kNoticeWaitSeconds = 2;
engine::Routine AnswerAnyway(engine::Ref<PatcherManager> manager) {
  co_await engine::WaitForSecondsRealtime{kNoticeWaitSeconds};
  // The null argument means that time is up. If the notice appeared in the meantime, the slot is
  // already empty and nothing runs.
  if (PatcherManager* p = manager.Get()) p->AfterNotice(nullptr);
}

// The nickname's window turns into the notice of its registration, which goes out at once.
engine::Routine RegisterInPlace(engine::Ref<PatcherManager> manager, std::string nickname) {
  // The nickname is a by-value parameter, so the coroutine owns its copy across this wait; a
  // reference to the input callback's text could be dangling on resumption.
  co_await engine::NextFrame{};
  if (PatcherManager* p = manager.Get())
    p->NoticeInPlaceWhile(T("registerTittle"), T("synchonizeMessage"), [manager, nickname] {
      if (manager) manager->DBRegister(nickname);
    });
}
}  // namespace

void PatcherManager::NoticeInPlaceWhile(const std::string& title, const std::string& message,
                                        Action work) {
  FlexibleWindow* w = Window();
  if (!w) return;
  // When the window cannot be reused, work is postponed until the close has finished, and
  // NoticeWhile then starts both the notice and the work. Returning here keeps work from running
  // twice.
  if (!w->ReplaceWithNotice(title, message)) {  // closed or moving meanwhile
    engine::Ref<PatcherManager> self(this);
    w->Close([self, title, message, work] {
      if (self) self->NoticeWhile(title, message, work);
    });
    return;
  }
  // The notice replaced the content of a window that is already open, so there is no opening to
  // wait for and AfterNotice can run the answer straight away.
  noticeShown_ = true;
  afterNotice_ = nullptr;
  if (work) work();
}

void PatcherManager::AfterNotice(Action then) {
  // If a reply arrives while the notice is still opening, it is stored and run either by the
  // notice's shown callback or, after kNoticeWaitSeconds (2), by AnswerAnyway, whichever comes
  // first. If the notice is already shown, the reply runs immediately. There is one slot, so a
  // later waiting answer replaces an earlier one.
  if (then && !noticeShown_) {
    afterNotice_ = std::move(then);
    StartRoutine(AnswerAnyway(engine::Ref<PatcherManager>(this)), "AnswerAnyway");
    return;
  }
  if (!then) {  // the time is up: what waits runs now
    then = std::exchange(afterNotice_, nullptr);
    noticeShown_ = true;
  }
  if (then) then();
}

void PatcherManager::DBLogin() {
  // Set here as well as in Play, because this method is public and can be called without going
  // through the button.
  inFlight_ = true;
  engine::Ref<PatcherManager> self(this);
  auto failed = [self](const DBRequestError& e) {
    PatcherManager* p = self.Get();
    if (!p) return;
    p->AfterNotice([self, e] {
      PatcherManager* q = self.Get();
      if (!q) return;
      // Cleared only when the answer is about to be shown, not when the reply arrives, so the
      // continue button stays disabled for as long as the loading notice is opening.
      q->inFlight_ = false;
      // The order matters when a reply carries several errors: a nickname error wins and leads to
      // the registration screen once its message is closed. The other two messages have no
      // follow-up, so the player can press continue again.
      if (e.HasError("nickname")) {
        q->ShowError("registerMessage", [self] {
          if (self) self->CreateRegisterScreen();
        });
      } else if (e.HasError("token_google")) {
        q->ShowError("invalidtokenmessage", nullptr);
      } else {
        q->ShowError("unknownError", nullptr);
      }
    });
  };
  startup::LoginWithFreshCode(
      *this, _auth.Get(),
      [self](const DBUser* user) {
        PatcherManager* p = self.Get();
        if (!p) return;
        // Success does not wait in AfterNotice as failures do: it has no text to show and goes
        // straight on to the next scene.
        p->inFlight_ = false;
        p->loginStatus = LoginStats::Sucess;
        startup::AdoptAccount(p->gameObject()->world(), user);
        p->gameObject()->world().scenes().LoadScene("Game");
      },
      failed);
}

void PatcherManager::ShowError(const std::string& key, Action closeAction) {
  FlexibleWindow* w = Window();
  if (!w) return elog::Error("patcher: no window for " + key);
  // A notice on screen shows the error in place; anything else (the nickname's field, a
  // window on its way in or out) closes first.
  bool input = false;
  // Any enabled input field means the window is showing the nickname entry, which cannot be turned
  // into an error by replacing a notice's text.
  for (auto* field : gameObject()->world().FindObjectsOfType<FlexibleInput>())
    input = input || field->enabled;
  if (w->Openned() && !w->OnAnimation() && !input && w->textComponent &&
      w->textComponent->enabled) {
    // The title is set separately from the text, otherwise the error would stand under the title
    // of the notice it replaces, such as "loading".
    w->ConfigureTittle(T("attention"));
    w->OverrideNotice(T(key), [closeAction] {
      // The window is looked up again at the press rather than captured, because it may have been
      // destroyed since the error was shown.
      if (FlexibleWindow* w2 = FlexibleWindow::instance()) w2->ExternalClose(closeAction);
    });
    return;
  }
  w->Close([key, closeAction] {
    FlexibleWindow* win = FlexibleWindow::instance();
    if (!win) return;
    win->RequestNotice(
        T("attention"), T(key),
        [closeAction] {
          if (FlexibleWindow* w2 = FlexibleWindow::instance()) w2->ExternalClose(closeAction);
        },
        nullptr);
  });
}

void PatcherManager::CreateRegisterScreen() {
  FlexibleWindow* w = Window();
  if (!w) return;
  engine::Ref<PatcherManager> self(this);
  // The field starts empty, a dim hint in it until the player types.
  FlexibleInputSettings input(T("nickname"), kMinNickname, kMaxNickname, "",
                              [self](const std::string& text, const FlexibleInputSettings&) {
                                PatcherManager* p = self.Get();
                                // A repeated submit is ignored while a registration is on its way.
                                if (!p || p->inFlight_) return;
                                // Measured by characters rather than bytes: "éé" takes four bytes
                                // in UTF-8 but has two characters, which is below kMinNickname
                                // (3), so it is refused. Closing the message brings the field
                                // back.
                                size_t length = engine::utf8::Length(text);
                                if (length < static_cast<size_t>(kMinNickname)) {
                                  p->ShowError("minMessage", [self] {
                                    if (self) self->CreateRegisterScreen();
                                  });
                                  return;
                                }
                                // Set now and not left to DBRegister, which runs a frame or more
                                // later; a second submit in between would start a second
                                // registration.
                                p->inFlight_ = true;
                                // Out of the field's own callback: the window's content
                                // changes under it.
                                p->StartRoutine(RegisterInPlace(self, text), "RegisterInPlace");
                              });
  input.hint = T("nickname_prompt");
  w->RequestInput(
      T("registerTittle"), T("nicknameInstructions"), input,
      [] {
        if (FlexibleWindow* win = FlexibleWindow::instance()) win->Close(nullptr);
      },
      nullptr);
}

void PatcherManager::DBRegister(const std::string& nickname) {
  inFlight_ = true;
  engine::Ref<PatcherManager> self(this);
  auto failed = [self](const DBRequestError& e) {
    PatcherManager* p = self.Get();
    if (!p) return;
    p->AfterNotice([self, e] {
      PatcherManager* q = self.Get();
      if (!q) return;
      q->inFlight_ = false;
      q->errorxxx = e;
      elog::Info(elog::Cat("registration failed; nickname error: ", e.HasError("nickname")));
      auto reopen = [self] {
        if (self) self->CreateRegisterScreen();
      };
      // The token is checked first because the nickname is not at fault then, so closing that
      // message does not reopen the field. A nickname error does reopen it: code 1 is shown as
      // special characters, any other code as a name already in use.
      if (e.HasError("token_google")) {
        q->ShowError("invalidtokenmessage", nullptr);
      } else if (auto n = e.GetErrorParam("nickname")) {
        q->ShowError(n->code == 1 ? "specialCharactersError" : "nickanameAlreadyInUse", reopen);
      } else {
        q->ShowError("unknownError", nullptr);
      }
    });
  };
  startup::RegisterWithFreshCode(
      *this, _auth.Get(), nickname,
      [self](const DBUser*) {
        PatcherManager* p = self.Get();
        if (!p) return;
        // Registration does not enter the game by itself. It shows the success text and clears
        // inFlight_, which makes the continue button usable again; the next press goes through
        // Play and DBLogin with the new account.
        p->AfterNotice([self] {
          PatcherManager* q = self.Get();
          if (!q) return;
          q->inFlight_ = false;
          if (FlexibleWindow* w = FlexibleWindow::instance())
            w->OverrideNotice(T("registerSucessMessage"), [] {
              if (FlexibleWindow* win = FlexibleWindow::instance()) win->Close(nullptr);
            });
        });
      },
      failed);
}

// ---- scene

engine::GameObject* EnsureBackendClients(engine::World& world) {
  // An existing client is reused, so rebuilding the scene does not create a second set of backend
  // components. The object is kept across scene loads for the same reason.
  if (DBConx* c = DBConx::Instance()) return c->gameObject();
  engine::GameObject* o = world.CreateObject("Backend");
  world.DontDestroyOnLoad(o);
  auto* conx = o->AddComponent<DBConx>();
  // The configured address; the setting GAME_BACKEND_URL overrides it (DBConx::Awake).
  auto config = world.resources().Load<BackendConfiguration>("Config/Backend");
  if (!config) elog::Error("configuration asset 'Config/Backend' is missing");
  conx->baseURL = DBConx::AddressFromSettings(config ? config->baseURL : std::string());
  // Assigned by hand so that finding the client does not depend on when the component wakes.
  DBConx::instance = conx;
  o->AddComponent<DBAccountManager>();
  o->AddComponent<DBUGCController>();
  o->AddComponent<PHPManager>();
  return o;
}

void BuildPatcherScene(engine::World& world) {
  // The order of these calls counts: the language must be known before captions are translated,
  // and the templates must be registered before they are instantiated below.
  world.Service<LocalizationTables>().EnsurePlayerLanguage();
  uitemplates::Register(world);
  StaticComponents::Instance();
  EnsureBackendClients(world);

  engine::GameObject* canvasObject = world.CreateObject("Canvas");
  // The canvas takes its rectangle when it wakes, after the scene is built: make it now.
  engine::RectTransform* root = engine::EnsureRect(canvasObject);
  canvasObject->AddComponent<engine::Canvas>();
  engine::GameObject* controller = world.CreateObject("Patcher");
  auto* manager = controller->AddComponent<PatcherManager>();
  auto* google = controller->AddComponent<PatcherGooglePlay>();
  // This and the two controller instances below are set during the build, so code that falls back
  // to the shared instance finds the same object as code holding a direct reference.
  PatcherGooglePlay::Instance = google;
  controller->AddComponent<Patcher>()->_googlePlay = google;
  auto* auth = controller->AddComponent<AuthController>();
  AuthController::instance = auth;
  auth->_authController = controller->AddComponent<DBAuthController>();
  auto* generics = controller->AddComponent<DBGenericsController>();
  DBGenericsController::instance = generics;
  manager->_auth = auth;
  manager->_generics = generics;

  manager->tittleText = uibuild::Label("Title", root, {600, 40}, {0, 240}, 24);
  // The labels sit at heights 180, 135, 90, 45 and 0. A step of 45 with a label height of 40
  // leaves a gap of 5 between lines.
  for (int i = 0; i < 5; ++i)
    manager->newsText.push_back(
        uibuild::Label("News", root, {600, 40}, {0, 180.f - 45.f * static_cast<float>(i)}, 16));
  auto* ui = controller->AddComponent<PatcherUI>();
  ui->feedbackText = uibuild::Label("Feedback", root, {300, 30}, {0, -170}, 16);
  engine::Text* caption = nullptr;
  ui->continueButton = uibuild::CaptionButton("Continue", root, {200, 50}, {0, -230}, &caption);
  if (caption) caption->SetText(T("continue"));
  // Stays disabled until PatcherManager::Update finds it usable, which needs the server's reply
  // first.
  ui->continueButton->SetInteractable(false);
  manager->_ui = ui;

  auto* version = controller->AddComponent<WrongVersionManager>();
  if (auto* m = world.templates().Instantiate(uitemplates::kMessageMenu, root->transform()))
    version->_message = m->GetComponent<MessageMenu>();
  manager->_wrongVersion = version;
  // The manager and the version message share one dialog, so configuring it from one side replaces
  // what the other had set. The reference stays null if the template gave no object, and its users
  // test for that.
  manager->_message = version->_message;
  if (auto* i = world.templates().Instantiate(uitemplates::kInputMenu, root->transform()))
    manager->_input = i->GetComponent<InputMenu>();
  manager->_patcherVersion = controller->AddComponent<PatchVersion>();
  manager->_userRegister = controller->AddComponent<UserRegister>();
  manager->inputSettings.minLetters = PatcherManager::kMinNickname;
  manager->inputSettings.maxLetters = PatcherManager::kMaxNickname;
  // No reference is kept: the manager and the callbacks reach this window through
  // FlexibleWindow::instance().
  world.templates().Instantiate(uitemplates::kFlexibleWindow, root->transform());

  // A setting that is present but empty counts as not set.
  if (const char* nick = std::getenv(PatcherAutoplay::kSetting); nick && *nick) {
    auto* autoplay = controller->AddComponent<PatcherAutoplay>();
    autoplay->nickname = nick;
    autoplay->manager = manager;
  }
}

void PatcherAutoplay::Update() {
  // A few frames between actions, so that each answer is seen before the next press.
  if (cooldown_ > 0 && --cooldown_ > 0) return;
  PatcherManager* m = manager.Get();
  if (!m || !m->_ui || !m->_ui->continueButton) return;
  FlexibleWindow* w = FlexibleWindow::instance();
  if (w && w->OnAnimation()) return;
  if (w && w->Openned()) {
    // An enabled field is handled before the close button, because closing the window first would
    // abandon the registration.
    for (auto* input : gameObject()->world().FindObjectsOfType<FlexibleInput>())
      if (input->enabled && input->inputField) {
        input->inputField->SetText(nickname);
        input->OnFinish();
        cooldown_ = 10;
        return;
      }
    if (w->closeButton && w->closeButton->interactable()) {
      w->closeButton->Press();
      cooldown_ = 10;
    }
    // While a window is open the continue button is left alone, even if there is nothing to close
    // yet, as with a loading notice.
    return;
  }
  if (m->_ui->continueButton->interactable()) {
    elog::Info("autoplay: continue");
    m->_ui->continueButton->Press();
    cooldown_ = 10;
  }
}

// ---- the older flow

void PatcherManager::Message(const std::string& text, Action confirm, Action back) {
  MessageMenu* m = _message.Get();
  // Without the dialog the text goes to the log, and neither confirm nor back is run.
  if (!m) return elog::Error("patcher: no message dialog for: " + text);
  m->Configure(text, MessageConfiguration(std::move(confirm), std::move(back)));
  m->Open(nullptr);
}

void PatcherManager::Message(int code, Action confirm, Action back) {
  // If the catalogue has no first entry, the dialog still opens, with an empty text, so its
  // actions stay reachable.
  const FeedbackProperty* entry = feedbackObject.GetData(0);
  Message(entry ? entry->GetFeedback(code, 0) : std::string(), std::move(confirm), std::move(back));
}

int PatcherManager::GetErrorCode(const std::string& key, const DBRequestError& error) {
  // Gives -1 when the reply has no error for the key, so callers need no separate test for its
  // presence.
  auto p = error.GetErrorParam(key);
  return p ? p->code : -1;
}

bool PatcherManager::HasError(const std::string& key, const DBRequestError& error) {
  return error.HasError(key);
}

void PatcherManager::Initialize() {
  if (_ui) _ui->UpdateFeedback("Checking");
  engine::Ref<PatcherManager> self(this);
  // With no version component, the empty text takes the same path as an empty reply and shows
  // "Error".
  if (!_patcherVersion) return OnRequestSucess(std::string());
  _patcherVersion->RequestVersion([self](const std::string& text) {
    if (self) self->OnRequestSucess(text);
  });
}

void PatcherManager::OnRequestSucess(const std::string& text) {
  if (!_ui) return;
  if (text.empty()) return _ui->UpdateFeedback("Error");
  int version = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), version);
  // The whole text must be a number that fits an int. "12" is accepted; "12 " stops before the end
  // and " 12" fails at once, since from_chars does not skip spaces. After a refusal the button and
  // feedback keep their earlier state.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
    elog::Warning("patcher: the version text is not a number");
    return;
  }
  const ConfiguracaoPelquin* config = Configuration();
  engine::Ref<PatcherManager> self(this);
  // This flow asks for equality, unlike OnRequestPatcher: a game at 13 with a server text of "12"
  // is told to update here but may play there. A missing configuration also ends in the update
  // branch.
  if (config && version == config->GameVersion()) {
    _ui->UpdateFeedback("Play");
    _ui->ConfigureContinueButton([self] {
      if (self) self->GooglePlayLoginMessage();
    });
  } else {
    _ui->UpdateFeedback("Need Update");
    _ui->ConfigureContinueButton([self] {
      if (self) self->NeedUpdateEvent();
    });
  }
}

void PatcherManager::NeedUpdateEvent() {
  engine::Ref<PatcherManager> self(this);
  Message(
      5,
      [self] {
        if (self) self->OpenUpdateInfo();
      },
      [self] {
        if (self && self->_message) self->_message->Close(nullptr);
      });
}

void PatcherManager::OpenPrivacyPolicy() {
  engine::Ref<PatcherManager> self(this);
  Message(
      "By playing the game, you agree to all privacy policies, reading is highly recommended to "
      "understand how we handle your data.",
      [self] {
        // The configuration is read when the player confirms, not when the message opens, and
        // without one the confirm opens nothing.
        const ConfiguracaoPelquin* config = Configuration();
        if (self && config)
          self->gameObject()->world().Service<engine::PageOpener>().OpenURL(config->PrivacyUrl());
      },
      [self] {
        if (self && self->_message) self->_message->Close(nullptr);
      });
}

void PatcherManager::GooglePlayLoginMessage() {
  engine::Ref<PatcherManager> self(this);
  auto closeMessage = [self] {
    if (self && self->_message) self->_message->Close(nullptr);
  };
  auto loadGame = [self] {
    if (self) self->gameObject()->world().scenes().LoadScene("Game");
  };
  // Each press continues from wherever the sign-in stands. Not started or failed starts it
  // (again), in progress only shows a message, and succeeded moves on to the account, where
  // loginStatus picks the step.
  switch (PatcherGooglePlay::Status) {
    case GooglePlayLoginStatus::Waiting:
    case GooglePlayLoginStatus::LoginFail: {
      Message("Initializing Google play, please wait...", nullptr, nullptr);
      PatcherGooglePlay* g = PatcherGooglePlay::instance();
      if (!g) return;
      g->LogIn(
          [self, loadGame](LoginStats) {
            // The status handed over by the sign-in is not used; RequestUserData finds out
            // separately whether the player has an account.
            if (!self) return;
            self->Message("Downloading user data, please wait...", nullptr, nullptr);
            self->RequestUserData(loadGame);
          },
          [self, closeMessage] {
            if (self) self->Message("Login on Google Play Fail...", nullptr, closeMessage);
          });
      return;
    }
    case GooglePlayLoginStatus::OnLogin:
      return Message("Initializing Google play, please wait...", nullptr, closeMessage);
    case GooglePlayLoginStatus::LoginSucess:
      // None means the account has not been asked for yet. RequestUserData changes it to OnLogin,
      // so pressing again during the request reaches the switch below and does not send another.
      if (loginStatus == LoginStats::None) return RequestUserData(loadGame);
      switch (loginStatus) {
        case LoginStats::Sucess:
          return loadGame();
        case LoginStats::NeedRegister:
          return OpenNicknameInput();
        case LoginStats::OnLogin:
          elog::Info("Estamos logando");
          return;
        default:
          return;
      }
  }
}

void PatcherManager::OpenNicknameInput() {
  InputMenu* input = _input.Get();
  if (!input) return elog::Error("patcher: no input dialog");
  engine::Ref<PatcherManager> self(this);
  input->OpenInput(
      0,
      [self](const std::string& name) {
        if (self) self->RegisterUser(name);
      },
      inputSettings, nullptr);
}

void PatcherManager::RequestUserData(Action action) {
  if (SocialManager* s = startup::Social())
    s->SetUserInfo(gameObject()->world().Service<engine::SignIn>().playerId());
  loginStatus = LoginStats::OnLogin;
  // The form login finds out whether the player has an account, then the action follows
  // (a player without one registers first).
  engine::Ref<PatcherManager> self(this);
  Login* login = Login::instance();
  if (!login) {
    // With no login component there is nobody to ask, so the player counts as logged in and the
    // action runs at once.
    loginStatus = LoginStats::Sucess;
    if (action) action();
    return;
  }
  login->TryLogin(
      [self, action](LoginStats stats) {
        if (!self) return;
        self->loginStatus = stats;
        // The action is dropped for a player without an account: the nickname input opens instead,
        // and OnRegisterUser loads the game after a successful registration.
        if (stats == LoginStats::NeedRegister) return self->OnGooglePlayLoginSucess(stats);
        if (action) action();
      },
      [self] {
        if (!self) return;
        // Back to None, so that the next press asks for the account again instead of being treated
        // as a login still in progress.
        self->loginStatus = LoginStats::None;
        self->Message("Login on Google Play Fail...", nullptr, [self] {
          if (self && self->_message) self->_message->Close(nullptr);
        });
      });
}

void PatcherManager::LoginOnGooglePlayEvent() {
  Message(3, nullptr, nullptr);
  PatcherGooglePlay* g = PatcherGooglePlay::instance();
  if (!g) return;
  engine::Ref<PatcherManager> self(this);
  g->LogIn(
      [self](LoginStats s) {
        if (self) self->OnGooglePlayLoginSucess(s);
      },
      [self] {
        if (self) self->OnGooglePlayLoginFailFake();
      });
}

void PatcherManager::OnGooglePlayLoginFailFake() {
  loginStatus = LoginStats::LoginGooglePlayFail;
  engine::Ref<PatcherManager> self(this);
  Message(
      "Login failed! This app uses Google Play Services to store scores, achievements and other "
      "resources, try again.",
      nullptr, [self] {
        if (self && self->_message) self->_message->Close(nullptr);
      });
}

void PatcherManager::OnGooglePlayLoginFail() {
  loginStatus = LoginStats::LoginGooglePlayFail;
  engine::Ref<PatcherManager> self(this);
  Message(
      "Login with Google Play Failed but not problem, lets play without google play!",
      [self] {
        // Confirming continues without the sign-in, whereas OnGooglePlayLoginFailFake offers only
        // a way to close its message.
        if (self) self->LoginWithoutRegisterEvent();
      },
      nullptr);
}

void PatcherManager::LoginWithoutRegisterEvent() {
  loginStatus = LoginStats::LoginGooglePlayFail;
  engine::Ref<PatcherManager> self(this);
  if (!_message) return LoginWithoutRegister();
  // The message is closed before the next step, because LoginWithoutRegister may use the same
  // dialog for the welcome, and a later close would take that away.
  _message->Close([self] {
    if (self) self->LoginWithoutRegister();
  });
}

void PatcherManager::LoginWithoutRegister() {
  std::string stored = _userRegister ? _userRegister->GetLocalData() : std::string();
  // A name stored earlier skips the input and goes directly to the welcome.
  if (!stored.empty()) {
    if (SocialManager* s = startup::Social()) s->SetNickname(stored);
    return ConfigureWelcome();
  }
  InputMenu* input = _input.Get();
  if (!input) return;
  engine::Ref<PatcherManager> self(this);
  input->OpenInput(
      0,
      [self](const std::string& name) {
        if (self) self->RegisterLocalData(name);
      },
      inputSettings, nullptr);
}

void PatcherManager::RegisterLocalData(const std::string& name) {
  // The cleaned name is both stored and set on the SocialManager, so what is greeted now matches
  // what was saved for later.
  std::string clean = RemoveAngleBrackets(name);
  if (_userRegister) _userRegister->RegisterWithoutGooglePlay(clean);
  if (SocialManager* s = startup::Social()) s->SetNickname(clean);
  engine::Ref<PatcherManager> self(this);
  if (!_input) return ConfigureWelcome();
  _input->Close([self] {
    if (self) self->ConfigureWelcome();
  });
}

void PatcherManager::ConfigureWelcome() {
  SocialManager* s = startup::Social();
  std::string name = s ? s->userTag + s->userName : std::string();
  engine::Ref<PatcherManager> self(this);
  Message(
      Hooks().Translate("Welcome ") + engine::EscapeRichText(name),
      [self] {
        if (self) self->gameObject()->world().scenes().LoadScene("Game");
      },
      nullptr);
}

void PatcherManager::OnGooglePlayLoginSucess(LoginStats stats) {
  engine::Ref<PatcherManager> self(this);
  auto next = [self, stats] {
    if (!self) return;
    if (stats == LoginStats::NeedRegister)
      self->OpenNicknameInput();
    else
      self->ConfigureWelcome();
  };
  if (!_message) return next();
  // The next step runs only after the dialog has closed, since the welcome opens that same dialog
  // again. NeedRegister also arrives here from RequestUserData and OnRegisterFail, so this is the
  // common way to the nickname input.
  _message->Close(next);
}

void PatcherManager::RegisterUser(const std::string& name) {
  if (SocialManager* s = startup::Social()) s->SetNickname(StripToNameCharacters(name));
  // A missing registration component is treated as a refusal, so the input closes and the player
  // gets a message.
  if (!_userRegister) return OnRegisterUser(LoginStats::NeedRegister);
  engine::Ref<PatcherManager> self(this);
  _userRegister->RegisterWithGooglePlay(name, [self](LoginStats stats) {
    if (self) self->OnRegisterUser(stats);
  });
}

void PatcherManager::OnRegisterUser(LoginStats stats) {
  if (stats == LoginStats::Sucess) {
    loginStatus = LoginStats::Sucess;
    gameObject()->world().scenes().LoadScene("Game");
    return;
  }
  // Every other answer is a refusal: the input closes and the refusal is shown, so the
  // dialog is never left locked.
  engine::Ref<PatcherManager> self(this);
  if (!_input) return OnRegisterFail();
  _input->Close([self] {
    if (self) self->OnRegisterFail();
  });
}

void PatcherManager::OnRegisterFail() {
  engine::Ref<PatcherManager> self(this);
  Message(4, nullptr, [self] {
    // Closing the refusal reopens the nickname input, which leads back to RegisterUser. The cycle
    // repeats until a registration succeeds.
    if (self) self->OnGooglePlayLoginSucess(LoginStats::NeedRegister);
  });
}
