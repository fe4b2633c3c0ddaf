#pragma once
// Whole clients in one process, as app/ registers them and started in the main menu, against
// the game server stand-in. The class-wide instances a client process has once (the locator,
// the menu's and the arena's locators, the lobby and match channels, the outfit pool) are
// switched in while that client runs; everything else is each client's own world.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "characters/outfit/OutfitPooling.h"
#include "core/StaticComponents.h"
#include "core/backend/DBConx.h"
#include "core/startup/SceneFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/NetworkService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiService.h"
#include "fighter/Player.h"
#include "fighter/Proxy.h"
#include "fighter/combat/PlayerLife.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/Room.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/RoomManager.h"
#include "multiplayer/single/RoomSingle.h"
#include "tests/engine/net/Pump.h"
#include "ui/MessageMenu.h"

namespace roadtest {

class RoadClient {
 public:
  explicit RoadClient(std::string name) : name_(std::move(name)) {
    Clear();
    world_ = std::make_unique<engine::World>();
    world_->MakeCurrent();
    world_->SetPrefs(engine::PreferenceStore::OpenInMemory());
    world_->resources().SetRoot(GAME_SOURCE_DIR "/assets");
    RegisterGame(*world_);
    world_->scenes().LoadImmediately("Game");
    StaticComponents::instance->socialManager->SetNickname(name_);
    Save();
  }
  ~RoadClient() {
    Activate();
    world_.reset();
    Clear();
  }

  // Runs f as this client's process would.
  template <class F>
  auto Do(F&& f) {
    Activate();
    struct Restore {
      RoadClient* c;
      ~Restore() { c->Save(); }
    } restore{this};
    return f();
  }
  void Step(float dt) {
    Do([&] { world_->Step(dt); });
  }

  engine::World& world() { return *world_; }
  const std::string& name() const { return name_; }
  std::string Scene() { return world_->scenes().activeSceneName(); }
  NetworkClient& Client() { return *statics_->networkClient.Get(); }
  int Id() { return world_->Service<engine::NetworkService>().playerId(); }
  ArenaComponents* Arena() { return arena_.Get(); }
  Player* Local() { return world_->FindObjectOfType<Player>(); }
  std::vector<Proxy*> Copies() { return world_->FindObjectsOfType<Proxy>(); }
  // The copy of that owner's fighter on this client, or null.
  Proxy* CopyOf(const std::string& owner) {
    for (Proxy* p : Copies())
      if (p->gameObject()->name == owner) return p;
    return nullptr;
  }
  // The life this client sees of a fighter: its own, or the copy of that owner's; -1 when it has
  // none.
  float LifeOf(const std::string& owner) {
    PlayerComponent* f = owner == name_ ? static_cast<PlayerComponent*>(Local()) : CopyOf(owner);
    PlayerLife* life = f ? f->Life() : nullptr;
    return !life ? -1.f : f == Local() ? life->life : life->GetLife();
  }
  float X() {
    Player* p = Local();
    return p ? p->transform()->position().x : 0;
  }
  // A key of the keyboard goes down or up, as the window delivers it.
  void Key(engine::KeyCode key, bool down) {
    Do([&] {
      auto& input = world_->Service<engine::Input>();
      down ? input.InjectKeyDown(key) : input.InjectKeyUp(key);
    });
  }
  // Presses the shown, usable button of that object name; false when there is none.
  bool Press(const char* name) {
    return Do([&] {
      engine::GameObject* o = world_->Find(name);
      auto* b = o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
      if (!b || !b->interactable()) return false;
      b->Press();
      return true;
    });
  }
  // Touches the shown, usable button of that object name where the player would: down and up
  // at its middle, delivered with the next frame; false when there is none.
  bool Touch(const char* name) {
    return Do([&] {
      engine::GameObject* o = world_->Find(name);
      auto* b = o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
      if (!b || !b->interactable()) return false;
      const engine::Vector2 at = o->GetComponent<engine::RectTransform>()->screenRect().center();
      engine::EventSystem& events = world_->Service<engine::UiService>().events();
      events.Feed({engine::PointerInput::Kind::Down, 0, at, {}});
      events.Feed({engine::PointerInput::Kind::Up, 0, at, {}});
      return true;
    });
  }

 private:
  static void Clear() {
    StaticComponents::instance.Reset();
    GameComponents::instance.Reset();
    MenuServer::instance.Reset();
    RoomSingle::instance.Reset();
    ArenaComponents::instance.Reset();
    Room::instance.Reset();
    DBConx::instance.Reset();
    OutfitPooling::instance.Reset();
  }
  void Activate() {
    world_->MakeCurrent();
    StaticComponents::instance = statics_;
    GameComponents::instance = game_;
    MenuServer::instance = menu_;
    RoomSingle::instance = single_;
    ArenaComponents::instance = arena_;
    Room::instance = room_;
    DBConx::instance = conx_;
    OutfitPooling::instance = pool_;
  }
  void Save() {
    statics_ = StaticComponents::instance;
    game_ = GameComponents::instance;
    menu_ = MenuServer::instance;
    single_ = RoomSingle::instance;
    arena_ = ArenaComponents::instance;
    room_ = Room::instance;
    conx_ = DBConx::instance;
    pool_ = OutfitPooling::instance;
  }

  std::string name_;
  std::unique_ptr<engine::World> world_;
  engine::Ref<StaticComponents> statics_;
  engine::Ref<GameComponents> game_;
  engine::Ref<MenuServer> menu_;
  engine::Ref<RoomSingle> single_;
  engine::Ref<ArenaComponents> arena_;
  engine::Ref<Room> room_;
  engine::Ref<DBConx> conx_;
  engine::Ref<OutfitPooling> pool_;
};

// Steps every client and polls the server until done() holds (or 20 s of wall time).
template <class Server>
bool PumpUntil(Server& server, std::initializer_list<RoadClient*> clients,
               const std::function<bool()>& done) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    server.Poll(0);
    for (RoadClient* c : clients) c->Step(nettest::kFrame);
  }
  return true;
}

// Steps every client and polls the server for that many frames.
template <class Server>
void PumpFrames(Server& server, std::initializer_list<RoadClient*> clients, int frames) {
  for (int i = 0; i < frames; ++i) {
    server.Poll(0);
    for (RoadClient* c : clients) c->Step(nettest::kFrame);
  }
}

// Presses the room button of that name once the room list shows it usable.
template <class Server>
void PressRoom(Server& server, std::initializer_list<RoadClient*> all, RoadClient& c,
               const std::string& roomName) {
  ButtonConnectRoom* room = nullptr;
  ASSERT_TRUE(PumpUntil(server, all, [&] {
    return c.Do([&] {
      for (ButtonConnectRoom* r : c.world().FindObjectsOfType<ButtonConnectRoom>())
        if (r->roomProperty.roomName == roomName && r->button->interactable()) room = r;
      return room != nullptr;
    });
  })) << roomName;
  c.Do([&] { room->button->Press(); });
}

// From the menu through the room list into the named room, up to its respawn button, which it
// presses.
template <class Server>
void EnterRoom(Server& server, std::initializer_list<RoadClient*> all, RoadClient& c,
               const std::string& roomName) {
  ASSERT_TRUE(c.Press("Connect"));
  ASSERT_TRUE(PumpUntil(server, all, [&] { return c.Client().isConnected && c.Press("Rooms"); }));
  PressRoom(server, all, c, roomName);
  auto confirm = [&] {
    auto* m = c.world().FindObjectOfType<MessageMenu>();
    return m && m->_ui->confirmButton->isActiveAndEnabled() && m->_ui->confirmButton->interactable()
               ? m
               : nullptr;
  };
  ASSERT_TRUE(PumpUntil(server, all, [&] { return c.Do(confirm) != nullptr; }));
  c.Do([&] { confirm()->_ui->confirmButton->Press(); });
  ASSERT_TRUE(
      PumpUntil(server, all, [&] { return c.Scene() == "Multiplayer" && c.Press("Respawn"); }));
}

// Taps a key: down for a frame, then up, with the frames it takes polled.
template <class Server>
void Tap(Server& server, std::initializer_list<RoadClient*> all, RoadClient& c,
         engine::KeyCode key) {
  c.Key(key, true);
  PumpFrames(server, all, 2);
  c.Key(key, false);
  PumpFrames(server, all, 2);
}

// Holds A or D until the client's fighter has walked to x, then lets go and lets the copies
// catch up; false when it never gets there.
template <class Server>
bool WalkTo(Server& server, std::initializer_list<RoadClient*> all, RoadClient& c, float x) {
  const bool right = c.X() < x;
  const engine::KeyCode key = right ? engine::KeyCode::D : engine::KeyCode::A;
  c.Key(key, true);
  const bool there = PumpUntil(server, all, [&] { return right ? c.X() >= x : c.X() <= x; });
  c.Key(key, false);
  PumpFrames(server, all, 40);
  return there;
}

}  // namespace roadtest
