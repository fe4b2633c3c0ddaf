#include "app/ArenaDeveloperScene.h"

#include <memory>
#include <string>

#include "core/StaticComponents.h"
#include "data/Match.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/net/NetworkView.h"
#include "engine/net/SceneViews.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "multiplayer/ArenaBuilder.h"
#include "multiplayer/HostSetting.h"
#include "multiplayer/NetworkClient.h"
#include "multiplayer/Room.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace {

// The server's first open room.
constexpr int kRoomGroup = 1;
constexpr const char* kKeys = "A / D walk    Space jump";

// Walks the lobby's road without its screens: connect, enter the room, join its group, spawn.
class ArenaDeveloperJoin : public Component {
 public:
  Ref<Text> status;

  void Awake() override {
    view_ = gameObject()->AddComponent<NetworkView>(sceneviews::kMenuServer);
    view_->RegisterRpc<std::string>("Tavok_ConnectedToRoom", [this](const std::string& room) {
      StaticComponents* statics = StaticComponents::instance.Get();
      if (NetworkClient* client = statics ? statics->networkClient.Get() : nullptr)
        client->ConfigureRoomInfo(room);
      Show("Joining the room's group ...");
      view_->RPC("JoinPlayerToGroup");
    });
    view_->RegisterRpc<int32_t, int32_t>("Tavok_PlayerJoinedGroup",
                                         [this](const int32_t&, const int32_t&) {
                                           Show(kKeys);
                                           if (Room* room = Room::instance.Get()) room->Respaw();
                                         });
    view_->RegisterRpc<std::string>("Error", [this](const std::string& code) {
      Show("The room refused to take the player (" + code + ").");
    });
  }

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
          if (!self) return;
          self->Show("Entering the room ...");
          self->view_->RPC("ConnectRoom", int32_t(kRoomGroup));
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
  Ref<NetworkView> view_;
};

void BuildScene(World& world) {
  StaticComponents* statics = StaticComponents::Instance();
  std::shared_ptr<const Map> map;
  if (statics && statics->configuracaoPelquin)
    if (const Map* first = statics->configuracaoPelquin->Map().GetMapByIndex(0))
      map = std::make_shared<Map>(*first);
  BuildArenaObjects(world, map);
  if (map && world.templates().Has(map->Path))
    world.templates().Instantiate(map->Path, map->instantiateMapPos.ToVector3(), {});

  GameObject* room = world.CreateObject("Room");
  room->AddComponent<NetworkView>(sceneviews::kRoom);
  room->AddComponent<Room>();

  Canvas* canvas = world.CreateObject("ArenaCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  RectTransform* root = EnsureRect(canvas->gameObject());
  Text* status = uibuild::Label("Status", root, {900, 40}, {0, 320}, 22);
  status->color = Color::White();
  auto* join = world.CreateObject("ArenaJoin")->AddComponent<ArenaDeveloperJoin>();
  join->status = status;
}

}  // namespace

void RegisterArenaDeveloperScene(World& world) {
  world.scenes().Register(kArenaDeveloperScene, 92, &BuildScene);
}
