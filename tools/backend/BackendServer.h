#pragma once
// The web backend stand-in: an HTTP server on a loopback port that answers the client's REST
// requests and form posts from one SQLite file.
//
// Players log in with a one-time server code (signed, unexpired, never seen before) and get
// a bearer token; requests that act for a player carry it in "Authorization". The platform's
// sign-in stand-in that gives out the codes is served beside it, under "/signin/", and the key
// that signs them stays in this process. With a key shared with the game server, a signed-in
// player gets tickets onto it, and the game server learns from here who its players are.
// Handlers run on the HTTP library's worker threads, one at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "tools/backend/BackendStore.h"
#include "tools/backend/HttpLimits.h"
#include "tools/backend/Replies.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace signin {
class SignInService;
}  // namespace signin

namespace backend {

class BoundedHttpServer;
class SocialStore;

struct BackendSettings {
  int port = 0;  // 0: any free port
  std::string dbPath;
  std::string authKey;  // signs the sign-in codes: at least 16 characters, or empty for a new one
  // Shared with the game server: signs its tickets and opens its calls (at least 16
  // characters); empty: no tickets, and the game server's calls are refused.
  std::string gameServerKey;
  int serverVersion = 1;
  int64_t sessionLifetimeSeconds = 24 * 3600;
  HttpLimits limits;
  // How long a request waits for the database when another connection holds it.
  int busyTimeoutMs = 2000;
  std::function<int64_t()> clock;  // seconds since the epoch; the wall clock when empty
};

// One request as an endpoint sees it.
struct Call {
  const httplib::Request& request;
  httplib::Response& response;
  BackendStore& store;
  int64_t now;
  FormFields fields;  // the form body (empty unless the body is a URL-encoded form)

  void Reply(int status, const Json& body);
  void ReplyText(int status, const std::string& text);
};

class BackendServer {
 public:
  // Null, with a log line, when the key is unusable or the file cannot be opened.
  static std::unique_ptr<BackendServer> Create(BackendSettings settings);
  ~BackendServer();

  // Binds 127.0.0.1 on the settings' port; returns the port taken, or -1.
  int Bind();
  // Serves until Stop; call after Bind (from a thread of its own when the caller goes on).
  bool Run();
  // Ends every connection, slow ones included, within a fraction of a second; Run returns.
  void Stop();

  // Runs fn on the store between requests (for seeding and inspecting it).
  void WithStore(const std::function<void(BackendStore&)>& fn);
  void WithSocial(const std::function<void(SocialStore&)>& fn);

  const BackendSettings& settings() const { return settings_; }

  // ---- used by the endpoints
  using Handler = std::function<void(Call&)>;
  void Get(const std::string& path, Handler handler);
  void Post(const std::string& path, Handler handler);
  // A form post: the "gameId" field must be a decimal integer and the request must come from a
  // signed-in player: the bearer token of a logged-in player or, for a player who has no
  // session (the older sign-in, registration), a fresh one-time sign-in code in the field
  // "token_google". The "userId" field must name that player (when present; always when
  // userIdRequired). A refused post gets an empty reply.
  using FormHandler = std::function<std::string(Call&, const std::string& playerId)>;
  void FormPost(const std::string& path, FormHandler handler, bool userIdRequired = true);

  // The bearer token of the request, if it carries one.
  static std::optional<std::string> BearerToken(const httplib::Request& request);
  // The player whose bearer token the request carries, if the session is live.
  std::optional<std::string> LoggedInPlayer(const httplib::Request& request, int64_t now);
  // The player a valid, unspent sign-in code names (the code is spent), if any; busy is set
  // when the code could not be spent for a busy database (it stays unspent).
  std::optional<std::string> SignedInPlayer(Call& call, const std::string& code,
                                            bool* busy = nullptr);
  // Starts a session for the player on the device, ending the one the device had; returns its
  // bearer token (empty on failure).
  std::string OpenSession(const std::string& playerId, const std::string& deviceId, int64_t now);
  signin::SignInService& signIn() { return *signIn_; }

 private:
  BackendServer(BackendSettings settings, std::unique_ptr<BackendStore> store,
                std::unique_ptr<SocialStore> social, std::unique_ptr<signin::SignInService> signIn);
  void Serve(const httplib::Request& request, httplib::Response& response, const Handler& h);
  int64_t Now() const;

  BackendSettings settings_;
  std::unique_ptr<BackendStore> store_;
  std::unique_ptr<SocialStore> social_;
  std::unique_ptr<signin::SignInService> signIn_;
  std::unique_ptr<BoundedHttpServer> http_;
  std::mutex mutex_;
};

// The endpoints, registered beside each other on a server.
void AddRestEndpoints(BackendServer& server);
void AddFormEndpoints(BackendServer& server);
void AddSocialEndpoints(BackendServer& server, SocialStore& social);
void AddSignInEndpoints(BackendServer& server);
void AddGameServerEndpoints(BackendServer& server, SocialStore& social);

}  // namespace backend
