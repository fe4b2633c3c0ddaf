/*
 * Mints and checks signed sign-in codes that tie a player to a device, and supplies the random,
 * hash and id helpers that the game tickets use in part as well. Mint builds and signs the dotted
 * text; Verify takes it apart and tests form, signature and expiry in that order, so each failure
 * has its own status. Functions that return text report failure as an empty string, which callers
 * have to test.
 */
#include "tools/signin/ServerAuthCode.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <vector>

#include "tools/signin/Signing.h"

namespace signin {

// A code reads "v2.<player>.<device>.<expiry>.<nonce>.<signature>"; the signature
// (hexadecimal HMAC-SHA256) covers everything before its separator.
namespace {

using signing::Hex;
using signing::IsLowerHex;

constexpr std::string_view kVersion = "v2";
constexpr size_t kNonceBytes = 16;
constexpr size_t kMacBytes = 32;

}  // namespace

std::string ServerAuthCode::KeyFromEnvironment() {
  // getenv gives null for an unset variable, and building a string from null is not allowed; unset
  // and empty therefore look the same to the caller.
  const char* value = std::getenv(kKeySetting);
  return value ? std::string(value) : std::string();
}

std::string ServerAuthCode::NewKey() {
  // 32 random bytes give a key of 64 hexadecimal digits, or an empty one if the random source
  // fails.
  return RandomHex(32);
}

std::string ServerAuthCode::RandomHex(size_t bytes) {
  std::vector<unsigned char> random(bytes);
  // RAND_bytes returns 1 only on success; on anything else the buffer must not be used. The result
  // has two digits per byte, so 12 bytes give 24 characters.
  if (bytes == 0 || RAND_bytes(random.data(), static_cast<int>(bytes)) != 1) return {};
  return Hex(random.data(), bytes);
}

std::string ServerAuthCode::Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  return Hex(digest, size);
}

bool ServerAuthCode::IsValidId(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  // The ranges are spelled out so that the locale has no say. Leaving out the dot matters most: it
  // separates the fields, and an id containing one would shift those after it.
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string ServerAuthCode::Mint(std::string_view key, std::string_view playerId,
                                 std::string_view deviceId, int64_t nowSeconds,
                                 int64_t lifetimeSeconds) {
  if (!IsUsableKey(key) || !IsValidId(playerId) || !IsValidId(deviceId) || lifetimeSeconds <= 0)
    return {};
  unsigned char nonce[kNonceBytes];
  if (RAND_bytes(nonce, sizeof nonce) != 1) return {};
  std::string text = std::string(kVersion) + "." + std::string(playerId) + "." +
                     std::string(deviceId) + "." + std::to_string(nowSeconds + lifetimeSeconds) +
                     "." + Hex(nonce, sizeof nonce);
  std::string mac = signing::HmacSha256Hex(key, text);
  if (mac.empty()) return {};
  return text + "." + mac;
}

ServerAuthCheck ServerAuthCode::Verify(std::string_view key, std::string_view code,
                                       int64_t nowSeconds) {
  ServerAuthCheck check;
  if (!IsUsableKey(key)) {
    check.status = ServerAuthCodeStatus::NoKey;
    return check;
  }
  // Set once for all the form checks below, which simply return check.
  check.status = ServerAuthCodeStatus::Malformed;
  if (code.size() > kMaxCodeLength) return check;
  auto parts = signing::Split(code, '.');
  if (parts.size() != 6 || parts[0] != kVersion || !IsValidId(parts[1]) || !IsValidId(parts[2]))
    return check;
  auto expiresAt = signing::ParseSeconds(parts[3]);
  if (!expiresAt) return check;
  if (parts[4].size() != kNonceBytes * 2 || !IsLowerHex(parts[4])) return check;
  if (parts[5].size() != kMacBytes * 2 || !IsLowerHex(parts[5])) return check;

  // The signature is computed over the text as received, not over rebuilt fields. "v2.p.d.1060."
  // with 32 nonce digits and the signature is 109 characters, of which 109 - 64 - 1 = 44 are
  // signed.
  std::string_view signedText = code.substr(0, code.size() - parts[5].size() - 1);
  if (!signing::SameText(signing::HmacSha256Hex(key, signedText), parts[5])) {
    check.status = ServerAuthCodeStatus::Forged;
    return check;
  }
  // A code is still valid in its expiry second and fails from the next one on.
  if (nowSeconds > *expiresAt) {
    check.status = ServerAuthCodeStatus::Expired;
    return check;
  }
  check.status = ServerAuthCodeStatus::Valid;
  // The claims are filled only here, so a refused code never hands out its player or device. They
  // are copied into strings because the parts are tied to the caller's text.
  check.claims = {std::string(parts[1]), std::string(parts[2]), *expiresAt, std::string(parts[4])};
  return check;
}

}  // namespace signin
