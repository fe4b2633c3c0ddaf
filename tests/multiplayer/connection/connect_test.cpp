// The main menu's connect control against the game server stand-in: the login values, the
// acceptance, disconnecting, the failure texts and the host groups of the selection dialog.

#include "engine/net/NetServer.h"
#include "multiplayer/connection/ConnectLoginData.h"
#include "multiplayer/connection/ConnectionMenu.h"
#include "multiplayer/connection/NetworkComponent.h"
#include "tests/multiplayer/MenuFixture.h"
#include "ui/SelectionMenu.h"

namespace {

using engine::NetValues;

class ConnectTest : public MenuFixture {};

TEST_F(ConnectTest, ConnectingCarriesTheLoginValuesAndUnlocksTheRooms) {
  SocialManager& social = *Locator().socialManager;
  social.SetNickname("Ka<el/");
  social.UpdateTag("TG");
  social.userId = "u-7";
  social.userP = 55;
  social.userClan.Configure("c9", "Wolves", 1);
  Locator().playerAttributes->PlayerProperties.selectedColorID = 2;
  EXPECT_FALSE(ButtonNamed("Rooms")->interactable());

  ConnectToServer();
  EXPECT_TRUE(ButtonNamed("Rooms")->interactable());
  EXPECT_EQ(Connect().connectionButtonText->text(), "disconnect");
  EXPECT_EQ(Locator().configuracaoBase->coinRate, 3);
  // The nickname is cleaned before it goes out.
  const NetValues expected = {Locator().configuracaoBase->gameVersion,
                              std::string("Ka<ela"),
                              std::string("TG"),
                              int32_t(2),
                              std::string("Wolves"),
                              std::string("c9"),
                              int32_t(1),
                              std::string("u-7"),
                              int32_t(55)};
  EXPECT_EQ(server_->FindPlayer(ServerId())->login, expected);

  // The control disconnects while connected.
  ASSERT_TRUE(Press("Connect"));
  EXPECT_EQ(Connect().connectionButtonText->text(), "connect");
  EXPECT_FALSE(ButtonNamed("Rooms")->interactable());
  ASSERT_TRUE(Pump([&] { return !Client().isConnected && server_->PlayerIds().empty(); }));
}

TEST_F(ConnectTest, ADirectFailureSaysWhyAndOffersToTryAgain) {
  // Nothing listens on the next port: the attempt fails (14).
  const int port = server_->port();
  UseServer(port == 65535 ? port - 1 : port + 1);
  ASSERT_TRUE(Press("Connect"));
  ASSERT_TRUE(Pump([&] { return MessageOpen(); }));
  EXPECT_EQ(MessageText(), "Connecting on server, please wait");
  EXPECT_FALSE(Message()._ui->confirmButton->interactable());
  ASSERT_TRUE(Pump([&] { return Message()._ui->confirmButton->interactable(); }));
  EXPECT_EQ(MessageText(), Connect().Text(4));
  EXPECT_EQ(Message()._ui->confirmText->text(), "try again");

  // Trying again with the server there connects and closes the message.
  UseServer(port);
  Message()._ui->confirmButton->Press();
  ASSERT_TRUE(Pump([&] { return Client().isConnected && !MessageOpen(); }));
  EXPECT_TRUE(ButtonNamed("Rooms")->interactable());
}

TEST_F(ConnectTest, AMissingAcceptanceEndsAsAFailure) {
  // A server that takes the login but never accepts the connection.
  engine::NetServer silent;
  silent.SetCallbacks({[](const std::string&, const NetValues&) { return 0; }});
  ASSERT_TRUE(silent.Start(0, 4));
  UseServer(silent.port());
  ASSERT_TRUE(Press("Connect"));
  nettest::PumpFrames(silent, {&world}, int(NetworkClient::kAcceptanceTimeout * 60) - 30);
  EXPECT_TRUE(MessageOpen());
  EXPECT_FALSE(Message()._ui->confirmButton->interactable());
  nettest::PumpFrames(silent, {&world}, 60);
  EXPECT_TRUE(Message()._ui->confirmButton->interactable());
  EXPECT_EQ(MessageText(), Connect().Text(4));
  EXPECT_FALSE(ButtonNamed("Rooms")->interactable());
}

TEST_F(ConnectTest, FailureCodesPickTheirText) {
  EXPECT_EQ(ConnectManager::FailureText(71), 3u);
  for (int code : {14, 20, 0}) EXPECT_EQ(ConnectManager::FailureText(code), 4u) << code;
  // The texts read in the current language, with the value put in.
  EXPECT_NE(Connect().Text(3), Connect().Text(4));
  EXPECT_NE(Connect().Text(0, "Sol").find("Sol"), std::string::npos);
  EXPECT_EQ(Connect().Text(9), "");
}

class FullServerTest : public MenuFixture {
 protected:
  gameserver::GameServerOptions ServerOptions() override { return Options(1); }
};

TEST_F(FullServerTest, AFullServerIsNamedAsSuch) {
  engine::World other;
  auto& net = other.Service<engine::NetworkService>();
  ASSERT_TRUE(
      net.Connect("127.0.0.1", server_->port(), "", ConnectLoginData{"1", "Torv"}.ToValues()));
  ASSERT_TRUE(nettest::PumpUntil(*server_, {&other}, [&] { return net.isConnected(); }));
  ASSERT_TRUE(Press("Connect"));
  ASSERT_TRUE(nettest::PumpUntil(*server_, {&world, &other}, [&] {
    return MessageOpen() && Message()._ui->confirmButton->interactable();
  }));
  EXPECT_EQ(MessageText(), Connect().Text(3));
}

// Several host groups: the selection dialog shows group after group and a group's hosts.
class HostGroupsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    unsetenv(kGameServerSetting);
    auto config = std::make_shared<ConfiguracaoPelquin>(*Locator().configuracaoPelquin);
    const int port = server_->port();
    config->hostConfig = {
        {"North", {}, {{"N1", "127.0.0.1", port}}},
        {"South", {}, {{"S1", "127.0.0.1", 1}, {"S2", "127.0.0.1", port}}},
        {"East", {}, {{"E1", "127.0.0.1", port}}},
    };
    Locator().configuracaoPelquin = config;
  }
  SelectionMenu& Selection() { return *Connect()._selection.Get(); }
  std::string Description() { return Selection()._ui->description->text(); }
};

TEST_F(HostGroupsTest, GroupsThenHostsThenTheConnection) {
  ConnectManager& c = Connect();
  c.Configure();
  ASSERT_TRUE(Pump([&] { return Shown(Selection()); }));
  EXPECT_EQ(Description(), c.Text(0, "North"));
  c.ChangeServer(false);  // wraps to the last group
  EXPECT_EQ(Description(), c.Text(0, "East"));
  c.ChangeServer(false);
  EXPECT_EQ(Description(), c.Text(1, "South"));

  // Several hosts: the first confirm enters host mode, back returns to the first group.
  c.SelectServer();
  EXPECT_TRUE(c.hostVariation);
  EXPECT_EQ(Description(), c.Text(0, "S1"));
  c.BackEvent();
  EXPECT_FALSE(c.hostVariation);
  EXPECT_EQ(Description(), c.Text(0, "North"));

  // Host S1 refuses (nothing listens): the failure text, and the buttons usable again.
  c.ChangeServer(true);
  c.SelectServer();
  c.SelectServer();
  EXPECT_EQ(Description(), c.Text(2));
  EXPECT_FALSE(Selection()._ui->confirmButton->interactable());
  ASSERT_TRUE(Pump([&] { return Selection()._ui->confirmButton->interactable(); }));
  EXPECT_EQ(Description(), c.Text(4));

  c.ChangeServer(true);  // S2
  c.SelectServer();
  ASSERT_TRUE(Pump([&] { return Client().isConnected && !Shown(Selection()); }));
  EXPECT_TRUE(ButtonNamed("Rooms")->interactable());
}

TEST_F(HostGroupsTest, TheOlderChooserShowsTheHostsOfTheChosenGroup) {
  // The menu's own older chooser, which no control opens.
  auto* chooser = world.FindObjectOfType<ConnectionMenu>();
  ASSERT_TRUE(chooser);
  chooser->OpenSelection();
  EXPECT_EQ(Description(), "North");
  chooser->ChangeEvent(true);
  chooser->SelectEvent();  // South: its hosts
  EXPECT_EQ(Description(), "S1");
  chooser->ChangeEvent(true);
  EXPECT_EQ(Description(), "S2");
  chooser->SelectEvent();
  ASSERT_TRUE(Pump([&] { return Client().isConnected; }));
}

}  // namespace
