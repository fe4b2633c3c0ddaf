#pragma once
// The REST backend client: joins the base address with a request path, sends the request
// through the world's HTTP client with JSON accept headers and, once logged in, the bearer
// authorization, and turns each reply into the caller's success callback (the body) or
// failure callback (a DBRequestError). Every callback may be empty.
//
// One instance lives on an object kept across scene loads, so the login's key reaches the
// menu scene's requests. The base address is a setting: GAME_BACKEND_URL overrides the value
// the scene gives.

#include <functional>
#include <string>
#include <vector>

#include "core/backend/DBRecords.h"
#include "engine/core/Component.h"
#include "engine/http/HttpRequest.h"

namespace engine {
class World;
struct HttpResult;
}  // namespace engine

// How a request is sent; each kind reads its failure replies its own way.
enum class DBRequestKind { PostForm, GetQuery, GetSuffix, PostSuffix, PostRaw };

// The backend's address as the shipped configuration gives it ("Config/Backend").
struct BackendConfiguration {
  std::string baseURL;
  template <class V>
  void Fields(V& v) {
    v("baseURL", baseURL);
  }
};

// What a reply means to the caller: success with the body, or failure with the record.
struct DBReply {
  bool success = false;
  std::string body;
  DBRequestError error;
};

class DBConx : public engine::Component {
 public:
  using Success = std::function<void(const std::string& body)>;
  using Failure = std::function<void(const DBRequestError& error)>;
  // Sends a built request and calls back with its result (the world's HTTP client unless a
  // test replaces it).
  using Transport =
      std::function<void(engine::HttpRequest, std::function<void(const engine::HttpResult&)>)>;

  static constexpr const char* kBaseUrlSetting = "GAME_BACKEND_URL";

  // Ends with the path separator: a path is appended without one.
  std::string baseURL;
  // The whole "Authorization" value, "Bearer " and the token; empty until the first login.
  std::string authorizationKey;

  static engine::Ref<DBConx> instance;
  // The cached instance, else the first one among the loaded objects (null when none).
  static DBConx* Instance();

  // The address to use: the setting when it is set, else configured; ends with "/".
  static std::string AddressFromSettings(std::string configured);
  void Awake() override;

  void PostRequest(const std::string& path, const std::vector<DBForm>& fields, Success success,
                   Failure failure);
  void GetRequest(const std::string& path, const std::vector<DBForm>& fields, Success success,
                  Failure failure);
  void GetRequest(const std::string& path, const std::string& suffix, Success success,
                  Failure failure);
  void PostRequest(const std::string& path, const std::string& suffix, Success success,
                   Failure failure);
  void PostRawRequest(const std::string& path, const std::string& json, Success success,
                      Failure failure);

  // url, "?" unless simpleURL, then the parameters joined by "&".
  static std::string GenerateURL(const std::string& url, const std::vector<std::string>& params,
                                 bool simpleURL);
  std::string GetURL(const std::string& path) const { return baseURL + path; }
  void Initialize(std::string key) { authorizationKey = std::move(key); }

  // The reply rules shared by every request kind.
  static DBReply Classify(DBRequestKind kind, const engine::HttpResult& result);

  void SetTransport(Transport transport) { transport_ = std::move(transport); }

 private:
  void Send(DBRequestKind kind, engine::HttpRequest request, Success success, Failure failure);
  void AddAuthorization(engine::HttpRequest& request) const;

  Transport transport_;
};
