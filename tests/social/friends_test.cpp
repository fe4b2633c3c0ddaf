// Friends, chats and following as the player meets them in the main menu, against both
// stand-ins; Mira is the other player.

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "multiplayer/lobby/RoomProps.h"
#include "social/chat/ChatManager.h"
#include "social/chat/GlobalChat.h"
#include "social/friends/FriendListSelection.h"
#include "social/friends/FriendRequests.h"
#include "tests/social/SocialFixture.h"

namespace {

class FriendsFlow : public SocialFixture {
 protected:
  // Steps through the entry's choices until the wanted id is current, then selects it. The id must
  // be among selectionObject, otherwise the loop has no end. In these tests "3" leads to the
  // received invitations and "1" to the friend list.
  void OpenEntry(const std::string& id) {
    FriendListSelection& entry =
        *Friends()._friendList->gameObject()->GetComponent<FriendListSelection>();
    entry.OpenSelection();
    Frames(2);
    while (entry.selectionObject[size_t(entry.index)].id != id) entry.ChangeEvent(true);
    entry.SelectEvent();
  }
  GlobalChat& Chat() { return *GameComponents::instance->_chat.Get(); }
};

TEST_F(FriendsFlow, AcceptedInvitationShowsTheFriendOnlineAndOpensAPrivateChat) {
  // The sender comes first: Mira invites Kael, so her name is what his list of invitations shows.
  backend_.server().WithSocial(
      [](backend::SocialStore& s) { s.AddFriendInvite("p-mira", "p-kael", 1); });
  ConnectToServer();
  ConnectPeer();

  OpenEntry("3");
  ASSERT_TRUE(Wait([&] { return Shown(Options()) && Rows() == std::vector<std::string>{"Mira"}; }));
  Row("Mira")->OnClick();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Accept", "Decline"}));
  Row("Accept")->OnClick();
  ASSERT_TRUE(Wait([&] { return MessageOpen() && MessageText() == "You are friends now."; }));
  // Its confirm loads the same list again: now empty.
  Message()._ui->confirmButton->Press();
  ASSERT_TRUE(Wait([&] { return Shown(Options()) && Rows().empty(); }));

  OpenEntry("1");
  ASSERT_TRUE(Wait([&] { return Shown(Options()) && !Rows().empty(); }));
  ASSERT_EQ(Rows(), std::vector<std::string>{"Mira"});
  // An online friend's name is green. The red bound is what tells it from the white of an offline
  // friend, whose green is just as high.
  EXPECT_GT(Row("Mira")->tittleText->color.g, 0.8f);
  EXPECT_LT(Row("Mira")->tittleText->color.r, 0.5f);
  Row("Mira")->OnClick();
  Row("Chat")->OnClick();
  // A private conversation is keyed by the other player's user id, not by the name on the row.
  ASSERT_TRUE(Wait([&] { return Chat().Selected() && Chat().Selected()->chatId == "p-mira"; }));

  // A line to Mira reaches her alone; hers comes back escaped into the conversation.
  Chat().input->SetText("hello");
  Chat().SetMessage();
  peerMenu_->RPC("PrivateChat", std::string("<b>hi</b>"), std::string("p-kael"));
  // The two lines travel in opposite directions and may arrive in either order, so the wait needs
  // both.
  ASSERT_TRUE(Wait([&] { return !peerGot_.empty() && !Chat().Selected()->messageList.empty(); }));
  EXPECT_EQ(peerGot_[0], "PrivateMessage:hello");
  EXPECT_EQ(Chat().Selected()->messageList[0], GlobalChat::Line("Mira", "<b>hi</b>"));
  // The comparison above uses Line itself and would still hold if Line stopped escaping; this
  // check would not.
  EXPECT_EQ(Chat().Selected()->messageList[0].find("<b>"), std::string::npos);
}

TEST_F(FriendsFlow, WithoutAnOnlineAnswerEveryFriendIsShownOffline) {
  // The friendship is made in the store, so no invitation screen has to be played through first.
  backend_.server().WithSocial([](backend::SocialStore& s) {
    s.AddFriendInvite("p-mira", "p-kael", 1);
    s.AcceptFriendInvite("p-mira", "p-kael", 2);
  });
  // Not connected: nothing is asked of the game server.
  OpenEntry("1");
  ASSERT_TRUE(Wait([&] { return Shown(Options()) && !Rows().empty(); }));
  EXPECT_EQ(Row("Mira")->tittleText->color, engine::Color::White());
  // Connected, but the server never answers: the wait ends in the offline list.
  Options().Close(nullptr);
  ConnectToServer();
  // The fixture's social_ is released first, then the test registers its own GetOnlineFriends
  // handler, which notes the call and sends nothing back.
  social_.reset();
  bool asked = false;
  server_->OnCall(gameserver::kMenuServerView, "GetOnlineFriends", {engine::NetType::String},
                  [&asked](int, const engine::NetValues&) { asked = true; });
  OpenEntry("1");
  // The wait starts once the friend list is back and the server asked.
  ASSERT_TRUE(Wait([&] { return MessageOpen() && asked; }));
  // One second past the limit: the waiting message has closed by itself and the friends are listed
  // without any answer.
  Seconds(FriendListManager::kOnlineTimeout + 1);
  EXPECT_FALSE(MessageOpen());
  EXPECT_TRUE(Shown(Options()));
  EXPECT_EQ(Rows(), std::vector<std::string>{"Mira"});
}

TEST_F(FriendsFlow, FollowingAFriendLeadsToTheRoomJoinOrSaysWhyNot) {
  backend_.server().WithSocial([](backend::SocialStore& s) {
    s.AddFriendInvite("p-mira", "p-kael", 1);
    s.AcceptFriendInvite("p-mira", "p-kael", 2);
  });
  ConnectToServer();
  ConnectPeer();
  // Goes through the friend list anew each time, so the second call does not depend on rows left
  // from the first. A failed ASSERT in here ends the lambda, not the test.
  auto follow = [&] {
    OpenEntry("1");
    ASSERT_TRUE(Wait([&] { return Shown(Options()) && Row("Mira"); }));
    Row("Mira")->OnClick();
    Row("Follow")->OnClick();
  };
  follow();
  // Mira is connected but has not entered a room yet, so the first attempt ends in the
  // explanation.
  ASSERT_TRUE(Wait(
      [&] { return MessageOpen() && MessageText() == "Your friend is not playing in a room."; }));
  Message()._ui->confirmButton->Press();
  Frames(3);
  peerMenu_->RPC("ConnectRoom", int32_t(1));
  // A call reaching the peer shows that the server has dealt with ConnectRoom; following earlier
  // could still find her without a room.
  ASSERT_TRUE(Wait([&] { return !peerGot_.empty(); }));
  follow();
  // The room browser's own join question for the friend's room.
  ASSERT_TRUE(Wait([&] { return MessageOpen() && Message()._ui->confirmText->text() == "Join"; }));
}

// The first reply marks Mira and leaves Torv, who is not in it, offline. In the second the name
// matches but "P-TORV" differs from "p-torv" in case, so nobody is marked. Text that is no list
// leaves both offline.
TEST(FriendListMarks, OnlineIdsMatchExactly) {
  std::vector<DatabaseUser> friends{{"Mira", "p-mira"}, {"Torv", "p-torv"}};
  const struct {
    const char* online;
    std::vector<UserStatus> statuses;
  } cases[] = {
      {R"([{"userName":"Mira","userId":"p-mira","userStatus":2}])",
       {UserStatus::Online, UserStatus::Offline}},
      {R"([{"userName":"Torv","userId":"P-TORV","userStatus":0}])",
       {UserStatus::Offline, UserStatus::Offline}},
      {"not a list", {UserStatus::Offline, UserStatus::Offline}},
  };
  for (const auto& c : cases) {
    // The result keeps one entry for each friend in the given order, which is why it can be
    // compared by position.
    auto shown = FriendListManager::MarkOnline(friends, c.online);
    ASSERT_EQ(shown.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(shown[i].userStatus, c.statuses[i]) << c.online;
  }
}

}  // namespace
