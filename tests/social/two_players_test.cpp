// Two whole clients in the main menu against both stand-ins, keyed as scripts/run starts them:
// Kael and Mira become friends,
// see each other online and talk privately, share a clan whose leader gives Mira a role and
// then removes her, and Kael follows Mira to her room.

#include "economy/money/Vip.h"
#include "engine/ui/InputField.h"
#include "social/chat/ChatManager.h"
#include "social/chat/GlobalChat.h"
#include "social/clan/ClanCreate.h"
#include "social/clan/ClanInvitations.h"
#include "social/clan/ClanMainMenu.h"
#include "social/clan/ClanManager.h"
#include "social/clan/ClanMembers.h"
#include "social/clan/ClanMenu.h"
#include "social/friends/FriendRequests.h"
#include "tests/social/SignedInPlayers.h"

namespace roadtest {
namespace {

// Kael's and Mira's clients, with tickets onto the game server.
using TwoPlayers = SignedInPlayers;

TEST_F(TwoPlayers, BecomeFriendsTalkShareAClanAndFollow) {
  // Kael invites Mira; she accepts from her received invitations.
  a->Do([&] { Find<FriendInvite>(*a).InvitePlayer("Mira"); });
  ASSERT_TRUE(Says(*a, "Invitation sent."));
  Confirm(*a);
  b->Do([&] { Find<FriendInviteList>(*b).StartDownloadInvitations("to_"); });
  ASSERT_TRUE(Pump([&] { return Rows(*b).size() == 1 && Rows(*b)[0].first == "Kael"; }));
  Click(*b, "Kael");
  Click(*b, "Accept");
  ASSERT_TRUE(Says(*b, "You are friends now."));
  Confirm(*b);
  ASSERT_TRUE(ShowsFriendOnline(*a, "Mira"));
  ASSERT_TRUE(ShowsFriendOnline(*b, "Kael"));

  // A private line reaches Mira only: Kael's own conversation stays empty.
  Click(*a, "Mira");
  Click(*a, "Chat");
  GlobalChat& chatA = *a->Do([&] { return GameComponents::instance->_chat.Get(); });
  GlobalChat& chatB = *b->Do([&] { return GameComponents::instance->_chat.Get(); });
  ASSERT_TRUE(Pump([&] { return chatA.Selected() && chatA.Selected()->chatId == "p-Mira"; }));
  a->Do([&] {
    chatA.input->SetText("see you in the ruins");
    chatA.SetMessage();
  });
  auto lineOfKael = [&]() -> std::string {
    for (const auto& e : chatB.chatList)
      if (e.chatId == "p-Kael" && !e.messageList.empty()) return e.messageList[0];
    return "";
  };
  ASSERT_TRUE(Pump([&] { return !lineOfKael().empty(); }));
  EXPECT_EQ(lineOfKael(), GlobalChat::Line("Kael", "see you in the ruins"));
  EXPECT_TRUE(chatA.Selected()->messageList.empty());

  // Kael (VIP) founds a clan and invites Mira, who joins from her clan screens.
  a->Do([&] {
    StaticComponents::instance->vip->isVip = true;
    Find<ClanMainMenu>(*a).OpenClan();
  });
  ClanMenu& menuA = Find<ClanMenu>(*a);
  ASSERT_TRUE(Pump([&] { return Open(*a, menuA) && menuA.lastMenu == 0; }));
  a->Do([&] {
    auto& create = *menuA.GetComponent<ClanCreate>();
    create._ui->nameInput->SetText("Emberfall");
    create.TryCreateClan();
  });
  ASSERT_TRUE(Says(*a, ClanCreate::kCreated));
  Confirm(*a);
  ASSERT_TRUE(Pump([&] { return Open(*a, menuA) && menuA.lastMenu == 1; }));
  a->Do([&] { menuA.GetComponent<ClanInvite>()->InvitePlayer("Mira"); });
  ASSERT_TRUE(Says(*a, "Invitation sent."));
  Confirm(*a);
  b->Do([&] { Find<ClanMainMenu>(*b).OpenClan(); });
  ClanMenu& menuB = Find<ClanMenu>(*b);
  auto& invitationsB = *menuB.GetComponent<ClanInvitationManager>();
  ASSERT_TRUE(Pump([&] { return invitationsB.inviteList.size() == 1; }));
  EXPECT_EQ(invitationsB.inviteList[0].clanName, "Emberfall");
  EXPECT_EQ(invitationsB.inviteList[0].senderName, "Kael");
  b->Do([&] {
    invitationsB.CheckForInviteInfo(0);
    menuB.GetComponent<ClanInvitationWindowManager>()->AcceptInvite();
  });
  ASSERT_TRUE(Says(*b, "Welcome to your new clan!"));
  Confirm(*b);
  auto& infoB = *menuB.GetComponent<ClanInfoManager>();
  ASSERT_TRUE(Pump([&] { return menuB.lastMenu == 1 && infoB.clanMembers.size() == 2; }));
  EXPECT_EQ(b->Do([] { return StaticComponents::instance->socialManager->userClan.clanName; }),
            "Emberfall");

  // The leader makes Mira an officer and then removes her.
  auto& infoA = *menuA.GetComponent<ClanInfoManager>();
  auto miraBox = [&] { return infoA.clanMembers[0].userId == "p-Mira" ? 0 : 1; };
  a->Do([&] { menuA.GetComponent<ClanManager>()->DownloadClanInfo(); });
  ASSERT_TRUE(Pump([&] { return infoA.clanMembers.size() == 2; }));
  a->Do([&] {
    auto& member = *menuA.GetComponent<ClanMemberManager>();
    member.Configure(miraBox());
    member.Promote();
    auto& role = *menuA.GetComponent<ClanRoleManager>();
    role.ChangeRole(true);
    role.ChangeRole(true);
    role.ChangeOffice();
  });
  ASSERT_TRUE(Says(*a, "The member's role was changed."));
  Confirm(*a);
  ASSERT_TRUE(Pump([&] {
    auto* mira = infoA.GetPlayerInfo("p-Mira");
    return menuA.lastMenu == 1 && mira && mira->userOffice == 2;
  }));
  a->Do([&] {
    auto& member = *menuA.GetComponent<ClanMemberManager>();
    member.Configure(miraBox());
    member.KickPlayer();
  });
  ASSERT_TRUE(Says(*a, "The member was removed from the clan."));
  Confirm(*a);
  ASSERT_TRUE(Pump([&] { return infoA.clanMembers.size() == 1; }));

  // Mira goes into a room; Kael follows her there, through the room browser's join question.
  a->Do([&] { menuA.CloseMenu(); });
  b->Do([&] { MenuServer::instance->ConnectRoom(rooms->GroupIds()[0], nullptr); });
  ASSERT_TRUE(Pump([&] { return b->Scene() == "Multiplayer"; }));
  a->Do([&] { Friends(*a).GetFriendList(); });
  ASSERT_TRUE(Pump([&] { return Rows(*a).size() == 1; }));
  Click(*a, "Mira");
  Click(*a, "Follow");
  ASSERT_TRUE(Pump(
      [&] { return Open(*a, Message(*a)) && Message(*a)._ui->confirmText->text() == "Join"; }));
}

}  // namespace
}  // namespace roadtest
