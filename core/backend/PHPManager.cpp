/*
 * Builds the form backend's requests and passes them to a single exit, SendRaw, which uses the
 * transport set on the component or else the world's HttpService. One downloadInfo posts fields,
 * the other goes through GetReply as a GET; both hand their callback the text made by ReplyText,
 * while GetReply itself hands over the raw result. Refuse answers without any request, and
 * StaticPHP posts a score with itself as the owner.
 */
#include "core/backend/PHPManager.h"

#include <cstdlib>

#include "core/backend/DBConx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/http/HttpService.h"

namespace elog = engine::log;

std::string PHPManager::GetForm(const PHPForm& form) {
  std::vector<engine::FormField> fields;
  for (const auto& p : form.formParams) fields.push_back({p.fieldName, p.fieldValue});
  return engine::EncodeForm(fields);
}

std::string PHPManager::Resolve(const std::string& url) {
  // rfind from position 0 tests just the start of the text. The match is case-sensitive, so an
  // upper-case scheme is treated as relative.
  if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) return url;
  std::string base;
  // The connection's own base wins; the environment setting is read when there is no connection or
  // its base is empty.
  if (DBConx* c = DBConx::Instance()) base = c->baseURL;
  if (base.empty())
    if (const char* env = std::getenv(DBConx::kBaseUrlSetting)) base = env;
  // Supplies the slash between the parts: a base ending in "api" and "score.php" join as
  // "api/score.php". Relative addresses are therefore written without a leading slash, and with no
  // base at all url comes back unchanged.
  if (!base.empty() && base.back() != '/') base.push_back('/');
  return base + url;
}

std::string PHPManager::ReplyText(const engine::HttpResult& result) {
  if (!result.replied()) {
    elog::Warning("backend: form request without reply: " + result.error);
    return {};
  }
  if (result.status < 200 || result.status > 299) {
    elog::Warning(elog::Cat("backend: form request answered status ", result.status));
    return {};
  }
  return result.body;
}

PHPManager* PHPManager::Find() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->FindObjectOfType<PHPManager>(true) : nullptr;
}

void PHPManager::Send(engine::Component& owner, engine::HttpRequest request, Callback callback) {
  // An empty callback is allowed, and SetScore passes one; calling it unchecked would throw
  // std::bad_function_call.
  SendRaw(owner, std::move(request), [callback = std::move(callback)](const engine::HttpResult& r) {
    if (callback) callback(ReplyText(r));
  });
}

void PHPManager::SendRaw(engine::Component& owner, engine::HttpRequest request,
                         ReplyCallback done) {
  // The reference lets the receiver notice that the owner went away while the request was under
  // way.
  engine::Ref<engine::Object> ownerRef(&owner);
  // A set transport replaces the HTTP service completely, so abandoning the request of a destroyed
  // owner is then up to the transport.
  if (transport_) return transport_(std::move(request), ownerRef, std::move(done));
  owner.gameObject()->world().Service<engine::HttpService>().Send(std::move(request), ownerRef,
                                                                  std::move(done));
}

void PHPManager::downloadInfo(engine::Component& owner, const std::string& url,
                              const std::vector<FormParam>& fields, Callback callback) {
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Post;
  r.url = Resolve(url);
  // The key is read at the moment of the post, so a request made before the login carries none.
  // GetReply adds no such header.
  if (DBConx* c = DBConx::Instance(); c && !c->authorizationKey.empty())
    r.headers.push_back({"Authorization", c->authorizationKey});
  // Created before the loop so that a post without fields still has a form, an empty one.
  r.form.emplace();
  for (const auto& p : fields) r.form->push_back({p.fieldName, p.fieldValue});
  Send(owner, std::move(r), std::move(callback));
}

void PHPManager::downloadInfo(engine::Component& owner, const std::string& url, Callback callback) {
  GetReply(owner, url, [callback = std::move(callback)](const engine::HttpResult& r) {
    if (callback) callback(ReplyText(r));
  });
}

void PHPManager::GetReply(engine::Component& owner, const std::string& url,
                          ReplyCallback callback) {
  engine::HttpRequest r;
  r.url = Resolve(url);
  SendRaw(owner, std::move(r), std::move(callback));
}

void PHPManager::RequestInfo(const std::string& url, Callback callback) {
  // The manager itself is the owner here, so these requests end with it and not with the component
  // that asked.
  downloadInfo(*this, url, std::move(callback));
}

void PHPManager::RequestInfo(const std::string& url, const PHPForm& form, Callback callback) {
  downloadInfo(*this, url, form.formParams, std::move(callback));
}

void PHPManager::Refuse(engine::Component& owner, const std::string& why, Callback callback) {
  elog::Error("backend: form request not sent: " + why);
  // The reference and the callback go in as parameters because those are kept in the coroutine's
  // frame. Captures would die with the lambda at the end of the statement, before the routine
  // resumes.
  engine::Ref<engine::Component> ownerRef(&owner);
  // Answered from the next frame, as a reply would be, and only while the owner lives.
  owner.StartRoutine([](engine::Ref<engine::Component> o, Callback cb) -> engine::Routine {
    co_await engine::NextFrame{};
    if (o && cb) cb(std::string());
  }(ownerRef, std::move(callback)));
}

void StaticPHP::SetScore(const std::string& url, const std::vector<FormParam>& fields) {
  // The assigned manager is preferred; the search covers an empty reference or one whose manager
  // is gone.
  PHPManager* php = _php.Get();
  if (!php) php = PHPManager::Find();
  if (!php) return elog::Error("backend: no form sender for the score");
  // The owner is this component, not php, so the upload lives as long as the StaticPHP.
  php->downloadInfo(*this, url, fields, nullptr);
}
