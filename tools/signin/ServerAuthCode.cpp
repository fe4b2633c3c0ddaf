#include "tools/signin/ServerAuthCode.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <cstdlib>
#include <vector>

namespace signin {

// A code reads "v2.<player>.<device>.<expiry>.<nonce>.<signature>"; the signature
// (hexadecimal HMAC-SHA256) covers everything before its separator.
namespace {

constexpr std::string_view kVersion = "v2";
constexpr size_t kNonceBytes = 16;
constexpr size_t kMacBytes = 32;

std::string Hex(const unsigned char* data, size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out.push_back(kHex[data[i] >> 4]);
    out.push_back(kHex[data[i] & 15]);
  }
  return out;
}

bool IsLowerHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string Sign(std::string_view key, std::string_view text) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &size))
    return {};
  return Hex(mac, size);
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? s.npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

std::string ServerAuthCode::KeyFromEnvironment() {
  const char* value = std::getenv(kKeySetting);
  return value ? std::string(value) : std::string();
}

std::string ServerAuthCode::NewKey() {
  return RandomHex(32);
}

std::string ServerAuthCode::RandomHex(size_t bytes) {
  std::vector<unsigned char> random(bytes);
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
  std::string mac = Sign(key, text);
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
  check.status = ServerAuthCodeStatus::Malformed;
  if (code.size() > kMaxCodeLength) return check;
  auto parts = Split(code, '.');
  if (parts.size() != 6 || parts[0] != kVersion || !IsValidId(parts[1]) || !IsValidId(parts[2]))
    return check;
  int64_t expiresAt = 0;
  auto [end, ec] = std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), expiresAt);
  if (ec != std::errc() || end != parts[3].data() + parts[3].size() || parts[3].empty())
    return check;
  if (parts[4].size() != kNonceBytes * 2 || !IsLowerHex(parts[4])) return check;
  if (parts[5].size() != kMacBytes * 2 || !IsLowerHex(parts[5])) return check;

  std::string_view signedText = code.substr(0, code.size() - parts[5].size() - 1);
  std::string expected = Sign(key, signedText);
  if (expected.size() != parts[5].size() ||
      CRYPTO_memcmp(expected.data(), parts[5].data(), expected.size()) != 0) {
    check.status = ServerAuthCodeStatus::Forged;
    return check;
  }
  if (nowSeconds > expiresAt) {
    check.status = ServerAuthCodeStatus::Expired;
    return check;
  }
  check.status = ServerAuthCodeStatus::Valid;
  check.claims = {std::string(parts[1]), std::string(parts[2]), expiresAt, std::string(parts[4])};
  return check;
}

}  // namespace signin
