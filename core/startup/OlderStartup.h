#pragma once
// The older version checks and sign-in flows on the form-post backend, kept for the scenes
// that hold them: the version check with a notice (`Patch`), the version text (`PatchVersion`),
// the still older check with an animated waiting text (`DownloadInfos`) leading to "Cadastro",
// the sign-in question and the offline nickname (`LoginManager`), the platform sign-in with the
// form login and registration (`LoginGooglePlay`, `RegisterGooglePlay`), the form login with
// the stored id (`Login`), local name storage and the form registration (`UserRegister`), and
// two developer components.

#include <functional>
#include <string>
#include <vector>

#include "core/SocialManager.h"
#include "core/backend/AuthController.h"
#include "core/backend/PHPManager.h"
#include "data/Rewards.h"
#include "engine/core/Component.h"
#include "engine/ui/PanelTween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"

using TextCallback = std::function<void(const std::string&)>;

struct PatchNews {
  std::string reference;
  std::vector<std::string> message;  // one per language
  // Message number languageId; empty when there is none.
  std::string GetMessage(int languageId) const;
};

class PatchVersion : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  // The version text of the backend, to action (empty on failure).
  void RequestVersion(TextCallback action);
};

class UserRegister : public engine::Component {
 public:
  static constexpr const char* kPlayerNameKey = "playerName";
  engine::Ref<InputMenu> _input;
  engine::Ref<ErrorMenu> _error;
  engine::Ref<PHPManager> _php;
  PHPForm form{"forms/register", {{"userId", ""}, {"userName", ""}, {"gameId", ""}}};
  InputSettings settings;

  std::string GetLocalData() const;
  void RegisterWithoutGooglePlay(const std::string& name);
  // Registers the name (reduced to A-Z, a-z, 0-9, "_" and "."); action gets Sucess, or
  // NeedRegister for a refusal and for any failure, so the caller always hears back.
  void RegisterWithGooglePlay(const std::string& name, std::function<void(LoginStats)> action);
  static LoginStats RegisterResult(const std::string& text);
  void ConfigureToRegister() {}
};

class Login : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  PHPForm form{"forms/login", {{"userId", ""}, {"gameId", ""}}};
  static engine::Ref<Login> Instance;
  static Login* instance();

  void TryLogin(std::function<void(LoginStats)> success, std::function<void()> failure);
  void OnResult(const std::string& text, const std::function<void(LoginStats)>& success,
                const std::function<void()>& failure);
};

class RegisterGooglePlay;

class LoginGooglePlay : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  engine::Ref<RegisterGooglePlay> _register;
  PHPForm form{"forms/loginGooglePlay", {{"userId", ""}, {"gameId", ""}}};
  std::string url = "forms/loginGooglePlay";
  SocialData userInfo;
  TextCallback onSucess;
  std::function<void()> onFail;

  void Init(std::function<void()> failure, TextCallback success);
  void Login();
  void OnRequestResult(const std::string& text);
  // With the developer setting on, F12 logs in again.
  void Update() override;

 private:
  void Fail();
};

class RegisterGooglePlay : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  engine::Ref<NoticeMotor> _notice;
  engine::Ref<LoginGooglePlay> _googlePlay;
  CustomInputSettings inputSettings{16, 3};
  PHPForm form{"forms/registerGooglePlay", {{"userName", ""}, {"userId", ""}, {"gameId", ""}}};
  std::string url = "forms/registerGooglePlay";
  std::function<void()> onSucess;
  std::function<void()> onFail;

  void Register(std::function<void()> failure, std::function<void()> success);
  void Register();
  void TryToRegister(const std::string& name);
  void OnTryRegister(const std::string& text);
};

class LoginManager : public engine::Component {
 public:
  static constexpr const char* kUserNameKey = "userName";
  engine::Ref<NoticeMotor> _notice;
  engine::Ref<LoginGooglePlay> _googlePlay;
  CustomInputSettings inputSettings{16, 3};

  void Init();
  void InitGooglePlay();
  void OnGooglePlayFail();
  void LoginWithoutGooglePlay();
  void OnLoginSucess(const std::string& userName);
  void RegisterOfflineUser(const std::string& name);
  void ConfigureLoginScreen(const std::string& userName);
};

class Patch : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  engine::Ref<NoticeMotor> _notice;
  engine::Ref<LoginManager> _loginManager;

  void Start() override { Init(); }
  void Init();
  void OnResult(const std::string& text);
  void OpenAppStore(const std::string& applicationId);
};

struct DownloadInfoFeedback {
  std::string titulo;
  std::string descricao;
};

class DownloadInfoUI : public engine::Component {
 public:
  engine::Ref<engine::Text> titulo;
  engine::Ref<engine::Text> descricao;
  void UpdateInfoUI(const DownloadInfoFeedback& info);
};

class DownloadInfos : public engine::Component {
 public:
  // Waits after failed requests grow from the first to the last, and stay there.
  static constexpr float kFirstRetrySeconds = 1;
  static constexpr float kLastRetrySeconds = 30;

  engine::Ref<engine::Text> downloadInfo;
  std::vector<std::string> texts;
  float speed = 0.2f;
  int count = 0;
  bool result = false;
  int versionBackup = 0;
  int currentVersion = 0;
  std::string URL = "forms/downloadInfo";
  engine::Ref<engine::Button> botaoInformacao;
  engine::Ref<engine::Button> botaoVoltar;
  engine::Ref<engine::Button> botaoGooglePlay;
  // The information panel's open/close animation.
  engine::Ref<engine::PanelTween> animacaoInformacao;
  engine::Ref<DownloadInfoUI> downloadInfoUI;
  std::vector<DownloadInfoFeedback> downloadInfoFeedback;
  std::vector<DownloadInfoFeedback> redirectFeedback;
  std::string gameURL;
  // Failed requests so far (for the back-off); a reply resets it.
  int failures = 0;

  void Start() override { StartDowloadInfo(); }
  void StartDowloadInfo();
  void DownloadVersion();
  // A failed request (no reply, or a status other than 2xx) tries again after a pause; a reply
  // goes to OnVersion.
  void OnVersionReply(const engine::HttpResult& reply);
  // The reply's text: a version, a store application id, or nothing to act on (an empty text).
  void OnVersion(const std::string& text);
  void ExibirInformacoes(const std::vector<DownloadInfoFeedback>& list, bool startChangeAnim,
                         bool storeButton);
  void ExibirInformacoesWithTween(const std::vector<DownloadInfoFeedback>& list,
                                  bool startChangeAnim, bool storeButton);
  void OpenGameURL();
  float RetryDelay() const;

 private:
  const DownloadInfoFeedback* ForLanguage(const std::vector<DownloadInfoFeedback>& list) const;
  void RetryLater();
  engine::RoutineHandle waiting_;
};

// Developer component: with the developer setting on, key V posts one ranking row per
// character alternative, one second apart.
class InsertRanking : public engine::Component {
 public:
  engine::Ref<PHPManager> php;
  PHPForm form{"forms/insertRanking", {{"gameId", ""}, {"name", ""}, {"uniqueId", ""}}};
  int index = 0;
  void Update() override;
  void Insert();
};

// Developer component: with the developer setting on, key Space grants every reward of data.
class RewardListener : public engine::Component {
 public:
  std::vector<std::shared_ptr<BaseRewardItem>> data;
  void Update() override;
};

// Builds the scene "Cadastro": the sign-in question of the older flow, then "Game".
void BuildCadastroScene(engine::World& world);
