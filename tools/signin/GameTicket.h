#pragma once
// Tickets onto the game server. The web backend mints one for the player whose bearer token
// asks for it; the game server checks it when a connection logs in and takes the player's id
// from it, whatever the connection's login values claim. A ticket names the player, its expiry
// and a random nonce (so that the server can take each ticket once), signed with HMAC-SHA256
// under a key that only the two stand-ins hold; the client only ever carries tickets.

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/signin/ServerAuthCode.h"

namespace signin {

// As for the sign-in codes: valid, no key, malformed (no ticket at all), forged, expired.
using GameTicketStatus = ServerAuthCodeStatus;

struct GameTicketCheck {
  GameTicketStatus status = GameTicketStatus::Malformed;
  // Set when the ticket is valid.
  std::string playerId;
  int64_t expiresAt = 0;  // seconds since the epoch
  std::string nonce;
};

class GameTicket {
 public:
  static constexpr size_t kMinKeyLength = 16;
  // Long enough to connect right after asking; a connection that fails asks again.
  static constexpr int64_t kLifetimeSeconds = 60;
  static constexpr size_t kMaxLength = 192;

  static bool IsUsableKey(std::string_view key) { return key.size() >= kMinKeyLength; }
  // A fresh ticket for the player (an id as the sign-in gives them), valid for lifetimeSeconds
  // after nowSeconds; empty when the key is unusable, the id invalid or the lifetime not
  // positive.
  static std::string Mint(std::string_view key, std::string_view playerId, int64_t nowSeconds,
                          int64_t lifetimeSeconds = kLifetimeSeconds);
  static GameTicketCheck Verify(std::string_view key, std::string_view ticket, int64_t nowSeconds);
  // Seconds since the epoch, as tickets count them.
  static int64_t Now();
  // The first line of a key file; empty (with the reason in why) when it cannot be read or the
  // key is too short.
  static std::string ReadKeyFile(const std::string& path, std::string* why);
};

}  // namespace signin
