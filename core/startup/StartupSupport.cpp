/*
 * Joins the platform sign-in, the backend login and the local identity for the start-up flows.
 * Requests that need proof of the player first ask the sign-in for a one-time code and go on in
 * its callback, which tests a Ref to the owner before touching anything. Replies are parsed into a
 * result code, and AdoptAccount then copies an account into the manager that Social finds.
 */
#include "core/startup/StartupSupport.h"

#include "core/StaticComponents.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/http/HttpRequest.h"
#include "engine/platform/SignIn.h"

namespace elog = engine::log;

namespace startup {

// The locator's manager wins; the world is searched only when the locator or its manager is unset.
// With no current world the result is null, so callers must test it.
SocialManager* Social() {
  if (StaticComponents::instance && StaticComponents::instance->socialManager)
    return StaticComponents::instance->socialManager.Get();
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->FindObjectOfType<SocialManager>(true) : nullptr;
}

int GameId() {
  if (StaticComponents::instance && StaticComponents::instance->configuracaoPelquin)
    return StaticComponents::instance->configuracaoPelquin->gameId;
  return 0;
}

namespace {
// Strips spaces, line feeds and carriage returns but not tabs, so " null\r\n" becomes "null". The
// result is a view into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\n' || t.front() == '\r'))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\r'))
    t.remove_suffix(1);
  return t;
}
}  // namespace

LoginReply ReadLoginReply(std::string_view text, SocialData& data) {
  std::string_view t = Trim(text);
  if (t.empty()) return LoginReply::Failure;
  if (t == "null" || t == "Usuario null") return LoginReply::NeedsRegistration;
  std::string error;
  // Parsed into a local record first, so a reply that fails halfway leaves the caller's data
  // untouched.
  SocialData read;
  if (!engine::json::FromText(t, read, &error, "login reply")) {
    elog::Warning("backend: " + error);
    return LoginReply::Failure;
  }
  data = std::move(read);
  return LoginReply::Success;
}

void SignForm(engine::Component& owner, PHPForm form,
              std::function<void(const PHPForm* signedForm)> then) {
  auto& signIn = owner.gameObject()->world().Service<engine::SignIn>();
  // The id is only filled into a userId field the form already has; none is added, unlike the
  // token below.
  for (auto& p : form.formParams)
    if (p.fieldName == "userId") p.fieldValue = signIn.playerId();
  engine::Ref<engine::Component> self(&owner);
  signIn.RequestServerAuthCode(
      [self, form = std::move(form), then = std::move(then)](const std::string& code) mutable {
        if (!self) return;
        if (code.empty()) return then(nullptr);
        for (auto& p : form.formParams)
          if (p.fieldName == "token_google") {
            p.fieldValue = code;
            // The pointer is to the form held by this callback, so then must copy whatever it
            // needs after returning. Returning here also keeps a second token field from being
            // added.
            return then(&form);
          }
        form.AddParam("token_google", code);
        then(&form);
      });
}

namespace {
// Asks the sign-in for a fresh code and hands it to then with the controller to use, while
// owner lives; a missing controller is a failure.
void WithFreshCode(engine::Component& owner, AuthController* auth, AuthController::Failure failure,
                   std::function<void(AuthController&, const std::string& code)> then) {
  engine::Ref<engine::Component> self(&owner);
  // Held as a Ref because the controller may be gone by the time the code arrives; the shared
  // instance is then used, just as when null was passed.
  engine::Ref<AuthController> preferred(auth);
  owner.gameObject()->world().Service<engine::SignIn>().RequestServerAuthCode(
      [self, preferred, failure = std::move(failure),
       then = std::move(then)](const std::string& code) {
        if (!self) return;
        AuthController* a = preferred ? preferred.Get() : AuthController::Instance();
        if (!a) {
          // With no controller the caller still gets an answer, a default-made error, provided it
          // gave a failure handler.
          if (failure) failure(DBRequestError());
          return;
        }
        then(*a, code);
      });
}
}  // namespace

void LoginWithFreshCode(engine::Component& owner, AuthController* auth,
                        AuthController::Success success, AuthController::Failure failure) {
  WithFreshCode(owner, auth, failure,
                [success, failure](AuthController& a, const std::string& code) {
                  a.Login(code, success, failure);
                });
}

void RegisterWithFreshCode(engine::Component& owner, AuthController* auth,
                           const std::string& nickname, AuthController::Success success,
                           AuthController::Failure failure) {
  WithFreshCode(owner, auth, failure,
                [nickname, success, failure](AuthController& a, const std::string& code) {
                  a.Register(code, nickname, success, failure);
                });
}

void AdoptAccount(engine::World& world, const DBUser* user) {
  SocialManager* s = Social();
  if (!s) return;
  // A null user clears the nickname and tag, while the player id is still set from the sign-in.
  s->SetNickname(user ? user->nickname : std::string());
  s->UpdateTag(user ? user->tag : std::string());
  s->SetUserInfo(world.Service<engine::SignIn>().playerId());
}

bool IsApplicationId(std::string_view text) {
  // Accepts 1 to 255 characters; the ranges below are compared directly, so the result does not
  // depend on the locale.
  if (text.empty() || text.size() > 255) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
          c == '_'))
      return false;
  return true;
}

std::string StorePageUrl(std::string_view applicationId) {
  if (!IsApplicationId(applicationId)) {
    elog::Warning("store: refused an application id that is not [A-Za-z0-9._]+");
    return {};
  }
  return "https://play.google.com/store/apps/details?id=" + engine::PercentEncode(applicationId);
}

}  // namespace startup
