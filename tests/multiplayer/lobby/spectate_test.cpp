// Watching a room: the camera's walk through the fighters, and a whole spectator's road from
// the room browser's watch list into a room where two players fight, from fighter to fighter,
// and back to the menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/Adverts.h"
#include "engine/ui/Text.h"
#include "fighter/PlayerComponent.h"
#include "fighter/look/PlayerCamera.h"
#include "multiplayer/arena/PlayerInspector.h"
#include "multiplayer/arena/SpectatorIngameMenu.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/hud/HUD.h"
#include "multiplayer/lobby/SpectatorMenu.h"
#include "tests/fighter/FighterFixture.h"
#include "tests/multiplayer/RoadClient.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"
#include "ui/MessageMenu.h"

namespace {

using fightertest::Arena;

// A headless arena with fighter copies "A", "B", ... registered in that order.
class SpectatorCamera : public ::testing::Test {
 protected:
  void SetUp() override { a.statics->networkClient->asSpectator = true; }
  engine::GameObject* Add(const std::string& name) { return a.Remote(Arena::Spawn(name)); }
  InspectorManager& Manager() { return *a.arena->_inspectorManager; }
  std::string Followed() {
    PlayerCamera* camera = a.arena->playerCamera.Get();
    engine::GameObject* target = camera->enabled() ? camera->target.Get() : nullptr;
    return target ? target->name : "";
  }
  PlayerInspector* Entry(engine::GameObject* fighter) {
    return fighter->GetComponent<PlayerComponent>()->Inspector();
  }
  Arena a;
};

TEST_F(SpectatorCamera, TheViewStepsBackwardsAndWraps) {
  // The first fighter of a spectator takes the camera; the others do not move it.
  engine::GameObject* first = Add("A");
  Add("B");
  Add("C");
  EXPECT_EQ(Followed(), "A");
  EXPECT_EQ(Manager().index, 0);
  std::string walk;
  for (int i = 0; i < 4; ++i) {
    Manager().ChangeView();
    walk += Followed();
  }
  EXPECT_EQ(walk, "CBAC");
  EXPECT_EQ(a.arena->playerCamera->transform()->position().z, -10);

  // The followed fighter leaving moves the view to the one before it; the first one leaving
  // while the last is followed keeps the view on the last.
  Manager().ChangeView();  // B
  a.world.Destroy(first);
  a.Frames(1);
  EXPECT_EQ(Followed(), "B");
  EXPECT_EQ(Manager().index, 0);
  EXPECT_EQ(Manager().data.size(), 2u);
}

TEST_F(SpectatorCamera, APositionStaysOnItsFighterWhenOthersLeave) {
  engine::GameObject* first = Add("A");
  engine::GameObject* second = Add("B");
  Add("C");
  Manager().ChangeView();  // C, the last
  EXPECT_EQ(Followed(), "C");
  // Two fighters before it go: the position follows it down instead of pointing past the end.
  a.world.Destroy(first);
  a.world.Destroy(second);
  a.Frames(1);
  EXPECT_EQ(Manager().index, 0);
  EXPECT_EQ(Followed(), "C");
  Manager().ChangeView();
  EXPECT_EQ(Followed(), "C");  // one fighter: the view stays

  // The last one leaving stops the camera.
  a.world.Destroy(Manager().data[0]->gameObject());
  a.Frames(1);
  EXPECT_TRUE(Manager().data.empty());
  EXPECT_FALSE(a.arena->playerCamera->enabled());
  Manager().ChangeView();
  EXPECT_EQ(Followed(), "");
}

TEST_F(SpectatorCamera, APlayersFightersDoNotMoveTheCamera) {
  a.statics->networkClient->asSpectator = false;
  engine::GameObject* fighter = Add("A");
  EXPECT_EQ(Manager().data.size(), 1u);
  EXPECT_FALSE(Manager().currentView);
  EXPECT_FALSE(a.arena->playerCamera->enabled());
  EXPECT_EQ(Entry(fighter), Manager().data[0].Get());
}

}  // namespace

namespace roadtest {
namespace {

class SpectateRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    setenv(kGameServerSetting, ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    kael = std::make_unique<RoadClient>("Kael");
    mira = std::make_unique<RoadClient>("Mira");
    torv = std::make_unique<RoadClient>("Torv");
  }
  void TearDown() override {
    torv.reset();
    mira.reset();
    kael.reset();
    unsetenv(kGameServerSetting);
  }
  bool Pump(const std::function<bool()>& done) {
    return PumpUntil(server, {kael.get(), mira.get(), torv.get()}, done);
  }
  MessageMenu* Message(RoadClient& c) {
    if (GameComponents* menu = GameComponents::instance.Get())
      return menu->_spectatorMenu->_messageMenu.Get();
    ArenaComponents* arena = c.Arena();
    return arena ? arena->_spectatorMenu->_messageMenu.Get() : nullptr;
  }
  // The spectator's dialog is open with this text; with its confirm button usable or not.
  bool Shows(RoadClient& c, const std::string& text, bool usable) {
    return c.Do([&] {
      MessageMenu* m = Message(c);
      return m && m->animationParams.canvasObject()->activeInHierarchy() &&
             m->_ui->messageText->text() == text &&
             (m->_ui->confirmButton->interactable() &&
              m->_ui->confirmButton->gameObject()->activeSelf()) == usable;
    });
  }
  std::string Followed(RoadClient& c) {
    return c.Do([&] {
      engine::GameObject* target = c.Arena()->playerCamera->target.Get();
      return target && c.Arena()->playerCamera->enabled() ? target->name : std::string();
    });
  }
  bool Banner(RoadClient& c) {
    return c.world().Service<engine::Adverts>().bannerShown(engine::BannerPosition::Top);
  }
  std::string Spectators(RoadClient& c) {
    return c.Do([&] { return c.Arena()->hud->spectatorCountTxt->text(); });
  }

  gameserver::GameServer server;
  gameserver::Rooms rooms{server};
  std::unique_ptr<RoadClient> kael, mira, torv;
};

TEST_F(SpectateRoad, ASpectatorFollowsBothFightersAndLeaves) {
  for (RoadClient* c : {kael.get(), mira.get()})
    EnterRoom(server, {kael.get(), mira.get(), torv.get()}, *c, "Kael's Plains");
  ASSERT_TRUE(Pump([&] { return kael->Copies().size() == 1 && mira->Copies().size() == 1; }));

  // Torv picks the room from the watch list: the waiting message, then the arena's greeting.
  ASSERT_TRUE(torv->Press("Connect"));
  ASSERT_TRUE(Pump([&] { return torv->Client().isConnected && torv->Press("Rooms"); }));
  ASSERT_TRUE(Pump([&] { return torv->Press("Watch"); }));
  PressRoom(server, {kael.get(), mira.get(), torv.get()}, *torv, "Kael's Plains");
  ASSERT_TRUE(Pump([&] { return Shows(*torv, "Joining the room as a spectator...", false); }));
  const std::string greeting = "You are watching this room. Use Next to follow another fighter.";
  ASSERT_TRUE(Pump([&] {
    return torv->Scene() == "Multiplayer" && Shows(*torv, greeting, true) &&
           torv->Copies().size() == 2 && !Followed(*torv).empty();
  }));
  EXPECT_TRUE(torv->Client().asSpectator);
  EXPECT_FALSE(torv->Client().isPlaying);
  EXPECT_TRUE(Banner(*torv));
  EXPECT_EQ(torv->Local(), nullptr);
  EXPECT_EQ(rooms.PlayersIn(1), 2);
  ASSERT_TRUE(Pump([&] { return Spectators(*kael) == "1" && Spectators(*mira) == "1"; }));

  // "start" moves the view, "next" moves it again: both fighters are followed.
  std::set<std::string> followed;
  const std::string before = Followed(*torv);
  torv->Do([&] { Message(*torv)->_ui->confirmButton->Press(); });
  ASSERT_TRUE(Pump([&] { return Followed(*torv) != before; }));
  followed.insert(Followed(*torv));
  ASSERT_TRUE(torv->Press("NextFighter"));
  followed.insert(Followed(*torv));
  EXPECT_EQ(followed, (std::set<std::string>{"Kael", "Mira"}));

  // Leaving: the leaving message without a button, the end message, then the menu.
  ASSERT_TRUE(torv->Press("LeaveSpectator"));
  ASSERT_TRUE(Pump([&] { return Shows(*torv, "Leaving the room...", false); }));
  ASSERT_TRUE(Pump([&] { return Shows(*torv, "The spectating has ended.", true); }));
  EXPECT_FALSE(torv->Client().asSpectator);
  ASSERT_TRUE(Pump([&] { return Spectators(*kael) == "0"; }));
  torv->Do([&] { Message(*torv)->_ui->confirmButton->Press(); });
  ASSERT_TRUE(Pump([&] { return torv->Scene() == "Game"; }));
  EXPECT_FALSE(Banner(*torv));
  EXPECT_EQ(rooms.RoomOf(torv->Id()), 0);
  EXPECT_EQ(kael->Copies().size(), 1u);
}

TEST_F(SpectateRoad, AJoinLeftUnansweredShowsTheRefusalAndALateAnswerIsLeft) {
  ASSERT_TRUE(torv->Press("Connect"));
  ASSERT_TRUE(Pump([&] { return torv->Client().isConnected && torv->Press("Rooms"); }));
  ASSERT_TRUE(Pump([&] { return torv->Press("Watch"); }));
  PressRoom(server, {kael.get(), mira.get(), torv.get()}, *torv, "Kael's Plains");
  auto waiting = [&] {
    return torv->Do([] { return GameComponents::instance->_spectatorMenu->Waiting(); });
  };
  ASSERT_TRUE(Pump(waiting));

  // The server is not heard while the wait runs out.
  for (float t = 0; t < SpectatorMenu::kJoinTimeout + 0.5f; t += nettest::kFrame)
    torv->Step(nettest::kFrame);
  EXPECT_FALSE(waiting());
  const std::string refusal = "This room cannot be watched now.";
  EXPECT_TRUE(Shows(*torv, refusal, true));

  // Its answer then comes: the room is left at once, the menu stays.
  nettest::LogCapture log;
  ASSERT_TRUE(Pump([&] {
    return log.Contains("after the wait ended") && log.Contains("left") &&
           rooms.SpectatorsIn(1) == 0;
  }));
  EXPECT_EQ(torv->Scene(), "Game");
  EXPECT_FALSE(torv->Client().asSpectator);
  EXPECT_TRUE(Shows(*torv, refusal, true));
  torv->Do([&] { Message(*torv)->_ui->confirmButton->Press(); });
  ASSERT_TRUE(Pump([&] {
    return torv->Do(
        [&] { return !Message(*torv)->animationParams.canvasObject()->activeInHierarchy(); });
  }));
}

}  // namespace
}  // namespace roadtest
