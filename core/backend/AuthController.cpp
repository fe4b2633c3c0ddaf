/*
 * Stands between callers and two asynchronous services: the REST login requests and the platform
 * sign-in. Each call wraps the caller's callbacks together with a reference to the component, so a
 * reply can be dropped when the component has gone. The two singletons are looked up in the
 * current world on demand and cached, while the sign-in status is static and outlives the
 * component that started the sign-in.
 */
#include "core/backend/AuthController.h"

#include "core/DeveloperComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SignIn.h"

namespace elog = engine::log;

engine::Ref<AuthController> AuthController::instance;
engine::Ref<PatcherGooglePlay> PatcherGooglePlay::Instance;

// A cached reference that has gone empty leads to a new search. A failed search stores null, so
// the next call searches again; with no world the result is null.
AuthController* AuthController::Instance() {
  if (auto* c = instance.Get()) return c;
  engine::World* world = engine::World::CurrentOrNull();
  AuthController* found = world ? world->FindObjectOfType<AuthController>() : nullptr;
  instance = found;
  return found;
}

// Reuses the request component on the same object and adds one when there is none, so callers use
// the result without a null test.
DBAuthController* AuthController::Requests() {
  if (!_authController) _authController = GetComponent<DBAuthController>();
  if (!_authController) _authController = gameObject()->AddComponent<DBAuthController>();
  return _authController.Get();
}

void AuthController::Login(const std::string& token, Success onConnect, Failure onConnectFail) {
  engine::Ref<AuthController> self(this);
  Requests()->Login(
      token,
      [self, onConnect = std::move(onConnect)](const DBUser& u) {
        // u lives only as long as this call; a receiver that needs the user later must copy it.
        if (self && onConnect) onConnect(&u);
      },
      [self, onConnectFail = std::move(onConnectFail)](const DBRequestError& e) {
        if (self && onConnectFail) onConnectFail(e);
      });
}

void AuthController::Register(const std::string& token, const std::string& nickname,
                              Success onRegister, Failure onRegisterFail) {
  engine::Ref<AuthController> self(this);
  Requests()->Register(
      token, nickname,
      [self, onRegister = std::move(onRegister)](const DBUser* u) {
        if (self && onRegister) onRegister(u);
      },
      [self, onRegisterFail = std::move(onRegisterFail)](const DBRequestError& e) {
        if (self && onRegisterFail) onRegisterFail(e);
      });
}

void AuthController::Update() {
  engine::World& world = gameObject()->world();
  if (!DeveloperSettings::On(world)) return;
  if (!world.Service<engine::Input>().GetKeyDown(engine::KeyCode::A)) return;
  std::string why;
  if (!engine::json::FromText(query, error, &why, "developer query"))
    elog::Warning("AuthController: " + why);
}

PatcherGooglePlay* PatcherGooglePlay::instance() {
  if (auto* p = Instance.Get()) return p;
  engine::World* world = engine::World::CurrentOrNull();
  PatcherGooglePlay* found = world ? world->FindObjectOfType<PatcherGooglePlay>() : nullptr;
  Instance = found;
  return found;
}

void PatcherGooglePlay::LogIn(std::function<void(LoginStats)> success,
                              std::function<void()> failure) {
  // Here success runs before LogIn returns. Any other status, LoginFail included, starts a new
  // authentication.
  if (Status == GooglePlayLoginStatus::LoginSucess) {
    if (success) success(LoginStats::Sucess);
    return;
  }
  Status = GooglePlayLoginStatus::OnLogin;
  auto& signIn = gameObject()->world().Service<engine::SignIn>();
  signIn.Activate();
  engine::Ref<PatcherGooglePlay> self(this);
  signIn.Authenticate([self, success = std::move(success), failure = std::move(failure)](bool ok) {
    // Written before the self test because the status is static: a sign-in that ends after the
    // component is destroyed still counts for the next LogIn.
    Status = ok ? GooglePlayLoginStatus::LoginSucess : GooglePlayLoginStatus::LoginFail;
    if (!self) return;
    if (ok) {
      if (success) success(LoginStats::Sucess);
    } else if (failure) {
      failure();
    }
  });
}
