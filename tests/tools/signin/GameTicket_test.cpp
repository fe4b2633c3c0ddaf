/*
 * Mints signed tickets that name a player and checks which status each altered, expired or
 * misshapen one gets. The time is passed in as a fixed number, so expiry is tested to the second
 * without waiting. One good ticket is the source of most bad ones, each differing from it in a
 * single respect.
 */
#include "tools/signin/GameTicket.h"

#include <gtest/gtest.h>

namespace signin {
namespace {

constexpr std::string_view kKey = "key-the-stand-ins-share";
constexpr int64_t kNow = 1'800'000'000;

TEST(GameTicket, NamesItsPlayerUntilItExpiresAndIsRefusedOtherwise) {
  const std::string ticket = GameTicket::Mint(kKey, "local_mira", kNow, 60);
  // The last second still counts: kNow + 60 is valid, and the table below has kNow + 61 as
  // expired.
  auto check = GameTicket::Verify(kKey, ticket, kNow + 60);
  ASSERT_EQ(check.status, GameTicketStatus::Valid);
  EXPECT_EQ(check.playerId, "local_mira");
  EXPECT_EQ(check.expiresAt, kNow + 60);
  EXPECT_NE(GameTicket::Verify(kKey, GameTicket::Mint(kKey, "local_mira", kNow), kNow).nonce,
            check.nonce);

  std::string otherPlayer = ticket;
  // The swapped name is also ten characters and the new expiry also ten digits, so the ticket
  // keeps its form and is refused as forged, not as malformed.
  otherPlayer.replace(otherPlayer.find("local_mira"), 10, "local_kael");
  std::string laterExpiry = ticket;
  laterExpiry.replace(laterExpiry.find(std::to_string(kNow + 60)), 10, std::to_string(kNow + 999));
  const struct {
    const char* what;
    std::string ticket;
    std::string_view key;
    int64_t now;
    GameTicketStatus expected;
  } cases[] = {
      {"another key", ticket, "a-key-of-somebody-else", kNow, GameTicketStatus::Forged},
      {"another player", otherPlayer, kKey, kNow, GameTicketStatus::Forged},
      {"a later expiry", laterExpiry, kKey, kNow, GameTicketStatus::Forged},
      {"expired", ticket, kKey, kNow + 61, GameTicketStatus::Expired},
      {"no key", ticket, "short", kNow, GameTicketStatus::NoKey},
      {"empty", "", kKey, kNow, GameTicketStatus::Malformed},
      {"a bare user id", "local_mira", kKey, kNow, GameTicketStatus::Malformed},
      {"a part missing", ticket.substr(0, ticket.rfind('.')), kKey, kNow,
       GameTicketStatus::Malformed},
      {"too long", ticket + std::string(GameTicket::kMaxLength, '0'), kKey, kNow,
       GameTicketStatus::Malformed},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameTicket::Verify(c.key, c.ticket, c.now).status, c.expected) << c.what;
  // Mint reports a bad id or a too short key by returning an empty string.
  EXPECT_TRUE(GameTicket::Mint(kKey, "not an id", kNow).empty());
  EXPECT_TRUE(GameTicket::Mint("short", "local_mira", kNow).empty());
}

}  // namespace
}  // namespace signin
