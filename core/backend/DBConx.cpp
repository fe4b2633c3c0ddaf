/*
 * Builds HTTP requests for the backend and sorts their replies into success and failure. The
 * public request methods each fill in address, headers and payload, add the authorization, and
 * pass the result to Send with their request kind. Send hands it to the replacement transport or
 * the world's HTTP service; when the result comes back, Classify applies the rules of that kind
 * and one of the two callbacks runs. The base address has to be settled in Awake before requests
 * are built, since they simply append the path to it.
 */
#include "core/backend/DBConx.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/http/HttpService.h"

namespace elog = engine::log;
namespace json = engine::json;

engine::Ref<DBConx> DBConx::instance;

// Returns a copy of the first match. With errors (nickname, 1) and (nickname, 3), this overload
// gives code 1; the overload below reaches the second when asked for code 3.
std::optional<DBRequestErrorParam> DBRequestError::GetErrorParam(const std::string& field) const {
  for (const auto& e : errors)
    if (e.field == field) return e;
  return std::nullopt;
}

std::optional<DBRequestErrorParam> DBRequestError::GetErrorParam(const std::string& field,
                                                                 int nCode) const {
  for (const auto& e : errors)
    if (e.field == field && e.code == nCode) return e;
  return std::nullopt;
}

DBConx* DBConx::Instance() {
  if (DBConx* c = instance.Get()) return c;
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  DBConx* found = world->FindObjectOfType<DBConx>();
  instance = found;
  return found;
}

std::string DBConx::AddressFromSettings(std::string configured) {
  // A variable that is set but empty is ignored, so it cannot blank the configured address.
  if (const char* url = std::getenv(kBaseUrlSetting); url && *url) configured = url;
  // The separator is added only when missing, so "host/api" becomes "host/api/" and a second pass
  // changes nothing. An empty address stays empty.
  if (!configured.empty() && configured.back() != '/') configured.push_back('/');
  return configured;
}

void DBConx::Awake() {
  baseURL = AddressFromSettings(baseURL);
  // The first live instance keeps the slot; a later one does not displace it.
  if (!instance) instance = this;
}

namespace {

// 304 counts as success although it lies outside 200 to 299; its body is passed on like the
// others.
bool IsSuccess(long status) {
  return (status >= 200 && status <= 299) || status == 304;
}

// Statuses reported by number alone, without reading the body. The kinds differ: a 405 is plain
// for a form post, but for GetQuery its body is still searched for an error record.
bool IsPlainStatus(DBRequestKind kind, long status) {
  switch (kind) {
    case DBRequestKind::PostForm:
    case DBRequestKind::GetSuffix:
    case DBRequestKind::PostSuffix:
      return status == 404 || status == 405 || status == 500;
    case DBRequestKind::GetQuery:
      return status == 404 || status == 500;
    case DBRequestKind::PostRaw:
      return status == 404;
  }
  return false;
}

}  // namespace

// Needs no instance state. Example: a 422 to a form post is neither success nor plain, so the
// whole body is read as the error record and networkStatus becomes 422. For the other kinds the
// record must sit under "data".
DBReply DBConx::Classify(DBRequestKind kind, const engine::HttpResult& result) {
  DBReply reply;
  if (!result.replied()) return reply;  // no reply: the default record
  long status = result.status;
  if (IsSuccess(status)) {
    reply.success = true;
    reply.body = result.body;
    return reply;
  }
  if (IsPlainStatus(kind, status)) {
    reply.error = DBRequestError(std::to_string(status), static_cast<int>(status));
    return reply;
  }
  // The backend's error record: the whole body for a form post, else under "data". A body
  // that does not carry one still reaches the failure callback, with the status.
  std::string parseError;
  json::Json body = json::Parse(result.body, &parseError, "backend reply");
  // Points into body, so body must stay alive and unchanged while record is in use.
  const json::Json* record = nullptr;
  if (parseError.empty()) {
    if (kind == DBRequestKind::PostForm)
      record = &body;
    else if (body.is_object() && body.contains("data"))
      record = &body["data"];
  }
  DBRequestError error;
  if (!record || !record->is_object() || !json::FromJson(*record, error)) {
    elog::Warning(elog::Cat("backend: unreadable failure reply (status ", status, ")"));
    // Replaces the whole record, so fields that a failed FromJson may have filled do not remain.
    error = DBRequestError(std::to_string(status), static_cast<int>(status));
  }
  error.networkStatus = static_cast<int>(status);
  reply.error = std::move(error);
  return reply;
}

// Does no encoding; params must arrive as finished name=value pairs. "news" with "language=1" and
// "perPage=5" gives "news?language=1&perPage=5". With simpleURL the first parameter follows url
// directly, and without parameters the "?" still stands.
std::string DBConx::GenerateURL(const std::string& url, const std::vector<std::string>& params,
                                bool simpleURL) {
  std::string out = url;
  if (!simpleURL) out += "?";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) out += "&";
    out += params[i];
  }
  return out;
}

// The key is read while the request is built, so a login that completes later does not change
// requests already sent. Call this after headers is assigned, because the assignment would discard
// the added entry.
void DBConx::AddAuthorization(engine::HttpRequest& request) const {
  if (!authorizationKey.empty()) request.headers.push_back({"Authorization", authorizationKey});
}

void DBConx::Send(DBRequestKind kind, engine::HttpRequest request, Success success,
                  Failure failure) {
  // Captures no this, so a reply can be handled after the client is destroyed.
  auto done = [kind, success = std::move(success),
               failure = std::move(failure)](const engine::HttpResult& result) {
    DBReply reply = Classify(kind, result);
    if (reply.success) {
      if (success) success(reply.body);
    } else if (failure) {
      failure(reply.error);
    }
  };
  if (transport_) return transport_(std::move(request), std::move(done));
  engine::World* world = gameObject() ? &gameObject()->world() : engine::World::CurrentOrNull();
  // Without a world the callback still runs, before Send returns, with a default result.
  if (!world) return done(engine::HttpResult{});
  world->Service<engine::HttpService>().Send(std::move(request), std::move(done));
}

void DBConx::PostRequest(const std::string& path, const std::vector<DBForm>& fields,
                         Success success, Failure failure) {
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Post;
  r.url = baseURL + path;
  r.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
  AddAuthorization(r);
  // Creates the form even when fields is empty, so the request still carries one.
  r.form.emplace();
  for (const auto& f : fields) r.form->push_back({f.FieldName, f.FieldValue});
  Send(DBRequestKind::PostForm, std::move(r), std::move(success), std::move(failure));
}

void DBConx::GetRequest(const std::string& path, const std::vector<DBForm>& fields, Success success,
                        Failure failure) {
  std::vector<std::string> params;
  // Name and value are encoded separately, before "=" and "&" are added, so those characters
  // inside a value cannot split the query.
  for (const auto& f : fields)
    params.push_back(engine::PercentEncode(f.FieldName) + "=" +
                     engine::PercentEncode(f.FieldValue));
  engine::HttpRequest r;
  r.url = GenerateURL(baseURL + path, params, false);
  r.headers = {{"Accept", "application/json"}};
  AddAuthorization(r);
  Send(DBRequestKind::GetQuery, std::move(r), std::move(success), std::move(failure));
}

// suffix is appended as given: a "?" or any encoding it needs must already be in it.
void DBConx::GetRequest(const std::string& path, const std::string& suffix, Success success,
                        Failure failure) {
  engine::HttpRequest r;
  r.url = baseURL + path + suffix;
  r.headers = {{"Accept", "application/json"}};
  AddAuthorization(r);
  Send(DBRequestKind::GetSuffix, std::move(r), std::move(success), std::move(failure));
}

void DBConx::PostRequest(const std::string& path, const std::string& suffix, Success success,
                         Failure failure) {
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Post;
  r.url = baseURL + path + suffix;
  r.headers = {{"Content-Type", "application/json"}};
  AddAuthorization(r);
  r.body = std::string();
  Send(DBRequestKind::PostSuffix, std::move(r), std::move(success), std::move(failure));
}

// The text is sent unparsed, so the caller answers for its being valid JSON. For this kind only a
// 404 skips the search for an error record.
void DBConx::PostRawRequest(const std::string& path, const std::string& json, Success success,
                            Failure failure) {
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Post;
  r.url = baseURL + path;
  r.headers = {{"Content-Type", "application/json"}};
  AddAuthorization(r);
  r.body = json;
  Send(DBRequestKind::PostRaw, std::move(r), std::move(success), std::move(failure));
}
