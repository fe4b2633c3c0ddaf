/*
 * Runs start-up as chains of callbacks: a version check, a sign-in question, a form login or a
 * locally stored nickname, and then the scene "Game". Forms are copied, filled and handed to
 * SendSigned, which has them signed before they are posted and answers with an empty text when
 * there is no sender. The notice dialogs are steps of one window, so a step that needs a fresh
 * dialog closes it first and configures it in the close callback. Answers can arrive late, so
 * handlers hold an engine::Ref and test it before touching their component.
 */
#include "core/startup/OlderStartup.h"

#include <algorithm>
#include <charconv>

#include "core/DeveloperComponents.h"
#include "core/StaticComponents.h"
#include "core/localisation/Language.h"
#include "core/startup/Patcher.h"
#include "core/startup/StartupSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/PageOpener.h"
#include "engine/platform/SignIn.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

namespace elog = engine::log;

namespace {

// A text of these screens in the player's language.
std::string Tr(const char* text) {
  return Hooks().Translate(text);
}

// Prefers the linked sender and searches the scene only when the link is empty. The result can
// still be null, after an error line, so callers must test it.
PHPManager* Sender(const engine::Ref<PHPManager>& php) {
  if (php) return php.Get();
  PHPManager* found = PHPManager::Find();
  if (!found) elog::Error("backend: no form sender in the scene");
  return found;
}

std::string GameIdText() {
  return std::to_string(startup::GameId());
}

// A decimal integer and nothing else.
std::optional<int> Decimal(std::string_view text) {
  int value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

// Null until StaticComponents has an instance, or when that instance holds no configuration. The
// pointer is borrowed from it, so fetch it again in later callbacks instead of keeping it.
const ConfiguracaoPelquin* Configuration() {
  if (StaticComponents::instance) return StaticComponents::instance->configuracaoPelquin.get();
  return nullptr;
}

// Signs the form, then sends it for owner through its sender with send; a form whose fields
// could not be set (ok false) or that the sign-in would not sign is refused as what.
void SendSigned(engine::Component& owner, engine::Ref<PHPManager> sender, PHPForm form, bool ok,
                const char* what, PHPManager::Callback answer,
                std::function<void(PHPManager&, const PHPForm&, PHPManager::Callback)> send) {
  // Tested before signing, so a scene without a sender answers at once with an empty text and no
  // signature is asked for.
  if (!Sender(sender)) return answer(std::string());
  engine::Component* o = &owner;  // SignForm answers only while the owner lives
  startup::SignForm(owner, std::move(form),
                    [o, sender, ok, what, answer = std::move(answer),
                     send = std::move(send)](const PHPForm* signedForm) mutable {
                      // Looked up again because signing may finish later, when the sender found
                      // earlier could be gone.
                      PHPManager* php = Sender(sender);
                      if (!php) return answer(std::string());
                      // A field failure noted in ok is reported only here, after signing, so that
                      // both kinds of refusal leave through the same Refuse call and the caller's
                      // answer goes with it.
                      if (!ok || !signedForm) return php->Refuse(*o, what, std::move(answer));
                      send(*php, *signedForm, std::move(answer));
                    });
}

void LoadGameScene(engine::Component& c) {
  c.gameObject()->world().scenes().LoadScene("Game");
}

}  // namespace

std::string PatchNews::GetMessage(int languageId) const {
  if (languageId < 0 || static_cast<size_t>(languageId) >= message.size()) return {};
  return message[languageId];
}

// ---- PatchVersion

void PatchVersion::RequestVersion(TextCallback action) {
  // Either missing piece is answered with an empty text, so a caller waiting for action is not
  // left hanging.
  PHPManager* php = Sender(_php);
  const ConfiguracaoPelquin* config = Configuration();
  if (!php || !config) {
    if (action) action(std::string());
    return;
  }
  php->downloadInfo(*this, config->VersionUrl(), std::move(action));
}

// ---- UserRegister

std::string UserRegister::GetLocalData() const {
  return gameObject()->world().prefs().GetString(kPlayerNameKey);
}

// Stores the name on this device only, under "playerName". LoginManager keeps its offline nickname
// under "userName", so the two flows do not see each other's value.
void UserRegister::RegisterWithoutGooglePlay(const std::string& name) {
  gameObject()->world().prefs().SetString(kPlayerNameKey, name);
}

LoginStats UserRegister::RegisterResult(const std::string& text) {
  auto reply = PHPResponse::Read(text);
  return reply && reply->IsSucess() ? LoginStats::Sucess : LoginStats::NeedRegister;
}

void UserRegister::RegisterWithGooglePlay(const std::string& name,
                                          std::function<void(LoginStats)> action) {
  auto answer = [action = std::move(action)](const std::string& text) {
    if (text.empty()) elog::Info("Null");
    if (action) action(RegisterResult(text));
  };
  // Works on a copy, so the component's form keeps its configured fields and a second attempt
  // starts from them rather than from the last values sent.
  PHPForm f = form;
  // The && stops at the first field that cannot be set, and the false result makes SendSigned
  // refuse the form instead of posting it half filled.
  bool ok = f.UpdateParam("userName", StripToNameCharacters(name)) &&
            f.UpdateParam("gameId", GameIdText());
  SendSigned(*this, _php, std::move(f), ok, "registration form", std::move(answer),
             [this](PHPManager& php, const PHPForm& signedForm, PHPManager::Callback done) {
               php.downloadInfo(*this, signedForm.url, signedForm.formParams, std::move(done));
             });
}

// ---- Login

engine::Ref<Login> Login::Instance;

// Serves the cached component while its reference holds, otherwise searches the current world and
// caches what it finds. A failed search caches null, so the next call searches again; without a
// current world the result is null.
Login* Login::instance() {
  if (auto* l = Instance.Get()) return l;
  engine::World* world = engine::World::CurrentOrNull();
  Login* found = world ? world->FindObjectOfType<Login>() : nullptr;
  Instance = found;
  return found;
}

void Login::TryLogin(std::function<void(LoginStats)> success, std::function<void()> failure) {
  engine::Ref<Login> self(this);
  auto answer = [self, success, failure](const std::string& text) {
    if (self) self->OnResult(text, success, failure);
  };
  SocialManager* social = startup::Social();
  PHPForm f = form;
  // A login needs a user id already known to the social manager. Without one ok is false, and
  // SendSigned refuses the form rather than posting an anonymous login.
  bool ok = social && !social->userId.empty() && f.UpdateParam("gameId", GameIdText());
  SendSigned(*this, _php, std::move(f), ok, "login form", std::move(answer),
             [this](PHPManager& php, const PHPForm& signedForm, PHPManager::Callback done) {
               php.downloadInfo(*this, signedForm.url, signedForm.formParams, std::move(done));
             });
}

// Maps the reply onto the two callbacks. An account that still needs registration counts as an
// answer and goes to success with NeedRegister; failure is kept for replies that ReadLoginReply
// reports as failed.
void Login::OnResult(const std::string& text, const std::function<void(LoginStats)>& success,
                     const std::function<void()>& failure) {
  SocialData data;
  switch (startup::ReadLoginReply(text, data)) {
    case startup::LoginReply::Failure:
      if (failure) failure();
      return;
    case startup::LoginReply::NeedsRegistration:
      if (success) success(LoginStats::NeedRegister);
      return;
    case startup::LoginReply::Success:
      // The user data is stored before success runs, so the callback can already read it from the
      // social manager.
      if (SocialManager* s = startup::Social()) s->SetUserInfo(data);
      if (success) success(LoginStats::Sucess);
      return;
  }
}

// ---- LoginGooglePlay

void LoginGooglePlay::Init(std::function<void()> failure, TextCallback success) {
  onFail = std::move(failure);
  onSucess = std::move(success);
  auto& signIn = gameObject()->world().Service<engine::SignIn>();
  signIn.Activate();
  engine::Ref<LoginGooglePlay> self(this);
  signIn.Authenticate([self](bool ok) {
    if (!self) return;
    if (ok)
      self->Login();
    else
      self->Fail();
  });
}

void LoginGooglePlay::Fail() {
  if (onFail) onFail();
}

void LoginGooglePlay::Login() {
  engine::Ref<LoginGooglePlay> self(this);
  auto answer = [self](const std::string& text) {
    if (self) self->OnRequestResult(text);
  };
  PHPForm f = form;
  bool ok = f.UpdateParam("gameId", GameIdText());
  SendSigned(*this, _php, std::move(f), ok, "login form", std::move(answer),
             [this](PHPManager& php, const PHPForm& signedForm, PHPManager::Callback done) {
               php.Execute(url, signedForm, std::move(done));
             });
}

// Finishes the login or takes a detour through registration. An unknown player is sent to
// RegisterGooglePlay, and its success calls Login again, so the new account is logged in by the
// same path as an old one and onSucess still fires from here.
void LoginGooglePlay::OnRequestResult(const std::string& text) {
  SocialData data;
  switch (startup::ReadLoginReply(text, data)) {
    case startup::LoginReply::NeedsRegistration: {
      engine::Ref<LoginGooglePlay> self(this);
      if (!_register) return Fail();
      // Passes a copy of onFail, so giving up in the registration dialog reaches the same failure
      // handler as a failed login.
      _register->Register(onFail, [self] {
        if (self) self->Login();
      });
      return;
    }
    case startup::LoginReply::Failure:
      return Fail();
    case startup::LoginReply::Success: {
      userInfo = data;
      SocialManager* social = startup::Social();
      if (social) {
        social->SetUserInfo(data);
        social->SetUserInfo(gameObject()->world().Service<engine::SignIn>().playerId());
      }
      if (onSucess) onSucess(data.userName);
      return;
    }
  }
}

void LoginGooglePlay::Update() {
  engine::World& world = gameObject()->world();
  if (!DeveloperSettings::On(world)) return;
  if (world.Service<engine::Input>().GetKeyDown(engine::KeyCode::F12)) Login();
}

// ---- RegisterGooglePlay

void RegisterGooglePlay::Register(std::function<void()> failure, std::function<void()> success) {
  onFail = std::move(failure);
  onSucess = std::move(success);
  Register();
}

void RegisterGooglePlay::Register() {
  NoticeMotor* notice = _notice.Get();
  if (!notice) {
    elog::Error("RegisterGooglePlay: no notice window");
    if (onFail) onFail();
    return;
  }
  engine::Ref<RegisterGooglePlay> self(this);
  // The nickname question is set up only once the previous dialog has closed. Both the component
  // and the notice are tested again inside, since either may have gone during the closing.
  notice->Close([self] {
    RegisterGooglePlay* r = self.Get();
    if (!r || !r->_notice) return;
    NoticeMotor* n = r->_notice.Get();
    n->ConfigureTittle(Tr("Register"));
    n->ConfigureInput(
        Tr("Choose Google Play nickname"), r->inputSettings,
        [self] {
          if (self && self->onFail) self->onFail();
        },
        [self](const std::string& name) {
          if (self) self->TryToRegister(name);
        });
    n->Open(nullptr);
  });
}

// Sends the chosen name as typed, without the character filter that UserRegister applies, and
// leaves the verdict to OnTryRegister.
void RegisterGooglePlay::TryToRegister(const std::string& name) {
  engine::Ref<RegisterGooglePlay> self(this);
  auto answer = [self](const std::string& text) {
    if (self) self->OnTryRegister(text);
  };
  PHPForm f = form;
  bool ok = f.UpdateParam("userName", name) && f.UpdateParam("gameId", GameIdText());
  SendSigned(*this, _php, std::move(f), ok, "registration form", std::move(answer),
             [this](PHPManager& php, const PHPForm& signedForm, PHPManager::Callback done) {
               php.Execute(url, signedForm, std::move(done));
             });
}

// Shows the outcome in the notice. Success moves on by itself, while a failure offers giving up,
// which calls onFail, or another try, which reopens the name question. Without a notice window
// neither callback is called.
void RegisterGooglePlay::OnTryRegister(const std::string& text) {
  auto reply = PHPResponse::Read(text);
  bool ok = reply && reply->IsSucess();
  NoticeMotor* notice = _notice.Get();
  if (!notice) return;
  engine::Ref<RegisterGooglePlay> self(this);
  // Only the emptiness of the reply is captured, since the text itself is not needed once ok is
  // known.
  notice->Close([self, ok, empty = text.empty()] {
    RegisterGooglePlay* r = self.Get();
    if (!r || !r->_notice) return;
    NoticeMotor* n = r->_notice.Get();
    if (ok) {
      n->ConfigureTittle(Tr("Sucess"));
      n->Configure(Tr("Sucess, start loggin, please wait.."), nullptr, nullptr);
      // This notice has no handlers of its own, so the flow continues from the open callback:
      // onSucess runs once the message is up, and the login it starts happens behind it.
      n->Open([self] {
        if (self && self->onSucess) self->onSucess();
      });
      return;
    }
    n->ConfigureTittle(Tr("Error"));
    // A refusal names the cause; no reply at all is a connection failure, not a taken name.
    n->Configure(
        empty ? Tr("Fail on connect, try again") : Tr("Name in use, try another"),
        [self] {
          if (self && self->onFail) self->onFail();
        },
        [self] {
          if (self) self->Register();
        });
    n->Open(nullptr);
  });
}

// ---- LoginManager

void LoginManager::Init() {
  NoticeMotor* n = _notice.Get();
  if (!n) return elog::Error("LoginManager: no notice window");
  engine::Ref<LoginManager> self(this);
  n->ConfigureTittle(Tr("Google Play"));
  n->Configure(
      Tr("Do you want connect with Google play?"),
      [self] {
        if (self) self->LoginWithoutGooglePlay();
      },
      [self] {
        if (self) self->InitGooglePlay();
      });
  n->Open(nullptr);
}

void LoginManager::InitGooglePlay() {
  // The buttons are switched off before the sign-in starts, so the question is not answered a
  // second time while the platform's reply is pending.
  if (NoticeMotor* n = _notice.Get()) n->EnableButtons(false);
  if (!_googlePlay) return OnGooglePlayFail();
  engine::Ref<LoginManager> self(this);
  _googlePlay->Init(
      [self] {
        if (self) self->OnGooglePlayFail();
      },
      [self](const std::string& name) {
        if (self) self->OnLoginSucess(name);
      });
}

// Also serves as the route for a scene without a LoginGooglePlay component. It rewrites the notice
// without closing or reopening it, and its one handler leads to the offline nickname, so a failed
// sign-in still lets the player in.
void LoginManager::OnGooglePlayFail() {
  NoticeMotor* n = _notice.Get();
  if (!n) return;
  engine::Ref<LoginManager> self(this);
  n->ConfigureTittle(Tr("Fail"));
  n->Configure(
      Tr("Fail on connect to Google Play"),
      [self] {
        if (self) self->LoginWithoutGooglePlay();
      },
      nullptr);
}

// A nickname saved by an earlier run skips the question and goes straight to the greeting.
// Otherwise the player is asked once, and RegisterOfflineUser saves the answer for the next start.
void LoginManager::LoginWithoutGooglePlay() {
  std::string stored = gameObject()->world().prefs().GetString(kUserNameKey);
  if (!stored.empty()) return OnLoginSucess(stored);
  NoticeMotor* n = _notice.Get();
  if (!n) return;
  engine::Ref<LoginManager> self(this);
  n->Close([self] {
    LoginManager* m = self.Get();
    if (!m || !m->_notice) return;
    NoticeMotor* notice = m->_notice.Get();
    notice->ConfigureTittle(Tr("Register"));
    notice->ConfigureInput(
        Tr("Choose a new nickname"), m->inputSettings,
        [self] {
          if (!self || !self->_notice) return;
          // Cancelling goes back to the sign-in question, and Init waits for the close callback so
          // that it configures a closed window.
          self->_notice->Close([self] {
            if (self) self->Init();
          });
        },
        [self](const std::string& name) {
          if (self) self->RegisterOfflineUser(name);
        });
    notice->Open(nullptr);
  });
}

void LoginManager::RegisterOfflineUser(const std::string& name) {
  gameObject()->world().prefs().SetString(kUserNameKey, name);
  OnLoginSucess(name);
}

// Meeting point of the platform and offline paths. The nickname is set only when the social
// manager has no name yet, so a name that came with the platform login is not overwritten.
void LoginManager::OnLoginSucess(const std::string& userName) {
  // The greeted name is the one the game uses from now on.
  if (SocialManager* s = startup::Social(); s && s->userName.empty()) s->SetNickname(userName);
  NoticeMotor* n = _notice.Get();
  if (!n) return;
  engine::Ref<LoginManager> self(this);
  n->Close([self, userName] {
    if (self) self->ConfigureLoginScreen(userName);
  });
}

void LoginManager::ConfigureLoginScreen(const std::string& userName) {
  NoticeMotor* n = _notice.Get();
  if (!n) return;
  engine::Ref<LoginManager> self(this);
  n->ConfigureTittle(Tr("Sucess"));
  // The name is player input and the notice text takes rich-text markup, so it is escaped to
  // appear literally. The game scene loads from the notice's handler, not on its own.
  n->Configure(Tr("Lets play ") + engine::EscapeRichText(userName) + "!", nullptr, [self] {
    if (self) LoadGameScene(*self);
  });
  n->Open(nullptr);
}

// ---- Patch

void Patch::Init() {
  NoticeMotor* n = _notice.Get();
  if (!n) return elog::Error("Patch: no notice window");
  n->ConfigureTittle(Tr("Checking info"));
  n->Configure(Tr("Downloading server information, please wait"), nullptr, nullptr);
  engine::Ref<Patch> self(this);
  // The request starts from the open callback, so even an immediate answer finds the waiting
  // message already shown and OnResult can replace it.
  n->Open([self] {
    Patch* p = self.Get();
    PHPManager* php = p ? Sender(p->_php) : nullptr;
    const ConfiguracaoPelquin* config = Configuration();
    if (!p) return;
    // A missing sender or configuration takes the same path as a silent server: an empty text,
    // which offers another try.
    if (!php || !config) return p->OnResult(std::string());
    php->RequestInfo(config->VersionUrl(), [self](const std::string& text) {
      if (self) self->OnResult(text);
    });
  });
}

// Decides between retry, sign-in and store page. With a game version of 12, the reply "12" closes
// the notice and starts the sign-in question; "13", "11" or a text that is no number shows the
// update message; an empty reply offers a retry.
void Patch::OnResult(const std::string& text) {
  NoticeMotor* n = _notice.Get();
  if (!n) return;
  const ConfiguracaoPelquin* config = Configuration();
  engine::Ref<Patch> self(this);
  if (text.empty()) {
    // No answer is not a new version: say so and offer another try.
    n->ConfigureTittle(Tr("Error"));
    n->Configure(Tr("Could not reach the server, please try again."), nullptr, [self] {
      if (self) self->Init();
    });
    return;
  }
  auto version = Decimal(text);
  if (config && version && *version == config->GameVersion()) {
    n->Close([self] {
      if (self && self->_loginManager) self->_loginManager->Init();
    });
    return;
  }
  n->ConfigureTittle(Tr("Error"));
  // The bundle id is copied into a string so the handler does not depend on the configuration
  // still being there when the player presses the button. Without a configuration it is empty.
  std::string bundle = config ? config->GetGameBundle() : std::string();
  n->Configure(
      Tr("The game has been updated, a new version should be available in the app store soon."),
      nullptr, [self, bundle] {
        if (self) self->OpenAppStore(bundle);
      });
}

void Patch::OpenAppStore(const std::string& applicationId) {
  std::string url = startup::StorePageUrl(applicationId);
  // An empty address means there is no store page to show, and the press then does nothing.
  if (!url.empty()) gameObject()->world().Service<engine::PageOpener>().OpenURL(url);
}

// ---- DownloadInfos

void DownloadInfoUI::UpdateInfoUI(const DownloadInfoFeedback& info) {
  if (titulo) titulo->SetText(info.titulo);
  if (descricao) {
    std::string d = info.descricao;
    // Commas in the configured description act as line breaks: "faster,new maps" is shown on two
    // lines, so a description cannot contain a visible comma.
    std::replace(d.begin(), d.end(), ',', '\n');
    descricao->SetText(d);
  }
}

// Doubles the wait for each failure after the first and caps it. Failures 1 to 5 give 1, 2, 4, 8
// and 16 seconds; the sixth reaches 32 and is cut to 30. The loop stops once the cap is passed, so
// a long outage cannot overflow the value.
float DownloadInfos::RetryDelay() const {
  float d = kFirstRetrySeconds;
  for (int i = 1; i < failures && d < kLastRetrySeconds; ++i) d *= 2;
  return std::min(d, kLastRetrySeconds);
}

void DownloadInfos::StartDowloadInfo() {
  // Cleared before the routine starts, because its loop runs only while result is false.
  result = false;
  waiting_ = StartRoutine(
      [](engine::Ref<DownloadInfos> self) -> engine::Routine {
        while (self && !self->result) {
          if (!self->texts.empty()) {
            // Wraps to the first text after the last one, and also catches a negative count or a
            // list that has been shortened meanwhile.
            if (self->count < 0 || static_cast<size_t>(self->count) >= self->texts.size())
              self->count = 0;
            if (self->downloadInfo) self->downloadInfo->SetText(self->texts[self->count]);
            ++self->count;
          }
          // A speed of zero or less would leave no pause between texts, so it falls back to 0.2
          // seconds.
          co_await engine::WaitForSeconds{self->speed > 0 ? self->speed : 0.2f};
        }
      }(engine::Ref<DownloadInfos>(this)),
      "DownloadInfosWaiting");
  DownloadVersion();
}

void DownloadInfos::DownloadVersion() {
  // This component has no sender field; the empty reference makes Sender search the scene each
  // time, so a sender added later is found by a retry.
  PHPManager* php = Sender(engine::Ref<PHPManager>());
  if (!php) return RetryLater();
  engine::Ref<DownloadInfos> self(this);
  php->GetReply(*this, URL, [self](const engine::HttpResult& reply) {
    if (self) self->OnVersionReply(reply);
  });
}

void DownloadInfos::OnVersionReply(const engine::HttpResult& reply) {
  if (!reply.replied() || reply.status < 200 || reply.status > 299) {
    elog::Warning(elog::Cat("DownloadInfos: the version request failed (",
                            reply.replied()       ? elog::Cat("status ", reply.status)
                            : reply.error.empty() ? std::string("no reply")
                                                  : reply.error,
                            ")"));
    return RetryLater();
  }
  OnVersion(reply.body);
}

void DownloadInfos::RetryLater() {
  // Try again after a pause that grows with every failure, the animation still running.
  ++failures;
  // The failure is already counted here, so the first retry waits 1 second and not the delay of
  // the second one.
  elog::Info(elog::Cat("Try Again in ", RetryDelay(), " s"));
  StartRoutine(
      [](engine::Ref<DownloadInfos> self, float delay) -> engine::Routine {
        co_await engine::WaitForSeconds{delay};
        // The component may have been destroyed during the pause, in which case the retry chain
        // ends here.
        if (self) self->DownloadVersion();
      }(engine::Ref<DownloadInfos>(this), RetryDelay()),
      "DownloadInfosRetry");
}

// The waiting animation is stopped before anything is shown, or its next step would overwrite the
// result text. The number test comes before the application id test; a text that passes neither is
// logged and leaves the screen as it is.
void DownloadInfos::OnVersion(const std::string& text) {
  failures = 0;
  result = true;
  waiting_.Stop();
  if (text.empty()) {
    elog::Warning("DownloadInfos: the version reply is empty; nothing to do");
    return;
  }
  if (auto version = Decimal(text)) {
    if (*version == currentVersion) {
      gameObject()->world().scenes().LoadScene("Cadastro");
      return;
    }
    if (const auto* info = ForLanguage(downloadInfoFeedback); info && downloadInfo)
      downloadInfo->SetText(info->titulo);
    ExibirInformacoes(downloadInfoFeedback, true, true);
    return;
  }
  // The reply must have the form of an application id and also contain "com", so an id without
  // those letters is treated as an unknown reply.
  if (startup::IsApplicationId(text) && text.find("com") != std::string::npos) {
    // Despite its name this holds the application id; OpenGameURL turns it into a store address
    // when the button is pressed.
    gameURL = text;
    if (downloadInfo) downloadInfo->SetText("");
    if (animacaoInformacao) animacaoInformacao->Toggle();
    ExibirInformacoes(redirectFeedback, false, true);
    // A redirect means this build is not to be continued with, so the way back is disabled and the
    // store button remains.
    if (botaoVoltar) botaoVoltar->SetInteractable(false);
    return;
  }
  elog::Warning("DownloadInfos: the reply is neither a version nor an application id");
}

// The saved language is used as an index, so the lists must follow the language order. A list
// without an entry for it gives null, and callers then leave the text unchanged.
const DownloadInfoFeedback* DownloadInfos::ForLanguage(
    const std::vector<DownloadInfoFeedback>& list) const {
  int idioma = SavedGameLanguage(gameObject()->world());
  if (idioma < 0 || static_cast<size_t>(idioma) >= list.size()) return nullptr;
  return &list[idioma];
}

// The two flags work differently: startChangeAnim can only show the information button and never
// hides it, while storeButton sets the store button either way.
void DownloadInfos::ExibirInformacoes(const std::vector<DownloadInfoFeedback>& list,
                                      bool startChangeAnim, bool storeButton) {
  if (const auto* info = ForLanguage(list); info && downloadInfoUI)
    downloadInfoUI->UpdateInfoUI(*info);
  if (startChangeAnim && botaoInformacao) botaoInformacao->gameObject()->SetActive(true);
  if (botaoGooglePlay) botaoGooglePlay->gameObject()->SetActive(storeButton);
}

void DownloadInfos::ExibirInformacoesWithTween(const std::vector<DownloadInfoFeedback>& list, bool,
                                               bool storeButton) {
  if (animacaoInformacao) animacaoInformacao->Toggle();
  // Passes false for the information button, so it keeps whatever state it had, and only the texts
  // and the store button change.
  ExibirInformacoes(list, false, storeButton);
}

void DownloadInfos::OpenGameURL() {
  elog::Info("store: " + gameURL);
  std::string url = startup::StorePageUrl(gameURL);
  if (!url.empty()) gameObject()->world().Service<engine::PageOpener>().OpenURL(url);
}

// ---- developer components

void InsertRanking::Update() {
  engine::World& world = gameObject()->world();
  if (!DeveloperSettings::On(world)) return;
  if (world.Service<engine::Input>().GetKeyDown(engine::KeyCode::V)) Insert();
}

// Walks the configured characters and schedules one post for each alternative, taking its first
// entry as the row. The shared gameId is set once on the base form, and each row gets its own copy
// for name and uniqueId.
void InsertRanking::Insert() {
  const ConfiguracaoPelquin* config = Configuration();
  if (!config) return;
  PHPForm base = form;
  base.UpdateParam("gameId", GameIdText());
  for (const auto& list : config->gameCharacterList)
    for (const auto& tree : list.characterTree)
      for (const auto& alt : tree.characterAlternatives) {
        if (alt.character.empty()) continue;
        PHPForm f = base;
        f.UpdateParam("name", alt.character[0].characterName);
        f.UpdateParam("uniqueId", alt.character[0].uniqueId);
        // The counter spreads the posts out: the first row waits 2 seconds, the second 3, the
        // third 4. It is a member and is not reset, so another key press continues the series with
        // longer waits.
        float wait = static_cast<float>(index++ + 2);
        StartRoutine(
            [](engine::Ref<InsertRanking> self, PHPForm post, float delay) -> engine::Routine {
              co_await engine::WaitForSeconds{delay};
              PHPManager* php = self ? Sender(self->php) : nullptr;
              if (!php) co_return;
              // Index 1 is "name" in this component's form, after "gameId". It is copied out for
              // the log line, because the form is gone when the reply arrives.
              std::string name = post.formParams.size() > 1 ? post.formParams[1].fieldValue : "";
              php->downloadInfo(*self, post.url, post.formParams, [name](const std::string& text) {
                elog::Info("ranking: " + text + " " + name);
              });
            }(engine::Ref<InsertRanking>(this), std::move(f), wait));
      }
}

void RewardListener::Update() {
  engine::World& world = gameObject()->world();
  if (!DeveloperSettings::On(world)) return;
  if (!world.Service<engine::Input>().GetKeyDown(engine::KeyCode::Space)) return;
  // Empty entries are skipped, so the list may have gaps.
  for (auto& item : data)
    if (item) item->GetReward("");
}

// ---- scene

namespace {
// Asks the sign-in question once the scene runs.
class CadastroStart : public engine::Component {
 public:
  engine::Ref<LoginManager> manager;
  void Start() override {
    if (manager) manager->Init();
  }
};
}  // namespace

// Builds the scene by hand and links its parts. The templates are registered first, because the
// notice window is instantiated from one. A single sender and a single notice are shared by the
// login, registration and manager components, which is what lets one dialog follow another in the
// same window.
void BuildCadastroScene(engine::World& world) {
  uitemplates::Register(world);
  StaticComponents::Instance();
  EnsureBackendClients(world);
  auto* canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
  engine::GameObject* noticeObject =
      world.templates().Instantiate(uitemplates::kNoticeWindow, canvas->transform());
  // The notice may be null if the template gives no object; the scene is still built, and
  // LoginManager::Init then logs the error.
  NoticeMotor* notice = noticeObject ? noticeObject->GetComponent<NoticeMotor>() : nullptr;
  engine::GameObject* o = world.CreateObject("Cadastro");
  auto* php = o->AddComponent<PHPManager>();
  auto* google = o->AddComponent<LoginGooglePlay>();
  auto* reg = o->AddComponent<RegisterGooglePlay>();
  auto* manager = o->AddComponent<LoginManager>();
  google->_php = reg->_php = php;
  google->_register = reg;
  reg->_notice = manager->_notice = notice;
  reg->_googlePlay = google;
  manager->_googlePlay = google;
  // Added after the links are set, since its Start asks the question and needs the manager with
  // its notice in place.
  o->AddComponent<CadastroStart>()->manager = manager;
}
