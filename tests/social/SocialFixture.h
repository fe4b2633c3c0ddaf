#pragma once
// The client as app/ registers it in the main menu, against the game server stand-in (rooms
// and social calls) and the web backend stand-in, both in this process. The local player is
// Kael, signed in with a bearer token; Mira is a second player whose game-server connection is
// a raw peer that records the lobby calls it receives.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/backend/DBConx.h"
#include "engine/http/HttpService.h"
#include "engine/net/NetworkView.h"
#include "engine/ui/UiService.h"
#include "social/friends/FriendListManager.h"
#include "tests/multiplayer/MenuFixture.h"
#include "tests/tools/backend/LocalBackend.h"
#include "tools/backend/SocialStore.h"
#include "tools/gameserver/Social.h"
#include "ui/MultipleSelection.h"

class SocialFixture : public MenuFixture {
 protected:
  void SetUp() override {
    world.MakeCurrent();  // the client's world, not the peer's made after it
    ASSERT_TRUE(backend_.Start());
    backend_.server().WithStore([&](backend::BackendStore& store) {
      store.CreateUser("p-kael", "Kael");
      store.CreateUser("p-mira", "Mira");
      token_ = backend_.server().OpenSession("p-kael", "desk", std::time(nullptr));
    });
    MenuFixture::SetUp();
    social_ = std::make_unique<gameserver::Social>(*server_, *rooms_);
    world.Service<engine::UiService>().instantAnimations = true;
    // The patcher's backend client, as the start-up leaves it.
    auto* conx = world.CreateObject("Backend")->AddComponent<DBConx>();
    DBConx::instance = conx;
    conx->baseURL = "http://127.0.0.1:" + std::to_string(backend_.port()) + "/";
    conx->Initialize("Bearer " + token_);
    SocialManager& me = *Locator().socialManager.Get();
    me.userId = "p-kael";
    me.userName = "Kael";
  }
  void TearDown() override {
    DBConx::instance.Reset();
    MenuFixture::TearDown();
    backend_.Stop();
  }

  // Steps the client (and the peer) until done, letting the backend's replies arrive.
  bool Wait(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      server_->Poll(0);
      world.Step(1.f / 60);
      peer_.Step(1.f / 60);
      if (world.Service<engine::HttpService>().InFlight() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Mira's raw connection, recording the menu calls it receives.
  void ConnectPeer() {
    using engine::NetType;
    auto* menu = peer_.CreateObject("MenuServer")
                     ->AddComponent<engine::NetworkView>(gameserver::kMenuServerView);
    peer_.CreateObject("NetworkClient")
        ->AddComponent<engine::NetworkView>(gameserver::kNetworkClientView);
    peerMenu_ = menu;
    for (const char* call : {"PrivateMessage"})
      menu->RegisterRpc(call, {NetType::String, NetType::String, NetType::String},
                        [this, call](const engine::NetValues& a, const engine::MessageInfo&) {
                          peerGot_.push_back(std::string(call) + ":" + std::get<std::string>(a[1]));
                        });
    menu->RegisterRpc("Tavok_ConnectedToRoom", {NetType::String},
                      [this](const engine::NetValues&, const engine::MessageInfo&) {
                        peerGot_.push_back("room");
                      });
    auto& net = peer_.Service<engine::NetworkService>();
    ASSERT_TRUE(
        net.Connect("127.0.0.1", server_->port(), "",
                    {std::string("1"), std::string("Mira"), std::string("TG"), int32_t(0),
                     std::string(), std::string(), int32_t(0), std::string("p-mira"), int32_t(0)}));
    ASSERT_TRUE(Wait([&] { return net.playerId() != 0; }));
  }

  FriendListManager& Friends() { return *GameComponents::instance->_friendManager.Get(); }
  MultipleSelectionManager& Options() { return *Friends()._multipleSelection.Get(); }
  // The titles of the option rows in use, with their colours' green component.
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (auto& b : Options().buttonList)
      if (b && b->Enable()) out.push_back(b->tittleText->text());
    return out;
  }
  SelectButton* Row(const std::string& title) {
    for (auto& b : Options().buttonList)
      if (b && b->Enable() && b->tittleText->text() == title) return b.Get();
    return nullptr;
  }

  LocalBackend backend_;
  std::string token_;
  std::unique_ptr<gameserver::Social> social_;
  engine::World peer_;
  engine::NetworkView* peerMenu_ = nullptr;
  std::vector<std::string> peerGot_;
};
