#pragma once
// Relays sign-in and registration between the patcher and the REST backend. Each request
// keeps its own callbacks, so a late reply of an older request reaches that request's
// callbacks, never a newer one's; nothing is called once the controller is destroyed.

#include <functional>
#include <string>

#include "core/backend/DBControllers.h"
#include "engine/core/Component.h"

class AuthController : public engine::Component {
 public:
  using Success = std::function<void(const DBUser* user)>;  // null after a registration
  using Failure = std::function<void(const DBRequestError& error)>;

  std::string query;  // developer test input: an error record as JSON
  DBRequestError error;
  DBUser user;
  engine::Ref<DBAuthController> _authController;

  static engine::Ref<AuthController> instance;
  static AuthController* Instance();

  // token: the sign-in's one-time server code.
  void Login(const std::string& token, Success onConnect, Failure onConnectFail);
  void Register(const std::string& token, const std::string& nickname, Success onRegister,
                Failure onRegisterFail);
  // With the developer setting on, key A reads `query` into `error`.
  void Update() override;

 private:
  DBAuthController* Requests();
};

// Progress of the start-up flows.
enum class LoginStats {
  None = 0,
  LoginGooglePlayFail = 1,
  OnLogin = 2,
  NeedRegister = 3,
  Sucess = 4,
  NotStarted = 5
};

enum class GooglePlayLoginStatus { Waiting = 0, OnLogin = 1, LoginFail = 2, LoginSucess = 32 };

// The platform sign-in with a process-wide status: once signed in, later calls succeed at once.
class PatcherGooglePlay : public engine::Component {
 public:
  static inline GooglePlayLoginStatus Status = GooglePlayLoginStatus::Waiting;
  static engine::Ref<PatcherGooglePlay> Instance;
  static PatcherGooglePlay* instance();

  void LogIn(std::function<void(LoginStats)> success, std::function<void()> failure);
};
