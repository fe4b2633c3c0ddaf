/*
 * Connects the HTTP listener to the SQLite-backed stores and hands each request to its endpoint as
 * a Call. Create checks the keys, opens the stores and registers the endpoints; the caller then
 * goes through Bind, Run and Stop. A request passes through the lambda made by Get or Post into
 * Serve, which takes mutex_ and runs the handler; FormPost adds the checks on who is posting. The
 * same mutex covers WithStore, WithSocial and the request log, and it is not recursive, so code
 * already running under it must not take it again.
 */
#include "tools/backend/BackendServer.h"

#include <httplib.h>

#include <chrono>

#include "engine/core/Log.h"
#include "tools/backend/BoundedHttpServer.h"
#include "tools/backend/SocialStore.h"
#include "tools/signin/GameTicket.h"
#include "tools/signin/ServerAuthCode.h"
#include "tools/signin/SignInService.h"

namespace backend {

namespace log = engine::log;

namespace {

constexpr std::string_view kBearer = "Bearer ";

// Matches the start of the header only, so "application/x-www-form-urlencoded; charset=UTF-8"
// counts as a form too. The comparison is case-sensitive, and a request without the header is not
// a form.
bool IsForm(const httplib::Request& request) {
  std::string type = request.get_header_value("Content-Type");
  return type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

}  // namespace

void Call::Reply(int status, const Json& body) {
  response.status = status;
  response.set_content(Dump(body), "application/json");
}

void Call::ReplyText(int status, const std::string& text) {
  response.status = status;
  response.set_content(text, "text/plain; charset=utf-8");
}

std::unique_ptr<BackendServer> BackendServer::Create(BackendSettings settings) {
  // A generated key goes through the same check as a configured one, so the stores are never
  // opened with a key that IsUsableKey rejects.
  if (settings.authKey.empty()) settings.authKey = signin::ServerAuthCode::NewKey();
  if (!signin::ServerAuthCode::IsUsableKey(settings.authKey)) {
    log::Error(log::Cat("backend: the sign-in key is too short: it needs at least ",
                        signin::ServerAuthCode::kMinKeyLength, " characters"));
    return nullptr;
  }
  if (!settings.gameServerKey.empty() && !signin::GameTicket::IsUsableKey(settings.gameServerKey)) {
    log::Error(log::Cat("backend: the game server key must have at least ",
                        signin::GameTicket::kMinKeyLength, " characters"));
    return nullptr;
  }
  // All three stores open the same database file. They are opened while settings is still whole,
  // because the constructor call below moves it away.
  auto store = BackendStore::Open(settings.dbPath, settings.busyTimeoutMs);
  if (!store) return nullptr;
  auto social = SocialStore::Open(settings.dbPath, settings.busyTimeoutMs);
  if (!social) return nullptr;
  auto signIn =
      signin::SignInService::Open(settings.dbPath, settings.authKey, settings.busyTimeoutMs);
  if (!signIn) return nullptr;
  std::unique_ptr<BackendServer> server(new BackendServer(std::move(settings), std::move(store),
                                                          std::move(social), std::move(signIn)));
  // The endpoints keep references into the server, so they are registered once it sits at its
  // final address, and before the caller can bind the port.
  AddRestEndpoints(*server);
  AddFormEndpoints(*server);
  AddSocialEndpoints(*server, *server->social_);
  AddSignInEndpoints(*server);
  AddGameServerEndpoints(*server, *server->social_);
  return server;
}

// The limits are read from settings_, since the parameter has been moved from by then. This relies
// on settings_ being declared before http_ in the class, as members are initialized in declaration
// order.
BackendServer::BackendServer(BackendSettings settings, std::unique_ptr<BackendStore> store,
                             std::unique_ptr<SocialStore> social,
                             std::unique_ptr<signin::SignInService> signIn)
    : settings_(std::move(settings)),
      store_(std::move(store)),
      social_(std::move(social)),
      signIn_(std::move(signIn)),
      http_(std::make_unique<BoundedHttpServer>(settings_.limits)) {
  http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    // Method, path and status only: bodies and headers carry codes and tokens. The game
    // server's frequent question of what changed is left out while it is answered.
    if (req.path == "/gameserver/changes" && res.status == 200) return;
    std::lock_guard lock(mutex_);
    log::Info(log::Cat("backend: ", req.method, " ", req.path, " ", res.status));
  });
  // Catches what a handler throws. Serve's lock is released as the exception unwinds, so the next
  // request is not blocked, and the client gets a bare 500 without the cause.
  http_->set_exception_handler(
      [](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        log::Error("backend: unexpected failure in " + req.path);
        res.status = 500;
        res.set_content("", "text/plain");
      });
}

BackendServer::~BackendServer() {
  Stop();
}

int BackendServer::Bind() {
  return http_->Bind("127.0.0.1", settings_.port);
}

bool BackendServer::Run() {
  return http_->Serve();
}

void BackendServer::Stop() {
  if (http_) http_->Stop();
}

// Waits for the request being handled to finish. Calling this from inside a handler would
// deadlock, because Serve already holds mutex_ there.
void BackendServer::WithStore(const std::function<void(BackendStore&)>& fn) {
  std::lock_guard lock(mutex_);
  fn(*store_);
}

void BackendServer::WithSocial(const std::function<void(SocialStore&)>& fn) {
  std::lock_guard lock(mutex_);
  fn(*social_);
}

int64_t BackendServer::Now() const {
  if (settings_.clock) return settings_.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void BackendServer::Serve(const httplib::Request& request, httplib::Response& response,
                          const Handler& h) {
  // A chunked body is bounded in its raw form as it arrives; decoded, it meets the limit here.
  if (request.body.size() > settings_.limits.maxBodyBytes) {
    response.status = 413;
    return;
  }
  std::lock_guard lock(mutex_);
  // The time is read once, so every expiry check made for this request uses the same second.
  Call call{request, response, *store_, Now(), {}};
  if (request.method == "POST" && IsForm(request)) call.fields = ParseForm(request.body);
  h(call);
}

void BackendServer::Get(const std::string& path, Handler handler) {
  http_->Get(
      path, [this, handler = std::move(handler)](
                const httplib::Request& req, httplib::Response& res) { Serve(req, res, handler); });
}

void BackendServer::Post(const std::string& path, Handler handler) {
  http_->Post(
      path, [this, handler = std::move(handler)](
                const httplib::Request& req, httplib::Response& res) { Serve(req, res, handler); });
}

void BackendServer::FormPost(const std::string& path, FormHandler handler, bool userIdRequired) {
  Post(path, [this, path, handler = std::move(handler), userIdRequired](Call& call) {
    auto refuse = [&](int status, const char* why) {
      log::Warning(log::Cat("backend: form post ", path, " refused: ", why));
      call.ReplyText(status, "");
    };
    auto gameId = call.fields.find("gameId");
    if (gameId == call.fields.end() || !ParseDecimal(gameId->second))
      return refuse(400, "no decimal gameId");
    // The session is tried first, so a post with a live bearer token does not use up a sign-in
    // code even if it carries one.
    auto player = LoggedInPlayer(call.request, call.now);
    if (!player) {
      auto code = call.fields.find("token_google");
      if (code == call.fields.end()) return refuse(401, "no logged-in player");
      bool busy = false;
      player = SignedInPlayer(call, code->second, &busy);
      if (busy) return refuse(503, "the database is busy");
      if (!player) return refuse(401, "no valid sign-in code");
    }
    // The sign-in code, if one was needed, is already spent here, so a post refused over its
    // userId needs a new code or a session to try again.
    auto userId = call.fields.find("userId");
    if (userId == call.fields.end()) {
      if (userIdRequired) return refuse(400, "no userId");
    } else if (userId->second != *player) {
      return refuse(403, "userId is not the logged-in player");
    }
    call.ReplyText(200, handler(call, *player));
  });
}

// Verifies the code before spending it, so a forged or expired one leaves no row behind. An
// over-long code is dropped before any verification work. busy is written only once spending is
// attempted; earlier returns leave it as the caller set it, which is why FormPost starts it at
// false.
std::optional<std::string> BackendServer::SignedInPlayer(Call& call, const std::string& code,
                                                         bool* busy) {
  if (code.empty() || code.size() > signin::ServerAuthCode::kMaxCodeLength) return std::nullopt;
  auto check = signin::ServerAuthCode::Verify(settings_.authKey, code, call.now);
  if (check.status != signin::ServerAuthCodeStatus::Valid) return std::nullopt;
  Stored spent = call.store.SpendCode(check.claims.nonce, check.claims.expiresAt, call.now);
  if (busy) *busy = spent == Stored::Failed;
  if (spent != Stored::Done) return std::nullopt;
  return check.claims.playerId;
}

// The prefix is 7 characters and at least one more must follow: "Bearer abc" gives "abc", while
// "Bearer " alone gives nothing. The prefix is case-sensitive.
std::optional<std::string> BackendServer::BearerToken(const httplib::Request& request) {
  std::string value = request.get_header_value("Authorization");
  if (value.size() <= kBearer.size() || value.compare(0, kBearer.size(), kBearer) != 0)
    return std::nullopt;
  return value.substr(kBearer.size());
}

// Looks the session up by the token's hash, the form in which OpenSession stored it. It uses
// store_ without locking, so it belongs inside a handler, where Serve holds mutex_.
std::optional<std::string> BackendServer::LoggedInPlayer(const httplib::Request& request,
                                                         int64_t now) {
  auto token = BearerToken(request);
  if (!token) return std::nullopt;
  std::string hash = signin::ServerAuthCode::Sha256Hex(*token);
  if (hash.empty()) return std::nullopt;
  return store_->SessionPlayer(hash, now);
}

// Only the hash reaches the store, so the returned token is the sole readable copy and cannot be
// recovered later. With the default lifetime of 86400 seconds, a session opened at 1000 expires at
// 87400.
std::string BackendServer::OpenSession(const std::string& playerId, const std::string& deviceId,
                                       int64_t now) {
  std::string token = signin::ServerAuthCode::RandomHex(32);
  if (token.empty() ||
      !store_->CreateSession(signin::ServerAuthCode::Sha256Hex(token), playerId, deviceId,
                             now + settings_.sessionLifetimeSeconds, now))
    return {};
  return token;
}

}  // namespace backend
