// The game server's side of the backend: tickets for the bearer only, and the players'
// records and their changes for the holder of the shared key only.

#include "tests/tools/backend/BackendTest.h"
#include "tools/backend/SocialStore.h"
#include "tools/signin/GameTicket.h"

namespace backend {
namespace {

constexpr const char* kShared = "game-server-shared-key-01";

class GameServerLinkTest : public BackendTest {
 protected:
  void Adjust(BackendSettings& settings) override { settings.gameServerKey = kShared; }
  HttpResult AsServer(const std::string& pathAndQuery, const std::string& key = kShared) {
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(port_) + "/gameserver/" + pathAndQuery;
    r.headers = {{"Authorization", "GameServer " + key}};
    return Send(std::move(r));
  }
  static nlohmann::json Body(const HttpResult& r) {
    return nlohmann::json::parse(r.body, nullptr, false);
  }
};

TEST_F(GameServerLinkTest, TicketsNameTheBearerAndRecordsFollowTheClanAndFriends) {
  const std::string kael = SignUp("p-kael", "Kael");
  SignUp("p-mira", "Mira");
  EXPECT_EQ(Post("gameserver/ticket", {}).status, 401);
  HttpResult ticket = Post("gameserver/ticket", {}, kael);
  ASSERT_EQ(ticket.status, 200);
  auto check = signin::GameTicket::Verify(kShared, Body(ticket).value("ticket", ""), WallNow());
  EXPECT_EQ(check.status, signin::GameTicketStatus::Valid);
  EXPECT_EQ(check.playerId, "p-kael");

  // Only the holder of the key asks who players are.
  EXPECT_EQ(AsServer("players?ids=p-kael", "a-guess-at-the-key-0000").status, 403);
  EXPECT_EQ(Get("gameserver/changes?after=0").status, 403);
  EXPECT_EQ(AsServer("players?ids=p-kael,not%20an%20id").status, 422);

  const int64_t seen = Body(AsServer("changes?after=0")).value("last", int64_t(-1));
  server_->WithSocial([](SocialStore& s) {
    auto clan = s.CreateClan("p-kael", "Emberfall", 1, 2, 3, 0);
    ASSERT_TRUE(clan);
    s.AddMember(*clan, "p-mira", 0);
    s.AddFriendInvite("p-kael", "p-mira", 0);
    s.AcceptFriendInvite("p-kael", "p-mira", 0);
  });
  auto players = Body(AsServer("players?ids=p-mira,p-nobody,p-kael"))["players"];
  ASSERT_EQ(players.size(), 2u) << players.dump();
  EXPECT_EQ(players[0].value("nickname", ""), "Mira");
  EXPECT_EQ(players[0].value("clanName", ""), "Emberfall");
  EXPECT_EQ(players[0]["friends"], nlohmann::json::array({"p-kael"}));
  EXPECT_EQ(players[1].value("clanOffice", 0), 3);

  // Mira is removed: the changes name her, and her record has no clan any more.
  auto changes = Body(AsServer("changes?after=" + std::to_string(seen)));
  const int64_t last = changes.value("last", int64_t(0));
  server_->WithSocial([](SocialStore& s) { s.RemoveMember("p-mira"); });
  changes = Body(AsServer("changes?after=" + std::to_string(last)));
  EXPECT_EQ(changes["players"], nlohmann::json::array({"p-mira"}));
  EXPECT_FALSE(changes.value("reset", true));
  EXPECT_EQ(Body(AsServer("players?ids=p-mira"))["players"][0].value("clanId", "?"), "");
  // A game server that is ahead of the backend (which started again) fetches everyone.
  EXPECT_TRUE(Body(AsServer("changes?after=99999")).value("reset", false));
}

}  // namespace
}  // namespace backend
