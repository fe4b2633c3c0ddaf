#pragma once
// The client as app/ registers it, started in the main menu, and the game server stand-in with
// its rooms in this process on a loopback port; the client's connect screen offers that
// server alone (through GAME_SERVER_ADDRESS). Frames are stepped by hand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "core/StaticComponents.h"
#include "core/startup/SceneFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/net/NetworkService.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/ConnectManager.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "tests/engine/net/Pump.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"
#include "ui/MessageMenu.h"

class MenuFixture : public ::testing::Test {
 protected:
  virtual std::vector<gameserver::RoomPreset> Presets() { return gameserver::DefaultRooms(); }
  virtual gameserver::GameServerOptions ServerOptions() { return Options(8); }
  static gameserver::GameServerOptions Options(int maxPlayers) {
    gameserver::GameServerOptions o;
    o.maxPlayers = maxPlayers;
    o.coinRate = 3;
    o.fightClockStep = nettest::kFrame;  // the fixture polls once a frame
    return o;
  }
  // Without rooms the server accepts connections and answers no lobby call.
  virtual bool WithRooms() { return true; }

  void SetUp() override {
    server_ = std::make_unique<gameserver::GameServer>(ServerOptions());
    ASSERT_TRUE(server_->Start());
    if (WithRooms()) rooms_ = std::make_unique<gameserver::Rooms>(*server_, Presets());
    UseServer(server_->port());
    world.SetPrefs(engine::PreferenceStore::OpenInMemory());
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    RegisterGame(world);
    ASSERT_TRUE(world.scenes().LoadImmediately("Game"));
    Frames(2);
  }
  void TearDown() override { unsetenv(kGameServerSetting); }

  static void UseServer(int port) {
    setenv(kGameServerSetting, ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
  }

  bool Pump(const std::function<bool()>& done) {
    return nettest::PumpUntil(*server_, {&world}, done);
  }
  void Frames(int n) { nettest::PumpFrames(*server_, {&world}, n); }
  void Seconds(float s) { Frames(int(s * 60) + 1); }

  StaticComponents& Locator() { return *StaticComponents::instance.Get(); }
  NetworkClient& Client() { return *Locator().networkClient.Get(); }
  ConnectManager& Connect() { return *GameComponents::instance->_connectManager.Get(); }
  MessageMenu& Message() { return *world.FindObjectOfType<MessageMenu>(true); }
  engine::Button* ButtonNamed(const char* name) {
    engine::GameObject* o = world.Find(name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  static bool Shown(const MenuCharacterUpgrade& screen) {
    auto* root = screen.animationParams.canvasObject();
    return root && root->activeInHierarchy();
  }
  bool MessageOpen() { return Shown(Message()); }
  std::string MessageText() { return Message()._ui->messageText->text(); }
  bool Press(const char* name) {
    engine::Button* b = ButtonNamed(name);
    if (!b || !b->interactable()) return false;
    b->Press();
    return true;
  }
  // Presses Connect and waits for the server's acceptance and the waiting message to close.
  void ConnectToServer() {
    ASSERT_TRUE(Press("Connect"));
    ASSERT_TRUE(Pump([&] { return Client().isConnected && !MessageOpen(); }));
  }
  int ServerId() { return world.Service<engine::NetworkService>().playerId(); }

  engine::World world;
  std::unique_ptr<gameserver::GameServer> server_;
  std::unique_ptr<gameserver::Rooms> rooms_;
};
