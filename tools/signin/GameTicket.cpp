/*
 * Mints and checks the signed tickets that let a player onto the game server, and reads the key
 * both sides share. Mint joins the fields with dots and signs that text; Verify splits the ticket,
 * checks its form, then the signature, then the expiry, and fills in the player, expiry and nonce
 * only if all pass. Nothing is stored between calls, so taking a ticket only once is up to the
 * caller, by its nonce.
 */
#include "tools/signin/GameTicket.h"

#include <chrono>
#include <fstream>

#include "tools/signin/ServerAuthCode.h"
#include "tools/signin/Signing.h"

namespace signin {

// A ticket reads "t1.<player>.<expiry>.<nonce>.<signature>"; the signature (hexadecimal
// HMAC-SHA256) covers everything before its separator.
namespace {

constexpr std::string_view kVersion = "t1";
constexpr size_t kNonceBytes = 12;
constexpr size_t kMacHexLength = 64;

}  // namespace

std::string GameTicket::Mint(std::string_view key, std::string_view playerId, int64_t nowSeconds,
                             int64_t lifetimeSeconds) {
  // A valid id cannot contain a dot, which keeps the split in Verify at exactly five parts.
  if (!IsUsableKey(key) || !ServerAuthCode::IsValidId(playerId) || lifetimeSeconds <= 0) return {};
  std::string nonce = ServerAuthCode::RandomHex(kNonceBytes);
  if (nonce.empty()) return {};
  std::string text = std::string(kVersion) + "." + std::string(playerId) + "." +
                     std::to_string(nowSeconds + lifetimeSeconds) + "." + nonce;
  std::string mac = signing::HmacSha256Hex(key, text);
  if (mac.empty()) return {};
  return text + "." + mac;
}

GameTicketCheck GameTicket::Verify(std::string_view key, std::string_view ticket,
                                   int64_t nowSeconds) {
  GameTicketCheck check;
  if (!IsUsableKey(key)) {
    check.status = GameTicketStatus::NoKey;
    return check;
  }
  // The status starts as Malformed, so the plain returns from here to the signature check report
  // that.
  if (ticket.size() > kMaxLength) return check;
  auto parts = signing::Split(ticket, '.');
  if (parts.size() != 5 || parts[0] != kVersion || !ServerAuthCode::IsValidId(parts[1]))
    return check;
  auto expiresAt = signing::ParseSeconds(parts[2]);
  if (!expiresAt || parts[3].size() != kNonceBytes * 2 || !signing::IsLowerHex(parts[3]) ||
      parts[4].size() != kMacHexLength || !signing::IsLowerHex(parts[4]))
    return check;
  // Cuts off the signature and its dot: "t1.p.1060." with 24 nonce digits and the signature is 99
  // characters, of which 99 - 64 - 1 = 34 are signed.
  std::string_view signedText = ticket.substr(0, ticket.size() - parts[4].size() - 1);
  if (!signing::SameText(signing::HmacSha256Hex(key, signedText), parts[4])) {
    check.status = GameTicketStatus::Forged;
    return check;
  }
  // Tested after the signature, so Expired is reported only for a correctly signed ticket. The
  // expiry second itself still counts: minted at 1000 for 60 seconds, a ticket passes at 1060 and
  // fails at 1061.
  if (nowSeconds > *expiresAt) {
    check.status = GameTicketStatus::Expired;
    return check;
  }
  check.status = GameTicketStatus::Valid;
  check.playerId = std::string(parts[1]);
  check.expiresAt = *expiresAt;
  check.nonce = std::string(parts[3]);
  return check;
}

int64_t GameTicket::Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string GameTicket::ReadKeyFile(const std::string& path, std::string* why) {
  std::ifstream in(path);
  std::string key;
  // An empty file fails here too, as "cannot read". Trailing spaces on the line become part of the
  // key.
  if (!in || !std::getline(in, key)) {
    if (why) *why = "cannot read " + path;
    return {};
  }
  if (!IsUsableKey(key)) {
    if (why) *why = "the key in " + path + " is shorter than " + std::to_string(kMinKeyLength);
    return {};
  }
  return key;
}

}  // namespace signin
