// The friend and clan form posts: each acts for the bearer token's player only, checks the
// rights and bounds, and spends invitations by use.

#include "tests/tools/backend/BackendTest.h"
#include "tools/backend/SocialStore.h"

namespace backend {
namespace {

// Three players sign up before each test, and their tokens are kept. A test picks who acts by the
// token it passes and whom the form speaks for by its id field, so the two can be made to
// disagree.
class SocialTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    kael_ = SignUp("p-kael", "Kael");
    mira_ = SignUp("p-mira", "Mira");
    torv_ = SignUp("p-torv", "Torv");
  }
  // The reply of a form post, as JSON (a discarded value when it is none).
  nlohmann::json Form(const std::string& path, std::vector<FormField> fields,
                      const std::string& token) {
    // Every form sent through here gets its gameId. The tests that call Post on a forms/ path
    // themselves have to add it.
    fields.push_back({"gameId", "1"});
    HttpResult r = Post("forms/" + path, std::move(fields), token);
    // Parsing with exceptions off keeps a body that is not JSON from ending the test with a throw;
    // Verdict then turns it into a pair that no test expects.
    return nlohmann::json::parse(r.body, nullptr, false);
  }
  // (type, code) of a reply record.
  static std::pair<int, int> Verdict(const nlohmann::json& reply) {
    // value() throws on anything but an object, so arrays and discarded replies are caught first.
    // In the pairs that follow, type 2 means done and type 1 refused, and the code says which
    // outcome it was.
    if (!reply.is_object()) return {-1, -1};
    return {reply.value("type", 0), reply.value("code", -1)};
  }
  // The list is JSON text inside the record's message string, so it is parsed a second time here:
  // a message of [{"userName":"Kael"}] gives {"Kael"}. The reply has to be an object.
  std::vector<std::string> Names(const nlohmann::json& reply) {
    std::vector<std::string> out;
    auto list = nlohmann::json::parse(reply.value("message", ""), nullptr, false);
    for (const auto& u : list) out.push_back(u.value("userName", ""));
    return out;
  }

  std::string kael_, mira_, torv_;
};

TEST_F(SocialTest, FriendInvitationIsAcceptedOnceByItsAddresseeOnly) {
  // Names are matched whatever their case: "mira" reaches the player who signed up as Mira.
  EXPECT_EQ(Verdict(Form("friendInvite",
                         {{"toName", "mira"}, {"userId", "p-kael"}, {"friendMax", "500"}}, kael_)),
            std::pair(2, 0));
  // "to_" lists what was sent to the player and names the senders; "from_" lists what the player
  // sent and names the addressees.
  EXPECT_EQ(Names(Form("friendInvitations", {{"userId", "p-mira"}, {"listParam", "to_"}}, mira_)),
            std::vector<std::string>{"Kael"});
  EXPECT_EQ(Names(Form("friendInvitations", {{"userId", "p-kael"}, {"listParam", "from_"}}, kael_)),
            std::vector<std::string>{"Mira"});
  // Neither the inviter nor a third player can accept it, nor can anyone act for another id.
  EXPECT_EQ(
      Verdict(Form("friendAccept", {{"inviteId", "p-mira"}, {"userId", "p-kael"}}, kael_)).first,
      1);
  // Torv names a real inviter and his own id, but no invitation from Kael to him exists.
  EXPECT_EQ(
      Verdict(Form("friendAccept", {{"inviteId", "p-kael"}, {"userId", "p-torv"}}, torv_)).first,
      1);
  // The token is Torv's while the form says p-mira. That mismatch is answered by the HTTP status
  // rather than by a reply record, so Post is used directly.
  EXPECT_EQ(Post("forms/friendAccept",
                 {{"inviteId", "p-kael"}, {"userId", "p-mira"}, {"gameId", "1"}}, torv_)
                .status,
            403);
  // For friends, inviteId is the other player's id, not a number of the invitation: Mira accepts
  // Kael's by sending p-kael.
  EXPECT_EQ(Verdict(Form("friendAccept", {{"inviteId", "p-kael"}, {"userId", "p-mira"}}, mira_)),
            std::pair(2, 7));
  // The first acceptance used the invitation up, so the same form now finds none and gets code 9.
  EXPECT_EQ(Verdict(Form("friendAccept", {{"inviteId", "p-kael"}, {"userId", "p-mira"}}, mira_)),
            std::pair(1, 9));
  // One acceptance puts each player on the other's list, and one removal below takes both entries
  // away.
  EXPECT_EQ(Names(Form("friendList", {{"userId", "p-kael"}}, kael_)),
            std::vector<std::string>{"Mira"});
  EXPECT_EQ(Names(Form("friendList", {{"userId", "p-mira"}}, mira_)),
            std::vector<std::string>{"Kael"});
  // Code 3 stands for players who are friends already; an invitation still waiting gives code 4 in
  // the next test.
  EXPECT_EQ(Verdict(Form("friendInvite", {{"toName", "Mira"}, {"userId", "p-kael"}}, kael_)),
            std::pair(1, 3));

  EXPECT_EQ(Verdict(Form("friendRemove", {{"friendId", "p-mira"}, {"userId", "p-kael"}}, kael_)),
            std::pair(2, 10));
  EXPECT_TRUE(Names(Form("friendList", {{"userId", "p-mira"}}, mira_)).empty());
}

TEST_F(SocialTest, FriendInvitationRefusalsAndCancelling) {
  // "KAEL" is Kael himself in other letters, so the check against inviting oneself ignores case
  // too.
  const struct {
    const char* toName;
    int code;
  } refused[] = {{"Nobody", 1}, {"KAEL", 2}};
  for (const auto& r : refused)
    EXPECT_EQ(Verdict(Form("friendInvite", {{"toName", r.toName}, {"userId", "p-kael"}}, kael_)),
              std::pair(1, r.code))
        << r.toName;
  // This is an assertion because the steps after it need a waiting invitation.
  ASSERT_EQ(Verdict(Form("friendInvite", {{"toName", "Torv"}, {"userId", "p-kael"}}, kael_)).first,
            2);
  // A second invitation either way is refused; the sender cancels with the addressee's id.
  EXPECT_EQ(Verdict(Form("friendInvite", {{"toName", "Kael"}, {"userId", "p-torv"}}, torv_)),
            std::pair(1, 4));
  EXPECT_EQ(Verdict(Form("friendDecline", {{"inviteId", "p-torv"}, {"userId", "p-kael"}}, kael_)),
            std::pair(2, 8));
  EXPECT_EQ(Verdict(Form("friendDecline", {{"inviteId", "p-torv"}, {"userId", "p-kael"}}, kael_)),
            std::pair(1, 9));
  EXPECT_TRUE(Names(Form("friendInvitations", {{"userId", "p-torv"}, {"listParam", "to_"}}, torv_))
                  .empty());
  // A request without a token gets 401, whereas a token of another player gets 403.
  EXPECT_EQ(Post("forms/friendList", {{"userId", "p-kael"}, {"gameId", "1"}}).status, 401);
}

// The steps build on one another: Kael founds the clan, Mira joins, is promoted and is kicked, and
// then the clan is deleted. Moving a step changes the roles that later checks count on.
TEST_F(SocialTest, ClanLifeWithRightsCheckedByRole) {
  // The part decides which field goes with it: "id" takes a userId, while "data" and "members"
  // take a clanId.
  auto info = [&](const std::string& part, const std::string& field, const std::string& value,
                  const std::string& token) {
    return Form("clanInfo", {{"part", part}, {field, value}}, token);
  };
  // Code 17 is the answer for a player without a clan. It comes back at the end, once the clan is
  // gone.
  EXPECT_EQ(Verdict(info("id", "userId", "p-kael", kael_)), std::pair(1, 17));
  EXPECT_EQ(
      Verdict(
          Form("clanCreate",
               {{"userId", "p-kael"}, {"clanName", "Ash1"}, {"clanBadge", "1"}, {"clanColor", "0"}},
               kael_))
          .first,
      1);
  ASSERT_EQ(
      Verdict(Form(
          "clanCreate",
          {{"userId", "p-kael"}, {"clanName", "Sucessors"}, {"clanBadge", "1"}, {"clanColor", "1"}},
          kael_)),
      std::pair(2, 20));
  // Torv has no clan, and only the case of the name differs from Kael's, so code 19 shows that
  // clan names are unique whatever their case.
  EXPECT_EQ(
      Verdict(Form(
          "clanCreate",
          {{"userId", "p-torv"}, {"clanName", "sucessors"}, {"clanBadge", "0"}, {"clanColor", "0"}},
          torv_)),
      std::pair(1, 19));
  // The clan's id arrives as text in the message and serves as clanId from here on.
  const std::string clan = info("id", "userId", "p-kael", kael_).value("message", "");
  ASSERT_FALSE(clan.empty());
  auto data = info("data", "clanId", clan, kael_);
  EXPECT_EQ(data.value("clanName", ""), "Sucessors");
  EXPECT_EQ(data.value("clanTotalMembers", 0), 1);
  // Refusals of the reads keep their wire form: a reply record carrying "sucess".
  EXPECT_NE(Post("forms/clanInfo", {{"part", "data"}, {"clanId", "999"}, {"gameId", "1"}}, kael_)
                .body.find("sucess"),
            std::string::npos);

  // Invitations: sent by a member above the plain role, for the sender's own id, used once.
  EXPECT_EQ(
      Post("forms/clanInvite", {{"toName", "Mira"}, {"fromId", "p-torv"}, {"gameId", "1"}}, kael_)
          .body,
      "");
  ASSERT_EQ(Verdict(Form("clanInvite", {{"toName", "Mira"}, {"fromId", "p-kael"}}, kael_)),
            std::pair(2, 0));
  EXPECT_EQ(Verdict(Form("clanInvite", {{"toName", "Mira"}, {"fromId", "p-kael"}}, kael_)),
            std::pair(1, 3));
  // Unlike the friend lists, this reply is itself the array, so Names cannot read it.
  auto list = Form("clanInvitations", {{"userId", "p-mira"}}, mira_);
  ASSERT_TRUE(list.is_array()) << list.dump();
  // Clan invitations do have a number of their own, which is sent back as text.
  const std::string invite = std::to_string(list[0].value("inviteId", 0));
  EXPECT_EQ(list[0].value("clanName", ""), "Sucessors");
  // Torv sends the right number and gets code 10, the same as for a used invitation, so the reply
  // does not tell him that it exists.
  EXPECT_EQ(Verdict(Form("clanInvitation", {{"part", "accept"}, {"inviteId", invite}}, torv_)),
            std::pair(1, 10));
  EXPECT_EQ(Verdict(Form("clanInvitation", {{"part", "accept"}, {"inviteId", invite}}, mira_)),
            std::pair(2, 8));
  EXPECT_EQ(Verdict(Form("clanInvitation", {{"part", "accept"}, {"inviteId", invite}}, mira_)),
            std::pair(1, 10));
  // With no invitation left the reply is a record carrying "sucess", not an empty array.
  EXPECT_NE(Post("forms/clanInvitations", {{"userId", "p-mira"}, {"gameId", "1"}}, mira_)
                .body.find("sucess"),
            std::string::npos);

  // A plain member may neither invite, kick nor promote; the leader may, below its own rank.
  EXPECT_EQ(Verdict(Form("clanInvite", {{"toName", "Torv"}, {"fromId", "p-mira"}}, mira_)),
            std::pair(1, 4));
  EXPECT_EQ(Verdict(Form("clanKick", {{"userId", "p-mira"}, {"targetId", "p-kael"}}, mira_)),
            std::pair(1, 4));
  // Office 3 is the leader's own rank and cannot be given away; office 2, just below it, can.
  EXPECT_EQ(Verdict(Form("clanOffice",
                         {{"userId", "p-kael"}, {"targetId", "p-mira"}, {"office", "3"}}, kael_)),
            std::pair(1, 14));
  EXPECT_EQ(Verdict(Form("clanOffice",
                         {{"userId", "p-kael"}, {"targetId", "p-mira"}, {"office", "2"}}, kael_)),
            std::pair(2, 7));
  EXPECT_EQ(
      info("members", "clanId", clan, mira_).dump().find("\"userOffice\":2") != std::string::npos,
      true);
  // The members and their ids are the clan's own: anyone else reads the clan's data only.
  EXPECT_EQ(Verdict(info("members", "clanId", clan, torv_)), std::pair(1, 5));
  EXPECT_EQ(info("data", "clanId", clan, torv_).value("clanName", ""), "Sucessors");
  // Mira now holds office 2 and is still refused, because the leader's rank is above hers.
  EXPECT_EQ(Verdict(Form("clanKick", {{"userId", "p-mira"}, {"targetId", "p-kael"}}, mira_)),
            std::pair(1, 4));
  EXPECT_EQ(Verdict(Form("clanKick", {{"userId", "p-kael"}, {"targetId", "p-torv"}}, kael_)),
            std::pair(1, 5));
  EXPECT_EQ(Verdict(Form("clanKick", {{"userId", "p-kael"}, {"targetId", "p-mira"}}, kael_)),
            std::pair(2, 6));
  EXPECT_EQ(Verdict(info("id", "userId", "p-mira", mira_)).first, 1);

  // Only the leader deletes the clan; the leader cannot just leave it.
  EXPECT_EQ(Verdict(Form("clanLeave", {{"userId", "p-kael"}}, kael_)), std::pair(1, 4));
  // The field chooses the act: userId asks to leave, clanId to delete. Mira was kicked above, so
  // she is answered as a player without a clan.
  EXPECT_EQ(Verdict(Form("clanLeave", {{"clanId", clan}}, mira_)), std::pair(1, 17));
  EXPECT_EQ(Verdict(Form("clanLeave", {{"clanId", clan}}, kael_)), std::pair(2, 16));
  EXPECT_EQ(Verdict(info("id", "userId", "p-kael", kael_)), std::pair(1, 17));
}

TEST_F(SocialTest, ReportsAreBoundedPerPlayerAndHour) {
  EXPECT_EQ(Post("ugc/report", {{"nickname", "kael"}}, kael_).status, 403);  // oneself
  // Ten reports pass after the refused one, so that one did not count. The eleventh gets 429,
  // while Torv can still report: the count is kept for each reporter.
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(Post("ugc/report", {{"nickname", "Mira"}}, kael_).status, 200);
  EXPECT_EQ(Post("ugc/report", {{"nickname", "Mira"}}, kael_).status, 429);
  EXPECT_EQ(Post("ugc/report", {{"nickname", "Kael"}}, torv_).status, 200);
}

}  // namespace
}  // namespace backend
