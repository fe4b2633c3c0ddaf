#pragma once
// One-time server codes: the sign-in stand-in mints one for the local player, the web backend
// checks it before it logs that player in. A code names the player, its expiry and a random
// nonce, signed with HMAC-SHA256 under a key both sides take from the same setting.
//
// Verify checks form, signature and expiry; spending a code once is the verifier's part
// (it keeps the nonces it has seen until they expire).

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class ServerAuthCodeStatus {
  Valid,
  NoKey,      // the key is missing or too short to sign with
  Malformed,  // not a code at all
  Forged,     // the signature does not match
  Expired,
};

struct ServerAuthClaims {
  std::string playerId;
  int64_t expiresAt = 0;  // seconds since the epoch
  std::string nonce;      // hexadecimal, unique per code
};

struct ServerAuthCheck {
  ServerAuthCodeStatus status = ServerAuthCodeStatus::Malformed;
  ServerAuthClaims claims;  // set when status is Valid
};

class ServerAuthCode {
 public:
  // The environment setting that holds the signing key, read by both sides.
  static constexpr const char* kKeySetting = "GAME_SERVER_AUTH_KEY";
  static constexpr size_t kMinKeyLength = 16;
  static constexpr size_t kMaxPlayerIdLength = 64;
  static constexpr size_t kMaxCodeLength = 256;
  static constexpr int64_t kDefaultLifetimeSeconds = 300;

  // The key from the environment setting; empty when unset.
  static std::string KeyFromEnvironment();
  static bool IsUsableKey(std::string_view key) { return key.size() >= kMinKeyLength; }
  // 1 to 64 characters of A-Z, a-z, 0-9, "_" and "-".
  static bool IsValidPlayerId(std::string_view playerId);

  // A fresh code for the player, valid for lifetimeSeconds after nowSeconds; empty when the
  // key is unusable, the player id invalid or the lifetime not positive.
  static std::string Mint(std::string_view key, std::string_view playerId, int64_t nowSeconds,
                          int64_t lifetimeSeconds = kDefaultLifetimeSeconds);
  static ServerAuthCheck Verify(std::string_view key, std::string_view code, int64_t nowSeconds);
};

}  // namespace engine
