#pragma once
// Two fighter clients in one process against the in-process game server stand-in. Each
// client is a whole client world (the game's registration, its locator, an arena); the
// class-wide instances a client process has once (the locator, the arena's locator, the
// room's match channel, the outfit pool) are switched in while that client steps.

#include <memory>
#include <string>
#include <vector>

#include "characters/outfit/OutfitPooling.h"
#include "engine/net/NetworkService.h"
#include "engine/net/NetworkView.h"
#include "engine/net/SceneViews.h"
#include "fighter/Player.h"
#include "fighter/Proxy.h"
#include "multiplayer/arena/Room.h"
#include "multiplayer/single/RoomSingle.h"
#include "tests/engine/net/Pump.h"
#include "tests/fighter/FighterFixture.h"
#include "tools/gameserver/GameServer.h"

namespace fightertest {

class Client {
 public:
  explicit Client(std::string name) : name_(std::move(name)) {
    Clear();
    arena_ = std::make_unique<Arena>();
    {
      engine::World::BuildScope scope(arena_->world);
      engine::GameObject* channel = arena_->world.CreateObject("Room");
      channel->AddComponent<engine::NetworkView>(engine::sceneviews::kRoom);
      channel->AddComponent<Room>();
    }
    Save();
  }
  ~Client() {
    Activate();
    arena_.reset();
    Clear();
  }

  void Activate() {
    arena_->world.MakeCurrent();
    StaticComponents::instance = statics_;
    ArenaComponents::instance = locator_;
    Room::instance = room_;
    OutfitPooling::instance = pool_;
  }
  void Step(float dt) {
    Activate();
    arena_->world.Step(dt);
    Save();
  }
  bool Connect(uint16_t port) {
    Activate();
    return net().Connect("127.0.0.1", port, "",
                         {std::string("1"), name_, std::string("TAG"), int32_t(0), std::string(),
                          std::string(), int32_t(0), std::string("uid"), int32_t(0)});
  }

  engine::NetworkService& net() { return arena_->world.Service<engine::NetworkService>(); }
  Arena& arena() { return *arena_; }
  engine::World& world() { return arena_->world; }
  const std::string& name() const { return name_; }
  Player* Local() { return arena_->world.FindObjectOfType<Player>(); }
  std::vector<Proxy*> Copies() { return arena_->world.FindObjectsOfType<Proxy>(); }
  Proxy* CopyOf(const std::string& owner) {
    for (Proxy* p : Copies())
      if (p->gameObject()->name == owner) return p;
    return nullptr;
  }

 private:
  static void Clear() {
    StaticComponents::instance.Reset();
    ArenaComponents::instance.Reset();
    Room::instance.Reset();
    OutfitPooling::instance.Reset();
  }
  void Save() {
    statics_ = StaticComponents::instance;
    locator_ = ArenaComponents::instance;
    room_ = Room::instance;
    pool_ = OutfitPooling::instance;
  }
  std::string name_;
  std::unique_ptr<Arena> arena_;
  engine::Ref<StaticComponents> statics_;
  engine::Ref<ArenaComponents> locator_;
  engine::Ref<Room> room_;
  engine::Ref<OutfitPooling> pool_;
};

// Steps both clients and polls the server until done() holds (or 20 s of wall time).
inline bool PumpUntil(gameserver::GameServer& server, Client& a, Client& b,
                      const std::function<bool()>& done) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    server.Poll(0);
    a.Step(kFrame);
    b.Step(kFrame);
  }
  return true;
}

inline void PumpFor(gameserver::GameServer& server, Client& a, Client& b, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) {
    server.Poll(0);
    a.Step(kFrame);
    b.Step(kFrame);
  }
}

}  // namespace fightertest
