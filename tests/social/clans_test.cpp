// The clan screens against the web backend stand-in: creation, loading in three requests,
// members given roles and kicked, invitations, leaving; Mira is the other member.

#include <gtest/gtest.h>

#include "core/DeveloperComponents.h"
#include "economy/money/Vip.h"
#include "engine/ui/InputField.h"
#include "social/clan/ClanCreate.h"
#include "social/clan/ClanInvitations.h"
#include "social/clan/ClanMainMenu.h"
#include "social/clan/ClanManager.h"
#include "social/clan/ClanMembers.h"
#include "social/clan/ClanMenu.h"
#include "tests/social/SocialFixture.h"

namespace {

// The screens are components of one ClanMenu object, so each test reaches them through Part and
// compares three views of the same state: what the screen shows, the client's SocialClan, and the
// backend's store.
class ClansFlow : public SocialFixture {
 protected:
  ClanMenu& Menu() { return *world.FindObjectOfType<ClanMenu>(true); }
  // T must be a component of the menu's own object, because the pointer is dereferenced at once.
  template <class T>
  T& Part() {
    return *Menu().GetComponent<T>();
  }
  SocialClan& Clan() { return Locator().socialManager->userClan; }
  // Opens the clan screens as the developer setting allows, and waits for a screen.
  void OpenClans() {
    world.Service<DeveloperSettings>().enabled = true;
    world.FindObjectOfType<ClanMainMenu>()->OpenClan();
  }
  // Three things have to agree: the menu is visible, lastMenu holds the index, and the animation
  // parameters select that same screen. In these tests 0 is reached without a clan, 1 with a
  // loaded clan, 2 for creation, 5 for a chosen member and 6 for the role.
  bool OnScreen(int index) {
    return Shown(Menu()) && Menu().lastMenu == index &&
           Menu().animationParams.GetSelectedScreen() == Menu().animationParams.GetScreen(index);
  }
  // A failed ASSERT in a helper leaves the helper alone, not the calling test, so the test would
  // run on to its next check.
  void Confirm() {
    ASSERT_TRUE(Wait([&] { return MessageOpen(); }));
    Message()._ui->confirmButton->Press();
  }
  // The names come in the order of the client's loaded list. That order is not assumed anywhere:
  // the test looks up Mira's position whenever it needs it.
  std::vector<std::string> MemberNames() {
    std::vector<std::string> out;
    for (auto& m : Part<ClanInfoManager>().clanMembers) out.push_back(m.userName);
    return out;
  }
};

TEST_F(ClansFlow, CreateInviteRoleKickAndLeave) {
  OpenClans();
  // No clan: screen 0, and the invitation list was asked for.
  ASSERT_TRUE(Wait([&] { return OnScreen(0); }));
  auto& create = Part<ClanCreate>();
  Part<ClanInvitationManager>().CreateClan();
  ASSERT_TRUE(Wait([&] { return OnScreen(2); }));
  // Not VIP: refused before the name is looked at.
  create._ui->nameInput->SetText("Sucessors");
  // The same name is accepted further down once isVip is set, so this refusal cannot be about the
  // name.
  create.TryCreateClan();
  ASSERT_TRUE(Wait([&] { return MessageOpen(); }));
  EXPECT_EQ(MessageText(), ClanCreate::kNotVip);
  Confirm();
  ASSERT_TRUE(Wait([&] { return OnScreen(2); }));
  Locator().vip->isVip = true;
  for (const char* bad : {"A1", "Two words"}) {
    create._ui->nameInput->SetText(bad);
    create.TryCreateClan();
    ASSERT_TRUE(Wait([&] { return MessageOpen(); }));
    EXPECT_EQ(MessageText(), ClanCreate::kBadName) << bad;
    Confirm();
    // Back on the creation screen before the next name is tried.
    ASSERT_TRUE(Wait([&] { return OnScreen(2); }));
  }
  // A name holding "sucess" still loads as the clan's data: replies go by their shape.
  create._ui->nameInput->SetText("Sucessors");
  create.TryCreateClan();
  ASSERT_TRUE(Wait([&] { return MessageOpen() && MessageText() == ClanCreate::kCreated; }));
  Confirm();
  ASSERT_TRUE(Wait([&] { return OnScreen(1); }));
  EXPECT_EQ(Clan().clanName, "Sucessors");
  EXPECT_FALSE(Clan().clanId.empty());
  EXPECT_EQ(MemberNames(), std::vector<std::string>{"Kael"});

  // Kael invites Mira, who accepts through the backend as herself.
  Part<ClanInvite>().InvitePlayer("Mira");
  ASSERT_TRUE(Wait([&] { return MessageOpen(); }));
  EXPECT_EQ(MessageText(), "Invitation sent.");
  Confirm();
  // Mira has no client in this test, so her acceptance is written straight into the store. Inside
  // the lambda a failed ASSERT returns from the lambda alone.
  backend_.server().WithSocial([](backend::SocialStore& s) {
    auto invites = s.ClanInvites("p-mira");
    ASSERT_EQ(invites.size(), 1u);
    ASSERT_TRUE(s.AcceptClanInvite(invites[0].inviteId, 0));
  });
  // Kael's client still lists one member, since the acceptance changed the backend alone; the
  // second name appears after this download.
  Part<ClanManager>().DownloadClanInfo();
  ASSERT_TRUE(Wait([&] { return MemberNames().size() == 2; }));

  // The leader makes Mira an officer, then kicks her.
  auto& members = Part<ClanMemberManager>();
  // Configure takes a position in the list. With two members, Mira is at 1 whenever she is not at
  // 0.
  const int mira = MemberNames()[0] == "Mira" ? 0 : 1;
  members.Configure(mira);
  ASSERT_TRUE(Wait([&] { return OnScreen(5); }));
  members.Promote();
  auto& role = Part<ClanRoleManager>();
  ASSERT_TRUE(Wait([&] { return OnScreen(6); }));
  EXPECT_EQ(role._ui->clanRoleText->text(), "Member");
  // Two steps forward from "Member" reach "Officer", which the reloaded list reports below as
  // userOffice 2.
  role.ChangeRole(true);
  role.ChangeRole(true);
  EXPECT_EQ(role._ui->clanRoleText->text(), "Officer");
  role.ChangeOffice();
  ASSERT_TRUE(Wait([&] { return MessageOpen(); }));
  EXPECT_EQ(MessageText(), "The member's role was changed.");
  Confirm();
  // The lookup is tested before it is read, so a list that lacks Mira at that moment prolongs the
  // wait instead of dereferencing null.
  ASSERT_TRUE(Wait([&] {
    return OnScreen(1) && Part<ClanInfoManager>().GetPlayerInfo("p-mira") &&
           Part<ClanInfoManager>().GetPlayerInfo("p-mira")->userOffice == 2;
  }));
  // The list was loaded again after the role change, so her position is looked up afresh before
  // KickPlayer acts on the configured member.
  members.Configure(MemberNames()[0] == "Mira" ? 0 : 1);
  members.KickPlayer();
  ASSERT_TRUE(Wait([&] { return MessageOpen(); }));
  EXPECT_EQ(MessageText(), "The member was removed from the clan.");
  Confirm();
  ASSERT_TRUE(Wait([&] { return OnScreen(1) && MemberNames().size() == 1; }));

  // The leader leaving deletes the clan; the colour stays, the id and name go.
  auto& leave = Part<LeaveClanManager>();
  leave.StartLeaveRoom();
  ASSERT_TRUE(Wait([&] { return MessageOpen() && MessageText() == LeaveClanManager::kQuestion; }));
  // Declining the question returns to the clan's screen, and the clan is still there to be left a
  // second time.
  leave.Back();
  ASSERT_TRUE(Wait([&] { return OnScreen(1); }));
  const int colour = Clan().clanColor;
  leave.StartLeaveRoom();
  ASSERT_TRUE(Wait([&] { return MessageOpen(); }));
  Message()._ui->confirmButton->Press();
  ASSERT_TRUE(Wait([&] { return OnScreen(0); }));
  EXPECT_TRUE(Clan().clanId.empty());
  EXPECT_TRUE(Clan().clanName.empty());
  EXPECT_EQ(Clan().clanColor, colour);
  // The cleared fields above belong to the client; this asks the store whether Kael's membership
  // ended there too.
  backend_.server().WithSocial(
      [](backend::SocialStore& s) { EXPECT_FALSE(s.Membership("p-kael", nullptr)); });
}

TEST_F(ClansFlow, MembersPageInStepsOfTheBoxesAndInvitationsShowByShape) {
  auto& manager = Part<ClanManager>();
  auto& info = Part<ClanInfoManager>();
  const int boxes = manager._ui->GetMemberOffset();
  // With no boxes an offset could never advance, and the counts below would lose their meaning.
  ASSERT_GT(boxes, 0);
  // Were there 6 boxes, a count of 6 gives offsets 0,0,0,0, a count of 7 gives 6,0,6,0, and a
  // count of 13 gives 6,12,0,6. The exact fit of 6 matters most: stepping to 6 would open an empty
  // page.
  for (int count : {boxes, boxes + 1, 2 * boxes + 1}) {
    info.clanMembers.assign(size_t(count), ClanPlayerInfo{});
    manager.offset = 0;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
      manager.ChangeOffSet();
      seen.push_back(manager.offset);
    }
    std::vector<int> expected;
    int offset = 0;
    for (int i = 0; i < 4; ++i) {
      offset = offset + boxes < count ? offset + boxes : 0;
      expected.push_back(offset);
    }
    EXPECT_EQ(seen, expected) << count;
  }
  // An object carrying a status message reads as an empty list, while an array is read entry by
  // entry, even though its clan name also contains "sucess".
  const struct {
    const char* reply;
    int invitations;
  } replies[] = {
      {R"({"id":2,"code":0,"type":2,"message":"sucess"})", 0},
      {R"([{"inviteId":4,"senderName":"Torv","senderId":"t","clanId":3,"clanName":"Nosucess",)"
       R"("clanScore":9,"clanBadge":1,"clanColor":0}])",
       1},
  };
  for (const auto& r : replies) {
    auto list = ClanInvitationManager::ReadList(r.reply);
    ASSERT_TRUE(list) << r.reply;
    EXPECT_EQ(int(list->size()), r.invitations) << r.reply;
  }
  // Text that does not parse gives no list at all, which differs from the empty list of the first
  // reply.
  EXPECT_FALSE(ClanInvitationManager::ReadList("not json"));
}

}  // namespace
