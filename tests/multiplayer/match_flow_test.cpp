// Drops and late answers against the game server stand-in, one row each: the server is
// scripted where a row needs it (a call it leaves unanswered, a connection it closes, an
// answer it sends late by not being polled). Every row ends on a screen with a way back (the
// menu, a dialog with a usable button, the arena's pause) and with the server's rooms and
// matches as they should be.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Configuration.h"
#include "engine/platform/Adverts.h"
#include "engine/render/RichText.h"
#include "engine/ui/Text.h"
#include "fighter/setup/PlayerComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/DefeatController.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/hud/PauseMenu.h"
#include "multiplayer/lobby/CreateRoomManager.h"
#include "multiplayer/single/IngameScreenManager.h"
#include "multiplayer/single/SingleGameSearchMenu.h"
#include "multiplayer/single/SingleGameTypeMenu.h"
#include "tests/multiplayer/RoadClient.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"
#include "tools/gameserver/SingleMatches.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"

namespace roadtest {
namespace {

using gameserver::kMenuServerView;
using gameserver::kNetworkClientView;
using gameserver::kRoomSingleView;
using T = engine::NetType;

constexpr const char* kPlains = "Kael's Plains";
constexpr int kPlainsGroup = 1;
constexpr const char* kCannotStart = "your opponent left";

// Three players and the stand-in with its rooms and single matches.
class Road {
 public:
  Road() {
    EXPECT_TRUE(server.Start());
    setenv(kGameServerSetting, ("127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
    kael = std::make_unique<RoadClient>("Kael");
    mira = std::make_unique<RoadClient>("Mira");
    torv = std::make_unique<RoadClient>("Torv");
  }
  ~Road() {
    torv.reset();
    mira.reset();
    kael.reset();
    unsetenv(kGameServerSetting);
  }

  bool Pump(const std::function<bool()>& done) {
    return PumpUntil(server, {kael.get(), mira.get(), torv.get()}, done);
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += nettest::kFrame) Step(nettest::kFrame);
  }
  // Time passes for the clients while the server is not heard: what they send waits in its
  // queue, and is answered late once the server is polled again.
  void Unheard(float s) {
    for (float t = 0; t < s; t += nettest::kFrame)
      for (RoadClient* c : {kael.get(), mira.get(), torv.get()}) c->Step(nettest::kFrame);
  }
  void Step(float dt) {
    server.Poll(0);
    for (RoadClient* c : {kael.get(), mira.get(), torv.get()}) c->Step(dt);
  }
  void Silence(int view, const char* call, std::vector<T> types) {
    server.OnCall(view, call, std::move(types), [](int, const engine::NetValues&) {});
  }

  static std::vector<MessageMenu*> OpenDialogs(RoadClient& c) {
    std::vector<MessageMenu*> open;
    for (MessageMenu* m : c.world().FindObjectsOfType<MessageMenu>(true)) {
      engine::GameObject* root = m->animationParams.canvasObject();
      if (root && root->activeInHierarchy()) open.push_back(m);
    }
    return open;
  }
  static bool Usable(engine::Button* b) {
    return b && b->isActiveAndEnabled() && b->IsInteractable();
  }
  static bool ButtonUsable(RoadClient& c, const char* name) {
    engine::GameObject* o = c.world().Find(name);
    return o && o->activeInHierarchy() && Usable(o->GetComponent<engine::Button>());
  }
  static std::string DialogText(RoadClient& c) {
    return c.Do([&] {
      std::vector<MessageMenu*> open = OpenDialogs(c);
      return open.empty() ? std::string()
                          : engine::PlainText(open.back()->_ui->messageText->text());
    });
  }
  // The main menu with no dialog over it and its connect control usable.
  static bool AtMenu(RoadClient& c) {
    return c.Do([&] {
      return c.Scene() == "Game" && OpenDialogs(c).empty() && ButtonUsable(c, "Connect");
    });
  }
  // The button that takes the player a step back: a dialog's leave, its back or its only
  // button; in the arena, the pause, the leave controls or the winner's wheel; on the menu,
  // nothing is needed.
  static engine::Button* WayBack(RoadClient& c) {
    return c.Do([&]() -> engine::Button* {
      for (MessageMenu* m : OpenDialogs(c)) {
        engine::Button* confirm = m->_ui->confirmButton.Get();
        engine::Button* back = m->_ui->backButton.Get();
        if (Usable(confirm) && m->_ui->confirmText->text() == "leave") return confirm;
        if (Usable(back)) return back;
        if (Usable(confirm)) return confirm;
      }
      for (const char* name : {"Pause", "LeaveMatch", "LeaveSpectator", "Spin"}) {
        engine::GameObject* o = c.world().Find(name);
        if (o && o->activeInHierarchy() && Usable(o->GetComponent<engine::Button>()))
          return o->GetComponent<engine::Button>();
      }
      return nullptr;
    });
  }
  bool HasWayBack(RoadClient& c) {
    return Pump([&] { return AtMenu(c) || WayBack(c) != nullptr; });
  }
  // Presses the way back until the menu shows, at most a few times.
  bool GoBack(RoadClient& c) {
    for (int i = 0; i < 4; ++i) {
      if (AtMenu(c)) return true;
      engine::Button* b = nullptr;
      if (!Pump([&] { return AtMenu(c) || (b = WayBack(c)) != nullptr; })) return false;
      if (AtMenu(c)) return true;
      c.Do([&] { b->Press(); });
      Pump([&] { return AtMenu(c) || WayBack(c) != b; });
    }
    return AtMenu(c);
  }

  void Connect(RoadClient& c) {
    ASSERT_TRUE(c.Press("Connect"));
    ASSERT_TRUE(Pump([&] { return c.Client().isConnected && AtMenu(c); }));
  }
  // The room list's entry of that room, up to the join's waiting message (the join is sent).
  void PickRoom(RoadClient& c, const std::string& room) {
    ASSERT_TRUE(Pump([&] { return c.Press("Rooms"); }));
    PressRoom(server, {kael.get(), mira.get(), torv.get()}, c, room);
    engine::Button* confirm = nullptr;
    ASSERT_TRUE(Pump([&] {
      return c.Do([&] {
        for (MessageMenu* m : OpenDialogs(c))
          if (Usable(m->_ui->confirmButton.Get())) confirm = m->_ui->confirmButton.Get();
        return confirm != nullptr;
      });
    }));
    c.Do([&] { confirm->Press(); });
  }
  // Into the room as a fighter, from the menu (connected or not).
  void Play(RoadClient& c, const std::string& room) {
    if (!c.Client().isConnected) Connect(c);
    PickRoom(c, room);
    ASSERT_TRUE(Pump([&] { return c.Scene() == "Multiplayer" && c.Press("Respawn"); }));
    ASSERT_TRUE(Pump([&] { return c.Local() != nullptr; }));
  }
  void Watch(RoadClient& c, const std::string& room) {
    ASSERT_TRUE(Pump([&] { return c.Press("Rooms"); }));
    ASSERT_TRUE(Pump([&] { return c.Press("Watch"); }));
    PressRoom(server, {kael.get(), mira.get(), torv.get()}, c, room);
    ASSERT_TRUE(Pump([&] {
      return c.Scene() == "Multiplayer" && c.Client().asSpectator && !c.Copies().empty();
    }));
  }
  // The room options form confirmed with this name, on the first map and game type.
  void CreateRoom(RoadClient& c, const std::string& name) {
    CreateRoomManager* form =
        c.Do([&] { return c.world().FindObjectOfType<CreateRoomManager>(true); });
    c.Do([&] {
      form->OnSelectGameType(StaticComponents::instance->configuracaoPelquin->GameMode[0]);
      form->OnSelectMap(0);
      form->OnFinishInputName(name);
    });
    ASSERT_TRUE(Pump([&] {
      return c.Do([&] { return Usable(form->_multipleSelection->_ui->confirmButton.Get()); });
    }));
    c.Do([&] { form->_multipleSelection->_ui->confirmButton->Press(); });
  }
  // A public duel searched from the menu, up to its waiting message.
  void SearchDuel(RoadClient& c) {
    ASSERT_TRUE(c.Press("FindDuel"));
    SingleGameSearchMenu* search =
        c.Do([&] { return c.world().FindObjectOfType<SingleGameSearchMenu>(true); });
    SelectionMenu* selection = c.Do([&] { return search->_selection.Get(); });
    ASSERT_TRUE(
        Pump([&] { return c.Do([&] { return Usable(selection->_ui->confirmButton.Get()); }); }));
    c.Do([&] { selection->_ui->confirmButton->Press(); });
    MultipleSelectionManager* form = c.Do([&] { return search->_multipleSelectionManager.Get(); });
    ASSERT_TRUE(Pump([&] { return c.Do([&] { return Usable(form->_ui->confirmButton.Get()); }); }));
    c.Do([&] { form->_ui->confirmButton->Press(); });
  }
  bool OnCard(RoadClient& c) {
    return c.Do([&] {
      auto* card = c.world().FindObjectOfType<SingleGameTypeMenu>(true);
      auto* root = card ? card->animationParams.canvasObject() : nullptr;
      return root && root->activeInHierarchy();
    });
  }
  // Both searched and met: each is in the arena waiting for the match's steps.
  void Duel() {
    Connect(*kael);
    Connect(*mira);
    SearchDuel(*kael);
    ASSERT_TRUE(Pump([&] { return single.IsWaiting(kael->Id()); }));
    SearchDuel(*mira);
    ASSERT_TRUE(Pump([&] { return OnCard(*kael) && OnCard(*mira); }));
  }
  bool Fighting(RoadClient& c) {
    return c.Do([&] { return RoomSingle::instance && RoomSingle::instance->GameStarted(); });
  }
  void Die(RoadClient& c) {
    c.Do([&] { c.Local()->GetComponent<PlayerComponents>()->Death(c.Id()); });
  }
  bool RespawnDialogUp(RoadClient& c) {
    return c.Do([&] {
      for (MessageMenu* m : OpenDialogs(c))
        if (m->_ui->messageText->text() == DefeatController::kQuestion) return true;
      return false;
    });
  }

  gameserver::GameServer server{[] {
    gameserver::GameServerOptions o;
    o.fightClockStep = nettest::kFrame;  // one poll a frame
    return o;
  }()};
  gameserver::Rooms rooms{server};
  gameserver::SingleMatches single{server};
  std::unique_ptr<RoadClient> kael, mira, torv;
};

struct Case {
  const char* name;
  // Drives the row and checks what is particular to it; returns the player the row is about.
  std::function<RoadClient*(Road&)> drive;
};

// A duel whose server leaves one of the match's calls unanswered: the step's time limit
// leaves the match with the end message.
Case SilentStep(const char* name, const char* call, std::vector<T> types) {
  return {name, [call, types](Road& r) {
            r.Silence(kRoomSingleView, call, types);
            r.Duel();
            EXPECT_TRUE(r.Pump([&] { return r.kael->Scene() == "Multiplayer"; }));
            r.Seconds(RoomSingle::kStepTimeout + 1);
            EXPECT_NE(r.DialogText(*r.kael).find(kCannotStart), std::string::npos);
            EXPECT_TRUE(r.Pump([&] { return r.single.MatchOf(r.kael->Id()) == 0; }));
            return r.kael.get();
          }};
}

const Case kCases[] = {
    {"a drop while watching",
     [](Road& r) {
       r.Play(*r.kael, kPlains);
       r.Connect(*r.torv);
       r.Watch(*r.torv, kPlains);
       r.server.Disconnect(r.torv->Id(), 0);
       EXPECT_TRUE(r.Pump([&] { return r.torv->Scene() == "Game"; }));
       EXPECT_FALSE(r.torv->Client().asSpectator);
       EXPECT_FALSE(r.torv->world().Service<engine::Adverts>().bannerShown(
           engine::BannerPosition::Top));  // the watching's banner went with it
       EXPECT_TRUE(r.Pump([&] { return r.rooms.SpectatorsIn(kPlainsGroup) == 0; }));
       EXPECT_TRUE(r.Pump(
           [&] { return r.DialogText(*r.torv) == "The connection to the game server was lost."; }));
       EXPECT_TRUE(r.GoBack(*r.torv));
       // The next room is played, not watched.
       r.Play(*r.torv, kPlains);
       EXPECT_TRUE(r.torv->Client().isPlaying);
       EXPECT_EQ(r.rooms.RoomOf(r.torv->Id()), kPlainsGroup);
       return r.torv.get();
     }},
    {"a created room closed under its spectator",
     [](Road& r) {
       r.Connect(*r.kael);
       r.CreateRoom(*r.kael, "Ember Hall");
       EXPECT_TRUE(
           r.Pump([&] { return r.kael->Scene() == "Multiplayer" && r.kael->Press("Respawn"); }));
       EXPECT_TRUE(r.Pump([&] { return r.kael->Local() != nullptr; }));
       r.Connect(*r.torv);
       r.Watch(*r.torv, "Ember Hall");
       const int group = r.rooms.RoomOf(r.torv->Id());
       EXPECT_TRUE(r.GoBack(*r.kael));  // the only fighter leaves: the room closes
       EXPECT_TRUE(r.Pump([&] { return r.DialogText(*r.torv) == "The spectating has ended."; }));
       EXPECT_FALSE(r.torv->Client().asSpectator);
       EXPECT_TRUE(r.GoBack(*r.torv));
       EXPECT_EQ(r.rooms.PlayersIn(group), 0);
       EXPECT_EQ(r.rooms.RoomOf(r.torv->Id()), 0);
       // Torv's own room opens as a player's arena.
       r.CreateRoom(*r.torv, "Torv Hall");
       EXPECT_TRUE(
           r.Pump([&] { return r.torv->Scene() == "Multiplayer" && r.torv->Press("Respawn"); }));
       EXPECT_TRUE(
           r.Pump([&] { return r.torv->Local() != nullptr && r.torv->Client().isPlaying; }));
       EXPECT_EQ(r.rooms.MembersOf(r.rooms.RoomOf(r.torv->Id())).size(), 1u);
       return r.torv.get();
     }},
    {"a drop on the match card",
     [](Road& r) {
       r.Duel();
       r.server.Disconnect(r.kael->Id(), 0);
       EXPECT_TRUE(
           r.Pump([&] { return r.DialogText(*r.kael).find(kCannotStart) != std::string::npos; }));
       r.Seconds(3);  // longer than the card stays
       EXPECT_EQ(r.kael->Scene(), "Game");
       EXPECT_FALSE(r.kael->Client().gameStarted);
       EXPECT_EQ(r.single.MatchOf(r.kael->Id()), 0);
       return r.kael.get();
     }},
    {"a late room answer",
     [](Road& r) {
       r.Connect(*r.kael);
       r.PickRoom(*r.kael, kPlains);
       r.Unheard(MenuServer::kJoinTimeout + 0.5f);
       EXPECT_FALSE(r.DialogText(*r.kael).empty());
       nettest::LogCapture log;
       EXPECT_TRUE(r.Pump([&] { return log.Contains("the room was left on the server"); }));
       r.Seconds(1);
       EXPECT_EQ(r.kael->Scene(), "Game");
       EXPECT_EQ(r.rooms.PlayersIn(kPlainsGroup), 0);
       return r.kael.get();
     }},
    {"a late creation answer",
     [](Road& r) {
       r.Connect(*r.kael);
       const size_t rooms = r.rooms.GroupIds().size();
       r.CreateRoom(*r.kael, "Ember Hall");
       r.Unheard(CreateRoomManager::kCreateTimeout + 1.5f);
       EXPECT_EQ(r.DialogText(*r.kael), "The room could not be created.");
       nettest::LogCapture log;
       EXPECT_TRUE(r.Pump([&] { return log.Contains("the room was left on the server"); }));
       r.Seconds(1);
       EXPECT_EQ(r.kael->Scene(), "Game");
       EXPECT_EQ(r.rooms.GroupIds().size(), rooms);  // made and closed again
       return r.kael.get();
     }},
    {"a late leave answer in the next arena",
     [](Road& r) {
       r.Play(*r.kael, kPlains);
       r.kael->world().prefs().SetInt("battlePassScore3", 40);
       EXPECT_TRUE(r.kael->Press("Pause"));
       EXPECT_TRUE(r.Pump([&] {
         return r.WayBack(*r.kael) != nullptr && r.DialogText(*r.kael) == PauseMenu::kQuestion;
       }));
       r.kael->Do([&] { r.WayBack(*r.kael)->Press(); });
       // The leave's answer is late: the player is back on the menu first.
       r.Unheard(NetworkClient::kLeaveTimeout + 0.5f);
       EXPECT_EQ(r.kael->Scene(), "Game");
       r.Play(*r.kael, kPlains);
       // And one more answer, unasked, in the next arena.
       r.server.CallOnClient(r.kael->Id(), kNetworkClientView, "AbandonarPartidaCallback",
                             {int32_t(25)});
       r.Seconds(1);
       EXPECT_EQ(r.kael->Scene(), "Multiplayer");
       EXPECT_TRUE(r.kael->Client().isPlaying);
       EXPECT_EQ(r.kael->world().prefs().GetInt("battlePassScore3"), 40);
       EXPECT_EQ(r.rooms.RoomOf(r.kael->Id()), kPlainsGroup);
       return r.kael.get();
     }},
    {"a fighter that comes after the respawn limit",
     [](Road& r) {
       r.Play(*r.kael, kPlains);
       r.Die(*r.kael);
       EXPECT_TRUE(r.Pump([&] { return r.RespawnDialogUp(*r.kael) && r.WayBack(*r.kael); }));
       DefeatController* defeat =
           r.kael->Do([&] { return r.kael->Arena()->defeatController.Get(); });
       const int spawns = r.kael->Do([&] { return r.kael->Arena()->arenaConfig->spawnCount; });
       r.kael->Do([&] { defeat->_message->_ui->confirmButton->Press(); });
       // No fighter within the limit: the dialog opens again.
       r.Unheard(DefeatController::kRespawTimeout);
       for (float t = 0; t < 2 && !r.RespawnDialogUp(*r.kael); t += nettest::kFrame)
         r.Unheard(nettest::kFrame);
       EXPECT_TRUE(r.RespawnDialogUp(*r.kael));
       // The fighter the server made for the first request arrives: the dialog goes.
       EXPECT_TRUE(r.Pump([&] {
         return r.kael->Do([&] { return r.kael->Arena()->arenaConfig->spawnCount > spawns; });
       }));
       EXPECT_TRUE(r.Pump([&] { return !r.RespawnDialogUp(*r.kael); }));
       EXPECT_FALSE(defeat->IsDefeatShow());
       r.Seconds(DefeatController::kRespawTimeout + 0.5f);
       EXPECT_EQ(r.DialogText(*r.kael), "");  // no dialog at all over the fighter
       EXPECT_NE(r.rooms.FighterOf(r.kael->Id()), 0);
       return r.kael.get();
     }},
    SilentStep("a silent server: no set-up of the arena", "ReadyForGame", {}),
    SilentStep("a silent server: no spawn call", "OnSceneLoaded", {}),
    SilentStep("a silent server: no fighter", "RespawPlayer",
               {T::String, T::String, T::Int, T::Int}),
    SilentStep("a silent server: no ready call", "PlayerSpawned", {}),
    {"a silent server after a defeat",
     [](Road& r) {
       r.Silence(kRoomSingleView, "Defeated", {});
       r.Duel();
       EXPECT_TRUE(r.Pump([&] { return r.Fighting(*r.kael) && r.Fighting(*r.mira); }));
       r.Die(*r.kael);
       r.Seconds(RoomSingle::kStepTimeout + 2);
       EXPECT_NE(r.DialogText(*r.kael).find(kCannotStart), std::string::npos);
       EXPECT_TRUE(r.Pump([&] { return r.single.MatchOf(r.kael->Id()) == 0; }));
       return r.kael.get();
     }},
    {"leaving before the fight",
     [](Road& r) {
       r.Silence(kRoomSingleView, "ReadyForGame", {});
       r.Duel();
       EXPECT_TRUE(r.Pump([&] { return r.kael->Press("LeaveMatch"); }));
       EXPECT_TRUE(r.Pump([&] { return r.DialogText(*r.kael) == PauseMenu::kQuestion; }));
       EXPECT_TRUE(r.GoBack(*r.kael));
       return r.mira.get();  // handed the victory before the fight
     }},
    {"the opponent's client gone in the middle of a duel",
     [](Road& r) {
       r.Duel();
       EXPECT_TRUE(r.Pump([&] { return r.Fighting(*r.kael) && r.Fighting(*r.mira); }));
       r.server.Drop(r.mira->Id());
       r.mira.reset();
       r.mira = std::make_unique<RoadClient>("Mira");
       // The victory: the fight's buttons go, the wheel comes.
       EXPECT_TRUE(r.Pump([&] {
         return r.kael->Do(
             [&] { return !r.ButtonUsable(*r.kael, "Pause") && r.ButtonUsable(*r.kael, "Spin"); });
       }));
       return r.kael.get();
     }},
    {"the opponent's client gone between two rounds",
     [](Road& r) {
       r.Connect(*r.kael);
       r.Connect(*r.mira);
       r.kael->Do([&] {  // the second entry of the rounds list: best of three
         r.kael->world().FindObjectOfType<SingleGameSearchMenu>(true)->roundIndex = 1;
       });
       r.SearchDuel(*r.kael);
       EXPECT_TRUE(r.Pump([&] { return r.single.IsWaiting(r.kael->Id()); }));
       r.SearchDuel(*r.mira);
       EXPECT_TRUE(r.Pump([&] { return r.Fighting(*r.kael) && r.mira->Local(); }));
       r.Die(*r.mira);
       EXPECT_TRUE(r.Pump([&] { return r.single.Wins(r.kael->Id()) == 1; }));
       r.server.Drop(r.mira->Id());
       r.mira.reset();
       r.mira = std::make_unique<RoadClient>("Mira");
       // The victory's wheel, with the screen between the rounds gone from under it.
       const auto onWheel = [&] {
         return r.kael->Do([&] {
           return r.ButtonUsable(*r.kael, "Spin") && !r.ButtonUsable(*r.kael, "LeaveMatch");
         });
       };
       EXPECT_TRUE(r.Pump(onWheel));
       // The next round, begun under the result, awaits nothing: the wheel stays.
       r.Seconds(RoomSingle::kStepTimeout + 1);
       EXPECT_TRUE(onWheel());
       EXPECT_EQ(r.DialogText(*r.kael), "");
       return r.kael.get();
     }},
};

TEST(MatchFlow, EveryDropAndLateAnswerEndsOnAScreenWithAWayBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Road road;
    RoadClient* player = c.drive(road);
    ASSERT_TRUE(player);
    EXPECT_TRUE(road.HasWayBack(*player));
    EXPECT_TRUE(road.GoBack(*player));
    EXPECT_EQ(road.rooms.RoomOf(player->Id()), 0);
    EXPECT_FALSE(road.single.Playing(player->Id()));
  }
}

}  // namespace
}  // namespace roadtest
