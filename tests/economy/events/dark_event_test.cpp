// The dark event and rock-paper-scissors as a player reaches them: the whole client in the
// main menu against the game server stand-in with its rooms and its rock-paper-scissors event.

#include <memory>

#include "core/DeveloperComponents.h"
#include "core/localisation/TranslateHandler.h"
#include "economy/events/ChristmasEventManager.h"
#include "economy/events/JokenPoManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/multiplayer/MenuFixture.h"
#include "tools/gameserver/JokenPo.h"
#include "ui/FlexibleWindow.h"

namespace {

// Joins the menu client, the server and the rock-paper-scissors event. The derived fixtures vary
// the server's rooms to provoke a refusal or silence, and the notice helpers read the one
// FlexibleWindow instance, whichever message it currently shows.
class DarkEventTest : public MenuFixture {
 protected:
  void SetUp() override {
    // Has to come first, since the event below attaches to the server_ that the base fixture
    // holds.
    MenuFixture::SetUp();
    jokenpo_ = std::make_unique<gameserver::JokenPo>(*server_);
  }
  ChristmasEventManager& Dark() { return *world.FindObjectOfType<ChristmasEventManager>(true); }
  FlexibleWindow& Window() { return *FlexibleWindow::instance(); }
  bool DarkOpen() { return Dark()._windowParam.canvasObject()->activeSelf(); }
  std::string NoticeTittle() { return Window().tittle_text->text(); }
  std::string NoticeText() { return Window().textComponent->GetText(); }
  bool NoticeClosable() { return Window().closeButton->gameObject()->activeSelf(); }
  // Writes the choice straight into the player's properties without using a selection screen. Join
  // checks it, so call this before Join.
  void Choose(int character, int alternative) {
    PlayerInfo& player = *Locator().playerAttributes;
    player.PlayerProperties.selectedCharacterID = character;
    player.PlayerProperties.selectedAlternative = alternative;
  }
  // From the menu's events board to the dark event's window.
  void OpenDarkEvent() {
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on to
    // its own checks.
    ASSERT_TRUE(Press("Events"));
    Frames(30);
    ASSERT_TRUE(Press("eventDark"));
    Frames(60);
    ASSERT_TRUE(DarkOpen());
  }
  void Join() {
    ASSERT_TRUE(Press("Join"));
    Frames(60);
  }
  std::string T(const char* key) { return TranslateHandler::GetMessage(key); }

  std::unique_ptr<gameserver::JokenPo> jokenpo_;
};

TEST_F(DarkEventTest, AWrongCharacterOrNoConnectionLeadsBackToTheWindow) {
  OpenDarkEvent();
  EXPECT_EQ(Dark().descriptionText->text(),
            "Tonight the dark ones gather in the Night Vigil.\nOnly a dark character may enter "
            "the event room.");
  Join();  // Kael is no dark character; the connection is not looked at
  EXPECT_FALSE(DarkOpen());
  EXPECT_EQ(NoticeTittle(), "Error");
  EXPECT_EQ(NoticeText(), T("darkOnly"));
  // Closing the notice is what brings the dark event's window back, so the player is not left
  // without a window.
  Window().closeButton->Press();
  Frames(60);
  ASSERT_TRUE(DarkOpen());

  // With a suitable character the check moves on to the connection, which this test has not made,
  // so the message changes.
  Choose(2, 1);  // Torv Shade
  Join();
  EXPECT_EQ(NoticeText(), T("connectServer"));
  Window().closeButton->Press();
  Frames(60);
  EXPECT_TRUE(DarkOpen());
}

TEST_F(DarkEventTest, ADarkCharacterAsksOnceASecondAfterTheNoticeAndEntersTheEventRoom) {
  ConnectToServer();
  Choose(2, 1);
  OpenDarkEvent();
  Join();
  EXPECT_EQ(NoticeTittle(), "Connecting");
  EXPECT_EQ(NoticeText(), ChristmasEventManager::kConnecting);
  // The player cannot dismiss the waiting notice, so the wait has to end by entering the room, by
  // a refusal or by the timeout.
  EXPECT_FALSE(NoticeClosable());
  // The join request follows the notice with a delay of about a second, so the server still
  // reports 0 here.
  EXPECT_EQ(rooms_->RoomOf(ServerId()), 0);
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Multiplayer"; }));
  const std::vector<int> groups = rooms_->GroupIds();
  EXPECT_EQ(rooms_->RoomOf(ServerId()), groups.back());  // the event room, last of the presets
  EXPECT_EQ(rooms_->PlayersIn(groups.back()), 1);
}

// Removes the event rooms from the presets: the server is connected and answers, but has no such
// room to offer.
class DarkEventRefusedTest : public DarkEventTest {
 protected:
  std::vector<gameserver::RoomPreset> Presets() override {
    auto rooms = gameserver::DefaultRooms();
    std::erase_if(rooms, [](auto& r) { return r.kind == gameserver::RoomKind::Event; });
    return rooms;
  }
};

TEST_F(DarkEventRefusedTest, ARefusalBecomesAMessageThatLeadsBack) {
  ConnectToServer();
  Choose(2, 1);
  OpenDarkEvent();
  Join();
  // The refusal has to travel back from the server, so the test waits for the text instead of a
  // fixed number of frames.
  ASSERT_TRUE(Pump([&] { return NoticeText() == T("darkEventFailed"); }));
  EXPECT_TRUE(NoticeClosable());
  EXPECT_EQ(world.scenes().activeSceneName(), "Game");
  Window().closeButton->Press();
  Frames(60);
  EXPECT_TRUE(DarkOpen());
}

// Runs the server without its room service, so the join request gets no reply at all, unlike the
// refusal above.
class DarkEventSilentTest : public DarkEventTest {
 protected:
  bool WithRooms() override { return false; }
};

TEST_F(DarkEventSilentTest, NoAnswerEndsTheWaitAfterTheJoinTime) {
  ConnectToServer();
  Choose(2, 1);
  OpenDarkEvent();
  Join();
  // Half a second short of the join time the notice must still be waiting. Another 1.5 seconds
  // puts the clock one second past it, and by then the failure must show.
  Seconds(MenuServer::kJoinTimeout - 0.5f);
  EXPECT_EQ(NoticeText(), ChristmasEventManager::kConnecting);
  Seconds(1.5f);
  EXPECT_EQ(NoticeText(), T("darkEventFailed"));
  EXPECT_TRUE(NoticeClosable());
}

// The keys of the store scene, where the rock-paper-scissors manager lives.
class JokenPoTest : public DarkEventTest {
 protected:
  // Presses the keys in one frame, then waits for a room list asked after them: the server
  // has handled whatever they sent by then.
  void Keys(std::initializer_list<engine::KeyCode> keys) {
    auto& input = world.Service<engine::Input>();
    for (engine::KeyCode k : keys) input.InjectKeyDown(k);
    // All keys go down before this frame and up after it, so the manager sees them pressed
    // together.
    Frames(1);
    for (engine::KeyCode k : keys) input.InjectKeyUp(k);
    // The flag is shared with the callback instead of being a captured local, because a late
    // answer may arrive after Pump has given up and this function has returned.
    auto listed = std::make_shared<bool>(false);
    Client().GetRoomList("Open", [listed](const auto&) { *listed = true; });
    ASSERT_TRUE(Pump([listed] { return *listed; }));
  }
};

TEST_F(JokenPoTest, TheKeysActWithTheSettingWhileConnectedAndTheServerDecides) {
  using engine::KeyCode;
  auto& settings = world.Service<DeveloperSettings>();
  settings.enabled = true;
  world.scenes().LoadScene("Loja");
  Frames(5);
  ASSERT_NE(world.FindObjectOfType<JokenPoManager>(), nullptr);
  {
    // The capture is limited to this block, so it holds only what the unconnected key press logs.
    nettest::LogCapture log;
    // Keys() is no use here: it waits for a room list, which needs a connection.
    world.Service<engine::Input>().InjectKeyDown(KeyCode::F9);
    Frames(1);
    world.Service<engine::Input>().InjectKeyUp(KeyCode::F9);
    EXPECT_TRUE(log.Contains("not connected to a game server; nothing is sent"));
  }

  // The connection is made from the main menu, and the store is loaded again afterwards to get its
  // manager back.
  world.scenes().LoadScene("Game");
  Frames(5);
  ConnectToServer();
  world.scenes().LoadScene("Loja");
  Frames(5);
  const int me = ServerId();
  settings.enabled = false;
  // Connected but with the setting off, neither key may reach the server, so the player stays
  // unregistered.
  Keys({KeyCode::F9, KeyCode::F11});
  EXPECT_FALSE(jokenpo_->Registered(me));

  settings.enabled = true;
  Keys({KeyCode::F11, KeyCode::F9});  // one frame: registered first, then the hand
  ASSERT_TRUE(jokenpo_->Registered(me));
  const gameserver::JokenPo::Tally* tally = jokenpo_->Find(me);
  // The server picks its own hand, so the outcome is not known in advance; the sum proves that
  // exactly one hand was played.
  ASSERT_EQ(tally->wins + tally->losses + tally->draws, 1);
  EXPECT_EQ(tally->last.hand, int(JokenPo::Paper));
  // Recomputes the result from both recorded hands, which holds whatever the server picked.
  EXPECT_EQ(tally->last.outcome,
            gameserver::JokenPo::Decide(tally->last.hand, tally->last.serverHand));
  // The server takes hands only from registered players, and only real hands.
  nettest::LogCapture log;
  // Sent while still registered, so it is refused for its value. The 3 sent after F10 is a real
  // hand and is refused for the missing registration.
  Client().DoJokenPo(9);
  Keys({KeyCode::F10});
  EXPECT_FALSE(jokenpo_->Registered(me));
  Client().DoJokenPo(3);
  // An empty key list still waits for a room list, which ensures the server has dealt with the
  // hand before the log is read.
  Keys({});
  EXPECT_TRUE(log.Contains("sent 9, which is no hand; refused"));
  EXPECT_TRUE(log.Contains("is not registered; the hand is refused"));
}

TEST(JokenPoRulesTest, EachHandBeatsOneAndLosesToOne) {
  using O = gameserver::JokenPo::Outcome;
  // The hands form a ring: 3 beats 1, 1 beats 2 and 2 beats 3. All six unequal pairs are listed,
  // so each win is also checked from the losing side.
  const struct {
    int hand, server;
    O outcome;
  } cases[] = {{3, 1, O::Win},  {1, 2, O::Win},  {2, 3, O::Win}, {1, 3, O::Loss},
               {2, 1, O::Loss}, {3, 2, O::Loss}, {2, 2, O::Draw}};
  for (const auto& c : cases)
    EXPECT_EQ(gameserver::JokenPo::Decide(c.hand, c.server), c.outcome) << c.hand << c.server;
}

}  // namespace
