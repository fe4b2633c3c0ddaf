/*
 * Mints codes that bind a player and a device to an expiry, then checks what verification makes of
 * them. The first test follows a good code through to its claims, the second spoils one code in
 * many ways and expects a definite status for each, and the third covers the input for which
 * nothing is minted. Time is a parameter throughout, so no test depends on the clock.
 */
#include "tools/signin/ServerAuthCode.h"

#include <gtest/gtest.h>

namespace signin {
namespace {

constexpr std::string_view kKey = "test-key-for-codes-0123";
constexpr int64_t kNow = 1'800'000'000;

TEST(ServerAuthCode, MintedCodeVerifiesWithItsClaims) {
  std::string code = ServerAuthCode::Mint(kKey, "player_1", "desk-7", kNow, 60);
  ASSERT_FALSE(code.empty());
  // Checked at the very second of expiry, which is still valid; one second later the code counts
  // as expired.
  auto check = ServerAuthCode::Verify(kKey, code, kNow + 60);
  EXPECT_EQ(check.status, ServerAuthCodeStatus::Valid);
  EXPECT_EQ(check.claims.playerId, "player_1");
  EXPECT_EQ(check.claims.deviceId, "desk-7");
  EXPECT_EQ(check.claims.expiresAt, kNow + 60);
  // Every code is new, so a verifier can tell a replay from a second sign-in.
  auto again =
      ServerAuthCode::Verify(kKey, ServerAuthCode::Mint(kKey, "player_1", "desk-7", kNow), kNow);
  EXPECT_NE(again.claims.nonce, check.claims.nonce);
}

TEST(ServerAuthCode, RefusesForgedExpiredAndMalformedCodes) {
  const std::string code = ServerAuthCode::Mint(kKey, "alice", "desk-7", kNow, 60);
  std::string otherPlayer = code;
  // Each replacement has the length of what it replaces, so the code stays well formed and only
  // its signature can give it away.
  otherPlayer.replace(otherPlayer.find("alice"), 5, "bobby");
  std::string otherDevice = code;
  otherDevice.replace(otherDevice.find("desk-7"), 6, "desk-8");
  std::string flippedMac = code;
  // Swaps the last digit for another hex digit, so the result is still readable hex and fails as
  // forged, not as malformed.
  flippedMac.back() = flippedMac.back() == '0' ? '1' : '0';
  std::string laterExpiry = code;
  laterExpiry.replace(laterExpiry.find(std::to_string(kNow + 60)), 10, std::to_string(kNow + 99));

  struct Case {
    const char* what;
    std::string code;
    std::string_view key;
    int64_t now;
    ServerAuthCodeStatus expected;
  } cases[] = {
      {"other key", code, "another-key-0123456789", kNow, ServerAuthCodeStatus::Forged},
      {"player swapped", otherPlayer, kKey, kNow, ServerAuthCodeStatus::Forged},
      {"device swapped", otherDevice, kKey, kNow, ServerAuthCodeStatus::Forged},
      {"signature changed", flippedMac, kKey, kNow, ServerAuthCodeStatus::Forged},
      {"expiry moved", laterExpiry, kKey, kNow, ServerAuthCodeStatus::Forged},
      {"expired", code, kKey, kNow + 61, ServerAuthCodeStatus::Expired},
      {"empty", "", kKey, kNow, ServerAuthCodeStatus::Malformed},
      {"public id", "alice", kKey, kNow, ServerAuthCodeStatus::Malformed},
      {"missing part", code.substr(0, code.rfind('.')), kKey, kNow,
       ServerAuthCodeStatus::Malformed},
      {"extra part", code + ".00", kKey, kNow, ServerAuthCodeStatus::Malformed},
      {"upper-case hex",
       [&] {
         // Only the part after the last dot is raised to upper case. The same hex value in another
         // spelling is refused, so a code has just one accepted form.
         std::string s = code;
         for (auto i = s.rfind('.') + 1; i < s.size(); ++i) s[i] = static_cast<char>(toupper(s[i]));
         return s;
       }(),
       kKey, kNow, ServerAuthCodeStatus::Malformed},
      {"too long", code + std::string(300, 'a'), kKey, kNow, ServerAuthCodeStatus::Malformed},
      {"short key", code, "short", kNow, ServerAuthCodeStatus::NoKey},
  };
  // The label is printed on failure, since every case shares this one check.
  for (const auto& c : cases)
    EXPECT_EQ(ServerAuthCode::Verify(c.key, c.code, c.now).status, c.expected) << c.what;
}

TEST(ServerAuthCode, MintsNothingWithoutAGoodKeyOrIds) {
  EXPECT_EQ(ServerAuthCode::Mint("", "alice", "d", kNow), "");
  // Fifteen characters, which is still too short for a key.
  EXPECT_EQ(ServerAuthCode::Mint("fifteen-chars!!", "alice", "d", kNow), "");
  // The same bad ids are tried as player and as device: empty, with the dot that separates the
  // parts of a code, with a space, with letters outside ASCII, and with a bar.
  for (const char* id : {"", "a.b", "a b", "ção", "x|y"}) {
    EXPECT_EQ(ServerAuthCode::Mint(kKey, id, "d", kNow), "") << id;
    EXPECT_EQ(ServerAuthCode::Mint(kKey, "alice", id, kNow), "") << id;
  }
  // An id of 65 characters is too long, and a lifetime of zero is refused as well.
  EXPECT_EQ(ServerAuthCode::Mint(kKey, std::string(65, 'a'), "d", kNow), "");
  EXPECT_EQ(ServerAuthCode::Mint(kKey, "alice", "d", kNow, 0), "");
  EXPECT_TRUE(ServerAuthCode::IsUsableKey(ServerAuthCode::NewKey()));
  EXPECT_NE(ServerAuthCode::NewKey(), ServerAuthCode::NewKey());
}

}  // namespace
}  // namespace signin
