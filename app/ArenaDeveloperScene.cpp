#include "app/ArenaDeveloperScene.h"

#include <string>

#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace {

// The server's first open room.
constexpr int kRoomGroup = 1;

// Connects and asks for the room; the lobby channel loads the arena on its answer.
class ArenaDeveloperJoin : public Component {
 public:
  Ref<Text> status;

  void Start() override {
    StaticComponents* statics = StaticComponents::instance.Get();
    NetworkClient* client = statics ? statics->networkClient.Get() : nullptr;
    auto hosts = GameServerHosts(statics ? statics->configuracaoPelquin.get() : nullptr);
    if (!client || hosts.empty() || hosts[0].hostList.empty()) {
      Show("No game server is configured.");
      return;
    }
    // Without a sign-in the player has no name yet; the name plate shows this one.
    if (SocialManager* social = statics->socialManager.Get())
      if (social->userName.empty())
        social->SetNickname("Guest" + std::to_string(Random::Range(100, 1000)));
    const Host host = hosts[0].hostList[0];
    Show("Connecting to " + host.ipToConnect + ":" + std::to_string(host.port) + " ...");
    Ref<ArenaDeveloperJoin> self(this);
    client->ConnectServer(
        host,
        [self] {
          MenuServer* lobby = MenuServer::instance.Get();
          if (!self || !lobby) return;
          self->Show("Entering the room ...");
          lobby->ConnectRoom(kRoomGroup, [self](const FeedbackData&) {
            if (self) self->Show("The room did not take the player; see the log.");
          });
        },
        [self](int code) {
          if (self)
            self->Show("No game server answered (code " + std::to_string(code) +
                       "); start one with scripts/run.");
        });
  }

 private:
  void Show(const std::string& text) {
    log::Info("arena: " + text);
    if (Text* t = status.Get()) t->SetText(EscapeRichText(text));
  }
};

void BuildScene(World& world) {
  StaticComponents::Instance();
  if (!MenuServer::instance) world.CreateObject("MenuServer")->AddComponent<MenuServer>();
  Canvas* canvas = world.CreateObject("ArenaJoinCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  Text* status = uibuild::Label("Status", EnsureRect(canvas->gameObject()), {900, 40}, {}, 22);
  status->color = Color::White();
  world.CreateObject("ArenaJoin")->AddComponent<ArenaDeveloperJoin>()->status = status;
}

}  // namespace

void RegisterArenaDeveloperScene(World& world) {
  world.scenes().Register(kArenaDeveloperScene, 92, &BuildScene);
}
