#pragma once
// The desktop client of the platform sign-in service: activate it, ask it to authenticate the
// local player, read the local player's identifier and ask for a fresh one-time server code
// for the web backend. Every answer comes on the main loop, at the start of a later frame.
//
// The device proves itself to the service with a secret made on the first authentication
// and kept in the preference store under kDeviceSecretKey; a secret that cannot be saved is
// never used. The service answers with the player signed in on the device, kept under
// kPlayerIdKey; it is what the game shows and sends as the user id. The server code, never the
// identifier, is the backend login credential: the service mints each one, and the key that
// signs them never reaches the client.
//
// The service's address is the setting GAME_SIGNIN_URL (by default the stand-in beside a
// webbackend on its default port). The setting GAME_SIGNIN_FAIL=1 (or SetFailing) makes every
// authentication fail.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct HttpResult;

class SignIn : public WorldService {
 public:
  static constexpr const char* kPlayerIdKey = "signInPlayerId";
  static constexpr const char* kDeviceSecretKey = "signInDeviceSecret";
  static constexpr const char* kFailSetting = "GAME_SIGNIN_FAIL";
  static constexpr const char* kServiceUrlSetting = "GAME_SIGNIN_URL";
  static constexpr const char* kDefaultServiceUrl = "http://127.0.0.1:8787/signin/";

  using Answer = std::function<void(bool success)>;
  using CodeAnswer = std::function<void(const std::string& code)>;

  explicit SignIn(World& world);
  ~SignIn() override;

  // Makes the service the active sign-in platform; Authenticate activates it when needed.
  void Activate() { activated_ = true; }
  bool activated() const { return activated_; }

  // Asks to authenticate the local player; answer (may be empty) runs on a later frame. While
  // an authentication is under way, a second call waits for the same answer.
  void Authenticate(Answer answer);
  bool authenticated() const { return authenticated_; }
  bool authenticating() const { return !pending_.empty(); }

  // The local player's identifier; empty until an authentication succeeded.
  const std::string& playerId() const { return authenticated_ ? playerId_ : empty_; }
  // Asks the service for a fresh one-time code for the backend; answer runs on a later frame
  // with the code, or with an empty one when not authenticated or the service refused.
  void RequestServerAuthCode(CodeAnswer answer);

  void SetFailing(bool failing) { failing_ = failing; }
  bool failing() const { return failing_; }
  // The service's base address (ending in "/"); taken from the setting at creation.
  void SetServiceUrl(std::string url);
  const std::string& serviceUrl() const { return serviceUrl_; }

 private:
  void Deliver();
  void Finish(bool ok);
  void OnAuthenticated(const HttpResult& result);
  // The device's secret, made and saved when there is none; empty when it cannot be saved.
  std::string DeviceSecret();
  void Post(const char* path, const std::string& secret,
            std::function<void(const HttpResult&)> done);

  World& world_;
  int hook_ = 0;
  bool activated_ = false;
  bool authenticated_ = false;
  bool failing_ = false;
  bool asking_ = false;  // an authentication request is on its way
  std::string serviceUrl_;
  std::string playerId_;
  std::string empty_;
  std::vector<Answer> pending_;
  std::vector<CodeAnswer> refused_;  // code requests answered empty on the next frame
  // Read by answers that arrive after this service is gone.
  std::shared_ptr<SignIn*> self_;
};

}  // namespace engine
