// Two whole clients in the main menu against both stand-ins: Kael and Mira become friends,
// see each other online and talk privately, share a clan whose leader gives Mira a role and
// then removes her, and Kael follows Mira to her room.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/DeveloperComponents.h"
#include "economy/money/Vip.h"
#include "engine/http/HttpService.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiService.h"
#include "multiplayer/connection/HostSetting.h"
#include "social/chat/ChatManager.h"
#include "social/chat/GlobalChat.h"
#include "social/clan/ClanCreate.h"
#include "social/clan/ClanInvitations.h"
#include "social/clan/ClanMainMenu.h"
#include "social/clan/ClanManager.h"
#include "social/clan/ClanMembers.h"
#include "social/clan/ClanMenu.h"
#include "social/friends/FriendListManager.h"
#include "social/friends/FriendRequests.h"
#include "tests/multiplayer/RoadClient.h"
#include "tests/tools/backend/LocalBackend.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"
#include "tools/gameserver/Social.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"

namespace roadtest {
namespace {

class TwoPlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend.Start());
    backend.server().WithStore([&](backend::BackendStore& store) {
      for (const char* name : {"Kael", "Mira"}) {
        const std::string id = std::string("p-") + name;
        store.CreateUser(id, name);
        tokens.push_back(backend.server().OpenSession(id, "desk", std::time(nullptr)));
      }
    });
    ASSERT_TRUE(server.Start());
    setenv(kGameServerSetting, ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    a = std::make_unique<RoadClient>("Kael");
    b = std::make_unique<RoadClient>("Mira");
    size_t i = 0;
    for (RoadClient* c : {a.get(), b.get()}) {
      const std::string token = tokens[i++];
      c->Do([&] {
        engine::World& w = c->world();
        w.Service<engine::UiService>().instantAnimations = true;
        w.Service<DeveloperSettings>().enabled = true;  // the clan screens
        auto* conx = w.CreateObject("Backend")->AddComponent<DBConx>();
        conx->baseURL = "http://127.0.0.1:" + std::to_string(backend.port()) + "/";
        conx->Initialize("Bearer " + token);
        DBConx::instance = conx;
        StaticComponents::instance->socialManager->userId = "p-" + c->name();
      });
    }
    for (RoadClient* c : {a.get(), b.get()}) {
      ASSERT_TRUE(c->Press("Connect"));
      ASSERT_TRUE(Pump([&] { return c->Client().isConnected && !Open(*c, Message(*c)); }));
    }
  }
  void TearDown() override {
    b.reset();
    a.reset();
    unsetenv(kGameServerSetting);
    backend.Stop();
  }
  bool Pump(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      server.Poll(0);
      for (RoadClient* c : {a.get(), b.get()}) {
        c->Step(nettest::kFrame);
        if (c->world().Service<engine::HttpService>().InFlight() > 0)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    return true;
  }
  template <class T>
  static T& Find(RoadClient& c) {
    return *c.world().FindObjectOfType<T>(true);
  }
  static FriendListManager& Friends(RoadClient& c) {
    return *c.Do([&] { return GameComponents::instance->_friendManager.Get(); });
  }
  static MessageMenu& Message(RoadClient& c) { return *Friends(c)._messageMenu.Get(); }
  static bool Open(RoadClient&, MenuCharacterUpgrade& screen) {
    auto* root = screen.animationParams.canvasObject();
    return root && root->activeInHierarchy();
  }
  bool Says(RoadClient& c, const std::string& text) {
    return Pump([&] { return Open(c, Message(c)) && Message(c)._ui->messageText->text() == text; });
  }
  void Confirm(RoadClient& c) {
    c.Do([&] { Message(c)._ui->confirmButton->Press(); });
  }
  // The option rows shown and their colours.
  static std::vector<std::pair<std::string, engine::Color>> Rows(RoadClient& c) {
    std::vector<std::pair<std::string, engine::Color>> out;
    for (auto& r : Friends(c)._multipleSelection->buttonList)
      if (r && r->Enable()) out.emplace_back(r->tittleText->text(), r->tittleText->color);
    return out;
  }
  static void Click(RoadClient& c, const std::string& row) {
    c.Do([&] {
      for (auto& r : Friends(c)._multipleSelection->buttonList)
        if (r && r->Enable() && r->tittleText->text() == row) return r->OnClick();
      ADD_FAILURE() << "no row " << row;
    });
  }
  bool ShowsFriendOnline(RoadClient& c, const std::string& name) {
    c.Do([&] { Friends(c).GetFriendList(); });
    return Pump([&] {
      auto rows = Rows(c);
      return Open(c, *Friends(c)._multipleSelection.Get()) && rows.size() == 1 &&
             rows[0].first == name && rows[0].second.g > 0.8f && rows[0].second.r < 0.5f;
    });
  }

  LocalBackend backend;
  std::vector<std::string> tokens;
  gameserver::GameServer server{[] {
    gameserver::GameServerOptions o;
    o.maxPlayers = 8;
    return o;
  }()};
  gameserver::Rooms rooms{server};
  gameserver::Social social{server, rooms};
  std::unique_ptr<RoadClient> a, b;
};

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
  b->Do([&] { MenuServer::instance->ConnectRoom(rooms.GroupIds()[0], nullptr); });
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
