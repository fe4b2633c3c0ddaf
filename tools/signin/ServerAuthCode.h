#pragma once
// One-time server codes: the sign-in stand-in mints one for a device's player, the web backend
// checks it before it logs that player in. A code names the player, the device it was asked
// from, its expiry and a random nonce, signed with HMAC-SHA256 under a key that only the
// stand-ins' process holds; the client only ever carries codes.
//
// Verify checks form, signature and expiry; spending a code once is the verifier's part
// (it keeps the nonces it has seen until they expire).

#include <cstdint>
#include <string>
#include <string_view>

namespace signin {

enum class ServerAuthCodeStatus {
  Valid,
  NoKey,      // the key is missing or too short to sign with
  Malformed,  // not a code at all
  Forged,     // the signature does not match
  Expired,
};

struct ServerAuthClaims {
  std::string playerId;
  std::string deviceId;
  int64_t expiresAt = 0;  // seconds since the epoch
  std::string nonce;      // hexadecimal, unique per code
};

struct ServerAuthCheck {
  ServerAuthCodeStatus status = ServerAuthCodeStatus::Malformed;
  ServerAuthClaims claims;  // set when status is Valid
};

class ServerAuthCode {
 public:
  // The environment setting that may hold the signing key of the stand-ins' process.
  static constexpr const char* kKeySetting = "GAME_SERVER_AUTH_KEY";
  static constexpr size_t kMinKeyLength = 16;
  static constexpr size_t kMaxIdLength = 64;
  static constexpr size_t kMaxCodeLength = 256;
  static constexpr int64_t kDefaultLifetimeSeconds = 300;

  // The key from the environment setting; empty when unset.
  static std::string KeyFromEnvironment();
  static bool IsUsableKey(std::string_view key) { return key.size() >= kMinKeyLength; }
  // A fresh random key, for a process that was given none.
  static std::string NewKey();
  // Lower-case hexadecimal of that many random bytes (empty when there is no randomness), and
  // of a text's SHA-256: the forms tokens, secrets and their kept hashes take.
  static std::string RandomHex(size_t bytes);
  static std::string Sha256Hex(std::string_view text);
  // A player or device id: 1 to 64 characters of A-Z, a-z, 0-9, "_" and "-".
  static bool IsValidId(std::string_view id);

  // A fresh code for the player on the device, valid for lifetimeSeconds after nowSeconds;
  // empty when the key is unusable, an id invalid or the lifetime not positive.
  static std::string Mint(std::string_view key, std::string_view playerId,
                          std::string_view deviceId, int64_t nowSeconds,
                          int64_t lifetimeSeconds = kDefaultLifetimeSeconds);
  static ServerAuthCheck Verify(std::string_view key, std::string_view code, int64_t nowSeconds);
};

}  // namespace signin
