// The network client's state across a lost connection, room lists that are not answered, the
// leave confirmation's score, and the lobby channel's answers.

#include <set>

#include "engine/net/NetServer.h"
#include "engine/net/NetworkView.h"
#include "engine/render/RichText.h"
#include "multiplayer/lobby/OnInstantiateRoom.h"
#include "multiplayer/lobby/RoomManager.h"
#include "tests/multiplayer/MenuFixture.h"

namespace {

using gameserver::kMenuServerView;
using gameserver::kNetworkClientView;

class NetworkClientTest : public MenuFixture {
 protected:
  void Call(int view, const std::string& name, engine::NetValues args) {
    ASSERT_TRUE(server_->CallOnClient(ServerId(), view, name, std::move(args)));
  }
  // Joins the first room and waits until the player is in its group.
  void EnterArena() {
    ConnectToServer();
    Client().ConnectRoom(1, nullptr);
    ASSERT_TRUE(Pump(
        [&] { return world.scenes().activeSceneName() == "Multiplayer" && Client().isPlaying; }));
  }
};

TEST_F(NetworkClientTest, ALostConnectionLeavesTheArenaAndSwitchesTheMenuOff) {
  EnterArena();
  server_->Disconnect(ServerId(), 1);
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game"; }));
  EXPECT_EQ(world.scenes().activeSceneBuildIndex(), NetworkClient::kLostConnectionScene);
  EXPECT_FALSE(Client().isPlaying);
  EXPECT_FALSE(Client().isConnected);
  // The menu says why, once.
  ASSERT_TRUE(Pump([&] { return MessageOpen(); }));
  EXPECT_EQ(MessageText(), "The connection to the game server was lost.");
  Message()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return !MessageOpen(); }));

  // A spectator (not playing) in the arena goes back as well.
  EnterArena();
  Client().isPlaying = false;
  server_->Disconnect(ServerId(), 1);
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game" && MessageOpen(); }));
  Message()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return !MessageOpen(); }));

  // On the menu only the connect control changes.
  ConnectToServer();
  ASSERT_TRUE(ButtonNamed("Rooms")->interactable());
  server_->Disconnect(ServerId(), 1);
  ASSERT_TRUE(Pump([&] { return !Client().isConnected; }));
  EXPECT_FALSE(ButtonNamed("Rooms")->interactable());
  EXPECT_EQ(Connect().connectionButtonText->text(), "connect");
}

// The stand-in forgets the client while the store is open, without a word: once the client's
// time limit sees the connection lost, it goes back to the menu's scene.
TEST_F(NetworkClientTest, AConnectionDroppedInTheStoreGoesBackToTheMenu) {
  world.Service<engine::NetworkService>().SetTimeout(400);
  ConnectToServer();
  world.scenes().LoadScene("Loja");
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Loja"; }));
  server_->Drop(ServerId());
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game"; }));
  EXPECT_EQ(world.scenes().activeSceneBuildIndex(), NetworkClient::kLostConnectionScene);
  EXPECT_FALSE(Client().isConnected);
  ASSERT_TRUE(Pump([&] { return MessageOpen(); }));
}

TEST_F(NetworkClientTest, EveryRoomListRequestIsAnswered) {
  std::vector<size_t> answers;
  auto record = [&](const std::vector<RoomProps>& rooms) { answers.push_back(rooms.size()); };
  // Offline: an empty list, on a later frame.
  Client().GetRoomList("Open", record);
  EXPECT_TRUE(answers.empty());
  Frames(2);
  EXPECT_EQ(answers, (std::vector<size_t>{0}));

  ConnectToServer();
  Client().GetRoomList("Open", record);
  ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[1], 3u);  // the default open rooms
  EXPECT_EQ(Client().roomList.size(), 3u);
  // A filter the server does not list sends nothing and is answered empty.
  Client().GetRoomList("Ranked", record);
  Frames(2);
  EXPECT_EQ(answers.back(), 0u);
  // A list the server sends on its own replaces the stored list, and runs no old action.
  Call(kNetworkClientView, "ServerList", {std::string("[{\"roomName\":\"Solo\"}]")});
  ASSERT_TRUE(Pump([&] { return Client().roomList.size() == 1; }));
  EXPECT_EQ(Client().roomList[0].roomPassword, "");
  EXPECT_EQ(answers.size(), 3u);
}

TEST_F(NetworkClientTest, TheLeaveScoreGoesToTheBattlePass) {
  // The server's answer is scripted here: the stand-in's own would carry its kill count.
  server_->OnCall(kNetworkClientView, "AbandonarPartida", {}, [](int, const engine::NetValues&) {});
  EnterArena();
  engine::PreferenceStore& prefs = world.prefs();
  prefs.SetInt("battlePassScore3", 40);
  struct Case {
    int score, total;
  };
  // One match makes at most NetworkClient::kMaxMatchScore: a score past it is refused.
  for (Case c : {Case{0, 40}, Case{-3, 40}, Case{25, 65}, Case{1001, 65}, Case{2147483647, 65},
                 Case{1000, 1065}}) {
    Client().AbandonarPartida();
    Call(kNetworkClientView, "AbandonarPartidaCallback", {int32_t(c.score)});
    ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game"; }));
    EXPECT_EQ(prefs.GetInt("battlePassScore3"), c.total) << c.score;
    EXPECT_FALSE(Client().isPlaying);
    world.scenes().LoadScene("Multiplayer");
    Frames(2);
  }
}

// The coin rate the server gives (at acceptance or by a coin event) counts within its bounds;
// past them it is refused and the rate stays as it was.
TEST_F(NetworkClientTest, TheServersCoinRateCountsOnlyWithinItsBounds) {
  ConnectToServer();
  ConfiguracaoBase& config = *StaticComponents::instance->configuracaoBase;
  struct Case {
    int given, kept;
  };
  for (Case c :
       {Case{3, 3}, Case{100000000, 3}, Case{-1, 3}, Case{10, 10}, Case{11, 10}, Case{0, 0}}) {
    Call(kNetworkClientView, "CoinEventFeedback", {int32_t(c.given)});
    ASSERT_TRUE(Pump([&] { return config.CoinRate() == c.kept; })) << c.given;
    Frames(2);
    EXPECT_EQ(config.CoinRate(), c.kept) << c.given;
  }
}

// A leave answer that no leave waits for (unasked, of the other kind, or after the leave's time
// limit sent the player back) pays nothing and loads nothing.
TEST_F(NetworkClientTest, LeaveAnswersCountOnlyWhileTheirLeaveWaits) {
  using engine::NetValues;
  server_->OnCall(kNetworkClientView, "AbandonarPartida", {}, [](int, const NetValues&) {});
  server_->OnCall(kNetworkClientView, "LeaveSingleMode", {}, [](int, const NetValues&) {});
  EnterArena();
  engine::PreferenceStore& prefs = world.prefs();
  prefs.SetInt("battlePassScore3", 40);
  auto stays = [&](const char* why) {
    Frames(5);
    EXPECT_EQ(world.scenes().activeSceneName(), "Multiplayer") << why;
    EXPECT_EQ(prefs.GetInt("battlePassScore3"), 40) << why;
  };
  Call(kNetworkClientView, "AbandonarPartidaCallback", {int32_t(25)});
  Call(kNetworkClientView, "LeaveSingleModeCallback", {int32_t(0)});
  stays("unasked");

  Client().LeaveSingleMode();
  Call(kNetworkClientView, "AbandonarPartidaCallback", {int32_t(25)});
  stays("another kind of leave waits");
  Seconds(NetworkClient::kLeaveTimeout + 0.5f);
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Game"; }));

  // Back in a new arena, the first leave's answers arrive late.
  Client().ConnectRoom(1, nullptr);
  ASSERT_TRUE(Pump(
      [&] { return world.scenes().activeSceneName() == "Multiplayer" && Client().isPlaying; }));
  Call(kNetworkClientView, "LeaveSingleModeCallback", {int32_t(0)});
  Call(kNetworkClientView, "AbandonarPartidaCallback", {int32_t(25)});
  stays("late");
  EXPECT_TRUE(Client().isPlaying);
}

// The server can make the room object from its template; the object keeps the room id.
TEST_F(NetworkClientTest, TheServerMakesTheRoomObject) {
  EnterArena();
  gameserver::Spawn spawn;
  spawn.group = 1;
  spawn.ownerTemplate = spawn.remoteTemplate = OnInstantiateRoom::kTemplate;
  spawn.fighter = false;
  spawn.initialData = {int32_t(7)};
  ASSERT_NE(server_->Instantiate(spawn), 0);
  spawn.initialData = {};  // no id: logged, the object stays with none
  ASSERT_NE(server_->Instantiate(spawn), 0);
  ASSERT_TRUE(Pump([&] { return world.FindObjectsOfType<OnInstantiateRoom>().size() == 2; }));
  std::multiset<int> ids;
  for (OnInstantiateRoom* room : world.FindObjectsOfType<OnInstantiateRoom>())
    ids.insert(room->roomId);
  EXPECT_EQ(ids, (std::multiset<int>{0, 7}));
}

TEST_F(NetworkClientTest, JoinErrorsReachTheWaitingActionOnce) {
  struct Case {
    const char* error;
    int id, code;
  };
  for (Case c : {Case{"#01", 3, 2}, Case{"#02", 3, 3}, Case{"xyz", 0, 0}}) {
    FeedbackData pair = MenuServer::JoinErrorPair(c.error);
    EXPECT_EQ(pair.id, c.id) << c.error;
    EXPECT_EQ(pair.code, c.code) << c.error;
  }
  ConnectToServer();
  int failures = 0;
  MenuServer::instance->ConnectRoom(99, [&](const FeedbackData& f) {
    ++failures;
    EXPECT_EQ(f.code, 3);
  });
  ASSERT_TRUE(Pump([&] { return failures == 1; }));
  Call(kMenuServerView, "Error", {std::string("#01")});
  Frames(5);
  EXPECT_EQ(failures, 1);
}

class SilentServerTest : public MenuFixture {
 protected:
  bool WithRooms() override { return false; }
};

TEST_F(SilentServerTest, UnansweredRequestsEndAfterTheirLimit) {
  ConnectToServer();
  std::vector<size_t> lists;
  int failures = 0;
  Client().GetRoomList("Open", [&](const std::vector<RoomProps>& r) { lists.push_back(r.size()); });
  MenuServer::instance->ConnectRoom(1, [&](const FeedbackData& f) {
    ++failures;
    EXPECT_EQ(f.id, 0);
  });
  Seconds(NetworkClient::kRoomListTimeout - 1);
  EXPECT_TRUE(lists.empty());
  EXPECT_EQ(failures, 0);
  Seconds(2);
  EXPECT_EQ(lists, (std::vector<size_t>{0}));
  EXPECT_EQ(failures, 1);
}

TEST_F(SilentServerTest, OnlyARoomRecordLoadsTheArena) {
  ConnectToServer();
  ASSERT_TRUE(server_->CallOnClient(ServerId(), kNetworkClientView, "Tavok_ConnectedToRoom",
                                    {int32_t(1), int32_t(0)}));
  std::vector<FeedbackData> failures;
  Client().ConnectRoom(1, [&](const FeedbackData& f) { failures.push_back(f); });
  ASSERT_TRUE(server_->CallOnClient(ServerId(), kMenuServerView, "Tavok_ConnectedToRoom",
                                    {std::string("not a room")}));
  ASSERT_TRUE(Pump([&] { return !failures.empty(); }));
  Frames(3);
  EXPECT_EQ(world.scenes().activeSceneName(), "Game");
  EXPECT_EQ(failures[0].id, 0);
}

TEST_F(NetworkClientTest, TheLobbyChannelIsMadeOnce) {
  MenuServer* first = MenuServer::instance.Get();
  ASSERT_TRUE(first);
  world.scenes().LoadScene("Game");
  Frames(3);
  EXPECT_EQ(MenuServer::instance.Get(), first);
  EXPECT_EQ(world.FindObjectsOfType<MenuServer>().size(), 1u);
}

TEST(OlderChat, TheLineEscapesWhatOtherPlayersWrote) {
  Others others;
  others.colorDatabase = {{ColorValue{}, "#fff"}};
  std::string line = MenuServer::OlderChatLine(others, "Ana", "", "<b>hi</b>", 0);
  EXPECT_EQ(engine::PlainText(line), "Ana: <b>hi</b>");
}

}  // namespace
