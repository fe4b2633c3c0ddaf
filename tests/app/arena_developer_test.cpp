// The developer scene "Arena" from a fresh data folder, against the web backend and sign-in
// stand-ins and the game server stand-in on loopback, the game server checking the tickets the
// backend gives: the scene signs the player in and registers a guest as the start-up does, then
// enters the first open room; every refusal stays on the scene as a line.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/Game.h"
#include "core/StaticComponents.h"
#include "core/backend/AuthController.h"
#include "core/startup/Patcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/http/HttpService.h"
#include "engine/platform/SignIn.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "fighter/Player.h"
#include "multiplayer/connection/HostSetting.h"
#include "tests/engine/net/Pump.h"
#include "tests/tools/backend/LocalBackend.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"

namespace {

constexpr const char* kSharedKey = "the-arena-scenes-shared-key";

class ArenaDeveloperScene : public ::testing::Test {
 protected:
  // Starts the stand-ins (the game server with that ticket key) and the client in "Arena";
  // adjust runs on the client's world before the scene loads.
  void Start(const std::string& serverKey, const std::function<void(engine::World&)>& adjust) {
    PatcherGooglePlay::Status = GooglePlayLoginStatus::Waiting;
    ASSERT_TRUE(backend.Start([](backend::BackendSettings& s) { s.gameServerKey = kSharedKey; }));
    server = std::make_unique<gameserver::GameServer>([&] {
      gameserver::GameServerOptions o;
      o.maxPlayers = 8;
      o.ticketKey = serverKey;
      o.backendUrl = backend.Url();
      o.fightClockStep = nettest::kFrame;
      return o;
    }());
    rooms = std::make_unique<gameserver::Rooms>(*server);
    ASSERT_TRUE(server->Start());
    setenv(kGameServerSetting, ("127.0.0.1:" + std::to_string(server->port())).c_str(), 1);
    setenv("GAME_BACKEND_URL", backend.Url().c_str(), 1);
    setenv(engine::SignIn::kServiceUrlSetting, backend.Url("signin/").c_str(), 1);
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    world->SetPrefs(engine::PreferenceStore::OpenInMemory());
    world->resources().SetRoot(GAME_SOURCE_DIR "/assets");
    RegisterGame(*world);
    if (adjust) adjust(*world);
    ASSERT_TRUE(world->scenes().LoadImmediately("Arena"));
  }
  void TearDown() override {
    world.reset();
    unsetenv(kGameServerSetting);
    unsetenv("GAME_BACKEND_URL");
    unsetenv(engine::SignIn::kServiceUrlSetting);
    unsetenv(PatcherAutoplay::kSetting);
    rooms.reset();
    server.reset();
    backend.Stop();
    PatcherGooglePlay::Status = GooglePlayLoginStatus::Waiting;
  }

  // Steps the game server and the client until done, letting the backend's replies arrive.
  bool Pump(const std::function<bool()>& done, int seconds = 20) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      server->Poll(0);
      world->Step(nettest::kFrame);
      if (world->Service<engine::HttpService>().InFlight() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  std::string Scene() { return world->scenes().activeSceneName(); }
  std::string StatusLine() {
    engine::GameObject* o = world->Find("Status");
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string();
  }
  bool Press(const char* name) {
    engine::GameObject* o = world->Find(name);
    auto* b = o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
    if (!b || !b->interactable()) return false;
    b->Press();
    return true;
  }

  LocalBackend backend;
  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<gameserver::Rooms> rooms;
  std::unique_ptr<engine::World> world;
};

TEST_F(ArenaDeveloperScene, AFreshDataFolderRegistersAGuestAndSpawnsInTheFirstOpenRoom) {
  Start(kSharedKey, nullptr);
  ASSERT_TRUE(Pump([&] { return Scene() == "Multiplayer" && Press("Respawn"); }))
      << "the scene says: " << StatusLine();
  ASSERT_TRUE(Pump([&] { return world->FindObjectOfType<Player>() != nullptr; }));
  // The name the arena shows is the registered account's.
  const std::string name = StaticComponents::instance->socialManager->userName;
  EXPECT_EQ(name.rfind("Guest", 0), 0u) << name;
  std::optional<std::string> account;
  backend.server().WithStore(
      [&](backend::BackendStore& store) { account = store.PlayerByNickname(name); });
  EXPECT_EQ(account, world->Service<engine::SignIn>().playerId()) << name;
}

TEST_F(ArenaDeveloperScene, EveryRefusalStaysOnTheSceneAsALine) {
  struct Case {
    const char* what;
    std::string serverKey;
    std::function<void(engine::World&)> adjust;
    const char* line;
  };
  const Case cases[] = {
      {"the sign-in refuses", kSharedKey,
       [](engine::World& w) { w.Service<engine::SignIn>().SetFailing(true); },
       "The platform sign-in failed"},
      {"the backend does not answer", kSharedKey,
       [](engine::World&) { setenv("GAME_BACKEND_URL", "http://127.0.0.1:9/", 1); },
       "The backend did not answer the login"},
      {"the backend refuses the guest's nickname", kSharedKey,
       [](engine::World&) { setenv(PatcherAutoplay::kSetting, "ab", 1); },
       "The backend refused to register ab (code 4"},
      {"the game server refuses the backend's ticket", "a key the backend never signs with",
       nullptr, "No game server answered (code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.serverKey, c.adjust);
    EXPECT_TRUE(Pump([&] { return StatusLine().rfind(c.line, 0) == 0; }, 30))
        << "the scene says: " << StatusLine();
    EXPECT_EQ(Scene(), "Arena");
    TearDown();
  }
}

}  // namespace
