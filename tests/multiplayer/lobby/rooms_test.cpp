// The room browser against the stand-in's rooms: pages, the room buttons, the checks before a
// join, the password prompt, the server's refusals, and the arena it leads to.

#include "engine/net/NetworkView.h"
#include "multiplayer/connection/NetworkComponent.h"
#include "multiplayer/lobby/RoomManager.h"
#include "multiplayer/lobby/RoomMenuInput.h"
#include "tests/multiplayer/MenuFixture.h"
#include "ui/InputMenu.h"
#include "ui/UiSupport.h"

namespace {

using gameserver::RoomKind;
using gameserver::RoomPreset;

// Drives the menu's room browser as a player would, by opening it, paging, pressing room buttons
// and answering the prompts, while the server runs beside it. A press either ends in a refusal
// message whose back button reopens the browser, or goes on to a message whose confirm button
// joins. Expected refusals are compared through the manager's own message keys, so rewording a
// text breaks nothing here.
class RoomsBrowserTest : public MenuFixture {
 protected:
  // Order and number matter. The rooms are numbered from 1 in this order, so Duel is room 5, the
  // number the refusal test joins by. The nine rooms fill pages of four as 4, 4 and 1, and the
  // paging test relies on that.
  std::vector<RoomPreset> Presets() override {
    std::vector<RoomPreset> rooms = {
        {"Ashen Ring", "", 0, 6, "FFA", false, false, RoomKind::Open},
        {"Team Yard", "", 1, 6, "TM", true, true, RoomKind::Open},
        {"Locked Hall", "Secret", 0, 4, "FFA", false, false, RoomKind::Open},
        {"Fang Hollow", "", 7, 8, "GV", false, false, RoomKind::Open},
        {"Duel", "", 0, 1, "FFA", false, false, RoomKind::Open},
    };
    for (int i = 0; i < 4; ++i)
      rooms.push_back(
          {"Spare " + std::to_string(i), "", 0, 8, "FFA", false, false, RoomKind::Open});
    return rooms;
  }
  // Usable arrows are the sign that the room list has arrived: they depend on the number of rooms,
  // and nine rooms on four buttons enable them. A shown menu alone could still be waiting for its
  // list.
  void SetUp() override {
    MenuFixture::SetUp();
    ConnectToServer();
    ASSERT_TRUE(Press("Rooms"));
    ASSERT_TRUE(Pump([&] { return Shown(Menu()) && ArrowsUsable(); }));
  }
  RoomManager& Manager() { return *world.FindObjectOfType<RoomManager>(true); }
  RoomMenu& Menu() { return *Manager()._menu.Get(); }
  RoomMenuUI& Ui() { return *Manager()._ui.Get(); }
  bool ArrowsUsable() { return Ui().arrowButton[0]->interactable(); }
  // The names on the page, empty where a button is hidden.
  std::vector<std::string> Page() {
    std::vector<std::string> names;
    for (auto& b : Ui().roomButton)
      names.push_back(b->gameObject()->activeSelf() ? b->roomName->text() : "");
    return names;
  }
  // Looks only at the buttons of the current page, so a test must turn to the right page first. A
  // missing room records a failure and returns the first button, because the reference has to name
  // something; the test then runs on with the wrong room.
  ButtonConnectRoom& Button(const std::string& room) {
    for (auto& b : Ui().roomButton)
      if (b->roomProperty.roomName == room) return *b.Get();
    ADD_FAILURE() << room << " is not on the page";
    return *Ui().roomButton[0].Get();
  }
  InputMenu& Input() { return *Manager()._roomInput->_input.Get(); }
};

TEST_F(RoomsBrowserTest, PagesWrapBothWays) {
  RoomManager& m = Manager();
  ASSERT_EQ(Ui().roomButton.size(), 4u);
  EXPECT_EQ(Page(),
            (std::vector<std::string>{"Ashen Ring", "Team Yard", "Locked Hall", "Fang Hollow"}));
  // Index 0 steps back to 2, where room nine, Spare 3, stands alone and the other three buttons
  // are hidden.
  m.ChangeRoomPage(false);  // from the first page to the last
  EXPECT_EQ(m.roomPageIndex, 2);
  EXPECT_EQ(Page(), (std::vector<std::string>{"Spare 3", "", "", ""}));
  m.ChangeRoomPage(true);
  EXPECT_EQ(m.roomPageIndex, 0);
  // Three steps forward go 0, 1, 2 and back to 0, a full round of the pages.
  m.ChangeRoomPage(true);
  m.ChangeRoomPage(true);
  m.ChangeRoomPage(true);
  EXPECT_EQ(m.roomPageIndex, 0);
}

TEST_F(RoomsBrowserTest, ARoomButtonShowsTheRoom) {
  ButtonConnectRoom& team = Button("Team Yard");
  EXPECT_EQ(team.roomGameMode->text(), "TeamMatch");
  EXPECT_EQ(team.roomGameMode->color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(team.roomDirect->text(), "Direct");
  EXPECT_EQ(team.playerCount->text(), "0/6");
  ButtonConnectRoom& open = Button("Ashen Ring");
  EXPECT_EQ(open.roomGameMode->text(), "DeathMatch");
  EXPECT_EQ(open.roomGameMode->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(open.roomDirect->text(), "");
  // A map the configuration lacks still shows, on the default picture.
  EXPECT_TRUE(Button("Fang Hollow").gameObject()->activeSelf());
}

TEST_F(RoomsBrowserTest, ABeastRoomNeedsTheBeastFormAndSendsNothing) {
  Locator().playerAttributes->beastUnlocked = false;
  Button("Fang Hollow").button->Press();
  ASSERT_TRUE(Pump([&] { return MessageOpen(); }));
  EXPECT_EQ(MessageText(), CatalogueText(Manager().Message({3, 4})));
  EXPECT_FALSE(Message()._ui->confirmButton->interactable());
  // Room 0 means the player is in no room.
  EXPECT_EQ(rooms_->RoomOf(ServerId()), 0);
  // Back reopens the rooms with a fresh list.
  Message()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return Shown(Menu()) && !MessageOpen(); }));
}

TEST_F(RoomsBrowserTest, APasswordMustMatchExactly) {
  Button("Locked Hall").button->Press();
  ASSERT_TRUE(Pump([&] { return Shown(Input()); }));
  // Differs from the preset's password only in the case of its first letter, so this fails if the
  // comparison ever ignores case.
  Manager()._roomInput->OnConfirmInput("secret");
  ASSERT_TRUE(Pump([&] { return MessageOpen() && !Shown(Input()); }));
  EXPECT_EQ(MessageText(), CatalogueText(Manager().Message({3, 1})));
  EXPECT_EQ(rooms_->RoomOf(ServerId()), 0);

  Message()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return Shown(Menu()) && ArrowsUsable(); }));
  Button("Locked Hall").button->Press();
  ASSERT_TRUE(Pump([&] { return Shown(Input()); }));
  Manager()._roomInput->OnConfirmInput("Secret");
  // The right password does not enter the room by itself. It leads to a message with a usable
  // confirm button, and pressing that starts the join.
  ASSERT_TRUE(Pump([&] { return MessageOpen() && Message()._ui->confirmButton->interactable(); }));
  EXPECT_EQ(MessageText(), CatalogueText(Manager().Message({2, 1})));
  Message()._ui->confirmButton->Press();
  ASSERT_TRUE(Pump([&] { return world.scenes().activeSceneName() == "Multiplayer"; }));
  EXPECT_EQ(Client().roomInfo.roomName, "Locked Hall");
  EXPECT_EQ(Client().roomType, RoomType::Open);
}

// The list was loaded in SetUp while Duel was empty, and the browser's world is not pumped while
// the other player enters. The dialog therefore still offers the join, and the refusal arrives
// only after the confirm.
TEST_F(RoomsBrowserTest, ARefusalShowsItsTextAndLeadsBackToTheRooms) {
  // Another player fills the one-player duel first.
  engine::World other;
  auto& net = other.Service<engine::NetworkService>();
  ASSERT_TRUE(net.Connect("127.0.0.1", server_->port(), "",
                          {std::string("1"), std::string("Torv"), std::string(), int32_t(0),
                           std::string(), std::string(), int32_t(0), std::string(), int32_t(0)}));
  auto* lobby =
      other.CreateObject("m")->AddComponent<engine::NetworkView>(gameserver::kMenuServerView);
  bool admitted = false;
  // Registered before the request goes out, so the server's answer finds its handler.
  lobby->RegisterRpc<std::string>("Tavok_ConnectedToRoom",
                                  [&](const std::string&) { admitted = true; });
  ASSERT_TRUE(nettest::PumpUntil(*server_, {&other}, [&] { return net.isConnected(); }));
  lobby->RPC("ConnectRoom", int32_t(5));
  ASSERT_TRUE(nettest::PumpUntil(*server_, {&other}, [&] { return admitted; }));

  // Duel is the fifth room, the first on the second page.
  Manager().ChangeRoomPage(true);
  Button("Duel").button->Press();
  ASSERT_TRUE(Pump([&] { return MessageOpen() && Message()._ui->confirmButton->interactable(); }));
  EXPECT_EQ(Message()._ui->confirmText->text(), "Join");
  Message()._ui->confirmButton->Press();
  // Checked with no frame pumped in between, so the press itself must disable the button.
  EXPECT_FALSE(Message()._ui->confirmButton->interactable());  // no second press
  ASSERT_TRUE(Pump([&] { return MessageText() == CatalogueText(Manager().Message({3, 2})); }));
  EXPECT_FALSE(Message()._ui->confirmButton->interactable());
  Message()._ui->backButton->Press();
  ASSERT_TRUE(Pump([&] { return Shown(Menu()) && ArrowsUsable(); }));
  EXPECT_EQ(world.scenes().activeSceneName(), "Game");
}

// Calls the list handler directly on hand-wired components, with no server or menu scene.
TEST(RoomPaging, ArrowsNeedMoreRoomsThanAPageHolds) {
  // The counts at which the arrows become usable, for a page of 4 buttons and one of 2.
  struct Case {
    size_t buttons, rooms;
    bool arrows;
  };
  // Three rooms leave the arrows off with four buttons but enable them with two, so the page size
  // comes from the button list. An exactly full page differs by size: four rooms on four buttons
  // enable the arrows, two on two do not.
  const Case cases[] = {{4, 3, false}, {4, 4, true}, {4, 0, false}, {2, 3, true}, {2, 2, false}};
  for (const Case& c : cases) {
    engine::World world;
    auto* o = world.CreateObject("rooms");
    auto* manager = o->AddComponent<RoomManager>();
    auto* ui = o->AddComponent<RoomMenuUI>();
    auto* network = o->AddComponent<NetworkComponent>();
    network->_networkRoom = o->AddComponent<NetworkRoom>();
    // Default rooms are enough, since only their number matters to the arrows.
    network->_networkRoom->roomData.resize(c.rooms);
    manager->_ui = ui;
    manager->_networkComponent = network;
    for (size_t i = 0; i < c.buttons; ++i)
      ui->roomButton.push_back(world.CreateObject("b")->AddComponent<ButtonConnectRoom>());
    auto* arrow = world.CreateObject("arrow")->AddComponent<engine::Button>();
    ui->arrowButton.push_back(arrow);
    // Everything the handler reads has to be wired before this call.
    manager->OnGetRoomList();
    EXPECT_EQ(arrow->interactable(), c.arrows) << c.buttons << " buttons, " << c.rooms << " rooms";
  }
}

}  // namespace
