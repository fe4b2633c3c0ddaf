/*
 * Turns game requests into calls on the shared DBConx client and its raw reply bodies into typed
 * values. Each request fetches the client first, then hands it a form or suffix, a success handler
 * and a failure handler. Where the reply carries data, the success handler parses it and ends in
 * either the caller's success or failure callback. A login also stores the bearer key in the
 * client for later requests, and a static counter decides which login may do so. The developer
 * keys at the end post straight to the client and leave that key and counter alone.
 */
#include "core/backend/DBControllers.h"

#include "core/DeveloperComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SignIn.h"

namespace elog = engine::log;
namespace json = engine::json;

engine::Ref<DBGenericsController> DBGenericsController::instance;

// The success handlers receive only the body, so the status is a constant here and not the one
// received.
DBRequestError UnexpectedReply() {
  DBRequestError e("unexpected reply", 0);
  e.networkStatus = 200;
  return e;
}

namespace {

// Callers test the result for null. The public requests then pass a default DBRequestError to the
// failure callback before they return, and nothing is sent.
DBConx* Conx() {
  DBConx* c = DBConx::Instance();
  if (!c) elog::Error("backend: no REST client in the scene");
  return c;
}

void Fail(const DBConx::Failure& failure, DBRequestError error) {
  if (failure) failure(error);
}

// Reads the whole body as T; a body that is not one reaches the failure callback.
template <class T>
DBConx::Success ReadWhole(std::function<void(const T&)> success, DBConx::Failure failure,
                          const char* what) {
  // what is kept as a bare pointer until the reply comes, so it must be a string literal or live
  // as long as the request. The same holds for key in ReadKey.
  return [success = std::move(success), failure, what](const std::string& body) {
    T value{};
    std::string error;
    if (!json::FromText(body, value, &error, what)) {
      elog::Warning(elog::Cat("backend: ", error));
      return Fail(failure, UnexpectedReply());
    }
    if (success) success(value);
  };
}

// Reads one string under key; a body without it reaches the failure callback.
DBConx::Success ReadKey(const char* key, std::function<void(const std::string&)> success,
                        DBConx::Failure failure) {
  return [key, success = std::move(success), failure](const std::string& body) {
    json::Json j = json::Parse(body);
    // The object test comes first because the key lookups need an object. Values are not
    // converted: with key "tag", {"tag": "7"} yields 7, while {"tag": 7} goes to the failure
    // callback.
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) {
      elog::Warning(elog::Cat("backend: reply without \"", key, "\""));
      return Fail(failure, UnexpectedReply());
    }
    if (success) success(j[key].get<std::string>());
  };
}

}  // namespace

DBGenericsController* DBGenericsController::Instance() {
  if (auto* c = instance.Get()) return c;
  engine::World* world = engine::World::CurrentOrNull();
  DBGenericsController* found = world ? world->FindObjectOfType<DBGenericsController>() : nullptr;
  instance = found;
  return found;
}

// With the default path, language 2 and 10 per page, the client requests
// patcher?language=2&perPage=10 below the base address.
void DBGenericsController::RequestPatcher(int languageId, int perPage,
                                          std::function<void(const DBPatcher&)> success,
                                          DBConx::Failure failure) {
  DBConx* c = Conx();
  if (!c) return Fail(failure, DBRequestError());
  c->GetRequest(URL_patcher,
                std::vector<DBForm>{{"language", std::to_string(languageId)},
                                    {"perPage", std::to_string(perPage)}},
                ReadWhole<DBPatcher>(std::move(success), failure, "patcher reply"), failure);
}

void DBGenericsController::RequestNews(int languageId, int perPage,
                                       std::function<void(const std::vector<DBNew>&)> success,
                                       DBConx::Failure failure) {
  DBConx* c = Conx();
  if (!c) return Fail(failure, DBRequestError());
  // The reader is built apart so that the lambda below can log the body's size before parsing; an
  // unreadable body is therefore logged with its size too.
  auto read = ReadWhole<std::vector<DBNew>>(std::move(success), failure, "news reply");
  c->GetRequest(
      URL_news,
      std::vector<DBForm>{{"language", std::to_string(languageId)},
                          {"perPage", std::to_string(perPage)}},
      [read](const std::string& body) {
        elog::Info(elog::Cat("backend: news reply of ", body.size(), " bytes"));
        read(body);
      },
      failure);
}

void DBGenericsController::RequestLuckyWheel(
    std::function<void(const std::vector<DBLuckyWheel>&)> success, DBConx::Failure failure) {
  DBConx* c = Conx();
  if (!c) return Fail(failure, DBRequestError());
  // The explicit empty string selects the suffix overload, so the address gets no "?". Failures
  // then follow the GetSuffix rules, where a 405 is reported by its status alone and its body is
  // not read.
  c->GetRequest(URL_luckyWheel, std::string(),
                ReadWhole<std::vector<DBLuckyWheel>>(std::move(success), failure, "wheel reply"),
                failure);
}

void DBGenericsController::OnRequestNews(const std::vector<DBNew>& list) {
  elog::Info(elog::Cat("backend: ", list.size(), " news"));
}

void DBGenericsController::OnRequestNewsFail(const DBRequestError& error) {
  elog::Info(elog::Cat("backend: news failed with code ", error.code));
}

void DBAuthController::Login(const std::string& token, std::function<void(const DBUser&)> success,
                             DBConx::Failure failure) {
  DBConx* c = Conx();
  if (!c) return Fail(failure, DBRequestError());
  // Taken after the client test, so a call that sends nothing does not supersede a login in
  // flight. The counter is shared by all instances: if login 1 is pending when login 2 starts, the
  // reply to 1 finds loginSerial_ at 2 and is dropped.
  int serial = ++loginSerial_;
  c->PostRequest(
      "auth/loginWithGoogle", std::vector<DBForm>{{"token_google", token}},
      [serial, success = std::move(success), failure](const std::string& body) {
        if (serial != loginSerial_) {
          elog::Info("backend: reply of a superseded login; ignored");
          return;
        }
        json::Json j = json::Parse(body);
        DBUser user;
        // The tests run left to right and stop at the first failure, so the token is read as a
        // string only once it is known to be one. Nothing is stored until the whole chain holds; a
        // refused reply leaves the previous key in place.
        bool ok = j.is_object() && j.contains("userData") && j.contains("token") &&
                  j["token"].is_string() && !j["token"].get<std::string>().empty() &&
                  json::FromJson(j["userData"], user);
        if (!ok) {
          elog::Warning("backend: login reply without \"userData\" or \"token\"");
          return Fail(failure, UnexpectedReply());
        }
        // The client is looked up again because the one that sent the request may be gone by now.
        // The key is set before success runs, so requests made from that callback already carry
        // it.
        if (DBConx* conx = DBConx::Instance())
          conx->authorizationKey = "Bearer " + j["token"].get<std::string>();
        if (success) success(user);
      },
      [serial, failure](const DBRequestError& e) {
        if (serial == loginSerial_) Fail(failure, e);
      });
}

// Differs from Login on the wire only by the nickname field. The reply body is not read and no key
// is stored, so requests that need authorization still need a Login afterwards. loginSerial_ is
// untouched, so a registration does not supersede a pending login.
void DBAuthController::Register(const std::string& token, const std::string& nickname,
                                std::function<void(const DBUser*)> success,
                                DBConx::Failure failure) {
  DBConx* c = Conx();
  if (!c) return Fail(failure, DBRequestError());
  c->PostRequest(
      "auth/loginWithGoogle", std::vector<DBForm>{{"token_google", token}, {"nickname", nickname}},
      [success = std::move(success)](const std::string&) {
        if (success) success(nullptr);
      },
      failure);
}

void DBAccountManager::ChangeNickname(const std::string& nickname,
                                      std::function<void(const std::string&)> success,
                                      DBConx::Failure failure) {
  DBConx* c = Conx();
  if (!c) return Fail(failure, DBRequestError());
  // failure goes both to the reader, for a bad body, and to the client, for a failed request. It
  // is copied each time: the order in which arguments are evaluated is not fixed, so a move could
  // empty it before its other use.
  c->PostRequest("user/changeNickname", std::vector<DBForm>{{"nickname", nickname}},
                 ReadKey("nickname", std::move(success), failure), failure);
}

void DBAccountManager::ChangeTag(const std::string& tag,
                                 std::function<void(const std::string&)> success,
                                 DBConx::Failure failure) {
  DBConx* c = Conx();
  if (!c) return Fail(failure, DBRequestError());
  c->PostRequest("user/changeTag", std::vector<DBForm>{{"tag", tag}},
                 ReadKey("tag", std::move(success), failure), failure);
}

void DBUGCController::Request(const std::string& nickname, std::function<void()> success,
                              DBConx::Failure failure) {
  DBConx* c = Conx();
  if (!c) return Fail(failure, DBRequestError());
  c->PostRequest(
      URL_report, std::vector<DBForm>{{"nickname", nickname}},
      [success = std::move(success)](const std::string&) {
        // A success status alone counts as a filed report; the body is ignored.
        if (success) success();
      },
      failure);
}

void DBManager::Update() {
  engine::World& world = gameObject()->world();
  if (!DeveloperSettings::On(world)) return;
  auto& input = world.Service<engine::Input>();
  bool login = input.GetKeyDown(engine::KeyCode::A);
  bool reg = input.GetKeyDown(engine::KeyCode::S);
  // Either key asks for a code. When both go down in the same frame, login is true and the
  // registration is not sent.
  if (!login && !reg) return;
  engine::Ref<DBManager> self(this);
  world.Service<engine::SignIn>().RequestServerAuthCode([self, login](const std::string& code) {
    // The code arrives later, so the component is checked again before it is used.
    if (DBManager* m = self.Get()) m->SendDeveloperLogin(code, login);
  });
}

void DBManager::SendDeveloperLogin(const std::string& code, bool login) {
  DBConx* c = Conx();
  if (!c || code.empty()) return elog::Info("DBManager: sign in first");
  engine::Ref<DBManager> self(this);
  auto keepUser = [self](const std::string& body) {
    json::Json j = json::Parse(body);
    // m is tested first because the component may be gone when the reply comes; the user is then
    // left unread.
    if (DBManager* m = self.Get(); m && j.is_object() && j.contains("userData"))
      json::FromJson(j["userData"], m->user);
  };
  if (login) {
    c->PostRequest("auth/loginWithGoogle", std::vector<DBForm>{{"token_google", code}}, keepUser,
                   [](const DBRequestError& e) {
                     // Code 1 on the nickname field depends on the request: here it is logged as a
                     // missing registration, after a registration as forbidden special characters.
                     if (auto p = e.GetErrorParam("nickname"); p && p->code == 1)
                       elog::Info("você não tem registro, escolha um nick");
                   });
  } else {
    c->PostRequest("auth/loginWithGoogle",
                   std::vector<DBForm>{{"token_google", code}, {"nickname", nickname}}, keepUser,
                   [](const DBRequestError& e) {
                     if (e.code != 422) return;
                     auto p = e.GetErrorParam("nickname");
                     if (!p)
                       elog::Info("other exception");
                     else if (p->code == 3)
                       elog::Info("o nome não está disponível");
                     else if (p->code == 1)
                       elog::Info("não é permitido caracteres especiais");
                   });
  }
}
