#pragma once
// The desktop stand-in of the platform sign-in service: activate it, ask it to authenticate
// the local player (the answer comes at the start of a later frame, on the main loop), read
// the local player's identifier and mint a fresh one-time server code for the web backend.
//
// The identifier is made once, on the first authentication, and kept in the preference store
// under kPlayerIdKey; it is what the game shows and sends as the user id. The server code,
// never the identifier, is the backend login credential: each call mints a new one, signed
// with the key of the GAME_SERVER_AUTH_KEY setting.
//
// The environment setting GAME_SIGNIN_FAIL=1 (or SetFailing) makes every authentication fail.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class SignIn : public WorldService {
 public:
  static constexpr const char* kPlayerIdKey = "signInPlayerId";
  static constexpr const char* kFailSetting = "GAME_SIGNIN_FAIL";

  using Answer = std::function<void(bool success)>;

  explicit SignIn(World& world);
  ~SignIn() override;

  // Makes the service the active sign-in platform; Authenticate activates it when needed.
  void Activate() { activated_ = true; }
  bool activated() const { return activated_; }

  // Asks to authenticate the local player; answer (may be empty) runs at the start of the
  // next frame. While an answer is pending, a second call waits for the same answer.
  void Authenticate(Answer answer);
  bool authenticated() const { return authenticated_; }
  bool authenticating() const { return !pending_.empty(); }

  // The local player's identifier; empty until an authentication succeeded.
  const std::string& playerId() const { return authenticated_ ? playerId_ : empty_; }
  // A fresh one-time code for the backend; empty when not authenticated or without a usable key.
  std::string ServerAuthCode() const;

  void SetFailing(bool failing) { failing_ = failing; }
  bool failing() const { return failing_; }
  // The signing key; taken from the environment setting at creation.
  void SetKey(std::string key) { key_ = std::move(key); }
  // Seconds since the epoch for the codes' expiry; the wall clock when empty.
  void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

 private:
  void Deliver();
  const std::string& LocalPlayerId();

  World& world_;
  int hook_ = 0;
  bool activated_ = false;
  bool authenticated_ = false;
  bool failing_ = false;
  std::string key_;
  std::string playerId_;
  std::string empty_;
  std::function<int64_t()> clock_;
  std::vector<Answer> pending_;
};

}  // namespace engine
