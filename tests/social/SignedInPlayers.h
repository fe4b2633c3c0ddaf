/*
 * Starts a backend, a game server and two clients in the order in which they depend on each other,
 * then steps them all from one loop. SetUp hands the backend's address to the server and the
 * server's port to the clients, so neither step can move ahead of the one that supplies it. Tests
 * act on a client through its Do and then call Pump, since nothing moves between calls: messages,
 * replies and frames advance only there. The remaining helpers read or press the friend screens by
 * the text they show.
 */
#pragma once
// Two whole clients in the main menu, Kael and Mira, each signed in to the web backend stand-in
// with a bearer token and connected to the game server stand-in, both stand-ins in this process
// and sharing a ticket key as scripts/run starts them: each client connects with the ticket the
// backend gives its player. Torv is a third player the backend knows.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/DeveloperComponents.h"
#include "engine/http/HttpService.h"
#include "engine/ui/UiService.h"
#include "multiplayer/connection/HostSetting.h"
#include "social/friends/FriendListManager.h"
#include "tests/multiplayer/RoadClient.h"
#include "tests/tools/backend/LocalBackend.h"
#include "tools/backend/SocialStore.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Rooms.h"
#include "tools/gameserver/Social.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"

namespace roadtest {

// The backend gets this as gameServerKey and the game server as ticketKey. The two must be equal
// for the backend's tickets to be accepted.
inline constexpr const char* kSharedKey = "the-stand-ins-shared-key";

// A derived fixture can change the server's options through Adjust and the set of stepped clients
// through Clients.
class SignedInPlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend.Start([](backend::BackendSettings& s) { s.gameServerKey = kSharedKey; }));
    backend.server().WithStore([&](backend::BackendStore& store) {
      // The order fixes the indexes in tokens: 0 is Kael, 1 is Mira and 2 is Torv. The ids, such
      // as "p-Kael", must match the ones SignIn builds from the client's name.
      for (const char* name : {"Kael", "Mira", "Torv"}) {
        const std::string id = std::string("p-") + name;
        store.CreateUser(id, name);
        tokens.push_back(backend.server().OpenSession(id, "desk", std::time(nullptr)));
      }
    });
    // The options are built in a lambda called on the spot, so Adjust runs after the defaults and
    // can override any of them before the server exists.
    server = std::make_unique<gameserver::GameServer>([&] {
      gameserver::GameServerOptions o;
      o.maxPlayers = 8;
      o.ticketKey = kSharedKey;
      o.backendUrl = backend.Url();
      Adjust(o);
      return o;
    }());
    // Both are attached before Start, so their calls are handled from the first connection on.
    rooms = std::make_unique<gameserver::Rooms>(*server);
    social = std::make_unique<gameserver::Social>(*server, *rooms);
    ASSERT_TRUE(server->Start());
    // The port is known only after Start, and the setting has to be in the environment before a
    // client connects.
    setenv(kGameServerSetting, ("127.0.0.1:" + std::to_string(server->port())).c_str(), 1);
    a = std::make_unique<RoadClient>("Kael");
    b = std::make_unique<RoadClient>("Mira");
    SignIn(*a, tokens[0]);
    SignIn(*b, tokens[1]);
    for (RoadClient* c : {a.get(), b.get()}) {
      ASSERT_TRUE(c->Press("Connect"));
      ASSERT_TRUE(Pump([&] { return c->Client().isConnected && !Open(*c, Message(*c)); }));
    }
  }
  void TearDown() override {
    // Teardown runs against the build order: the clients go before the server they talk to, and
    // social and rooms before the server they were built on.
    b.reset();
    a.reset();
    // The environment belongs to the whole process, so a later test would otherwise find this
    // server's old port.
    unsetenv(kGameServerSetting);
    social.reset();
    rooms.reset();
    server.reset();
    backend.Stop();
  }
  virtual void Adjust(gameserver::GameServerOptions&) {}

  // The client's backend connection, as the start-up leaves it for that token's player.
  void SignIn(RoadClient& c, const std::string& token) {
    c.Do([&] {
      engine::World& w = c.world();
      w.Service<engine::UiService>().instantAnimations = true;
      w.Service<DeveloperSettings>().enabled = true;  // the clan screens
      auto* conx = w.CreateObject("Backend")->AddComponent<DBConx>();
      conx->baseURL = backend.Url();
      conx->Initialize("Bearer " + token);
      DBConx::instance = conx;
      StaticComponents::instance->socialManager->userId = "p-" + c.name();
    });
  }
  // Steps the server, every client and the extra worlds until done, letting the backend's
  // replies arrive.
  bool Pump(const std::function<bool()>& done, std::vector<engine::World*> extra = {}) {
    // The limit is 20 seconds of real time, not of stepped frames, because the backend's replies
    // arrive in real time. Running out returns false.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      server->Poll(0);
      bool waiting = false;
      for (RoadClient* c : Clients()) {
        c->Step(nettest::kFrame);
        waiting |= c->world().Service<engine::HttpService>().InFlight() > 0;
      }
      for (engine::World* w : extra) w->Step(nettest::kFrame);
      // Each pass advances the game by a frame. Without this pause, a pending request would let
      // the game's own timers run far ahead of the reply.
      if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  virtual std::vector<RoadClient*> Clients() { return {a.get(), b.get()}; }

  template <class T>
  static T& Find(RoadClient& c) {
    return *c.world().FindObjectOfType<T>(true);
  }
  static FriendListManager& Friends(RoadClient& c) {
    return *c.Do([&] { return GameComponents::instance->_friendManager.Get(); });
  }
  static MessageMenu& Message(RoadClient& c) { return *Friends(c)._messageMenu.Get(); }
  // A screen without a canvas object counts as closed. The client parameter is not used.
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
    // The list can hold empty entries and rows not in use, and both are skipped.
    for (auto& r : Friends(c)._multipleSelection->buttonList)
      if (r && r->Enable()) out.emplace_back(r->tittleText->text(), r->tittleText->color);
    return out;
  }
  static void Click(RoadClient& c, const std::string& row) {
    c.Do([&] {
      // The first row with this title is clicked and the search ends there; a missing title is
      // reported as a failure without stopping the test.
      for (auto& r : Friends(c)._multipleSelection->buttonList)
        if (r && r->Enable() && r->tittleText->text() == row) return r->OnClick();
      ADD_FAILURE() << "no row " << row;
    });
  }
  // Fits a player with exactly one friend, since a second row fails the check. Online is read from
  // the colour: pure green (0, 1, 0) passes, while white (1, 1, 1) fails on its red part.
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
  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<gameserver::Rooms> rooms;
  std::unique_ptr<gameserver::Social> social;
  std::unique_ptr<RoadClient> a, b;
};

}  // namespace roadtest
