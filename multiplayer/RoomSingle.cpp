/*
 * Carries the single match's calls in both directions over one network view. Awake claims the
 * instance, keeps the object across scene loads, makes sure a view exists and only then registers
 * the handlers, because registration does nothing without a view. Incoming calls update the
 * participants, the round state and the shared network client, pass a chat line on, or are merely
 * logged. A respawn order from the server is answered by the same method that requests a respawn.
 * Outgoing calls are skipped when there is no view.
 */
#include "multiplayer/RoomSingle.h"

#include <cstdint>

#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/net/NetworkView.h"
#include "engine/net/SceneViews.h"
#include "multiplayer/ArenaChat.h"
#include "multiplayer/ArenaComponents.h"
#include "multiplayer/NetworkClient.h"

namespace lg = engine::log;

engine::Ref<RoomSingle> RoomSingle::instance;

void RoomSingle::Awake() {
  // Another channel is alive, so this one removes its own object and leaves before it claims the
  // instance or registers a handler. A channel that is already being destroyed does not count, and
  // the new one takes over from it.
  if (!instance.IsGoneOrDestroying() && instance.Get() != this) {
    gameObject()->world().Destroy(gameObject());
    return;
  }
  instance = this;
  owner_ = true;
  gameObject()->world().DontDestroyOnLoad(gameObject());
  if (!GetComponent<engine::NetworkView>())
    gameObject()->AddComponent<engine::NetworkView>(engine::sceneviews::kRoomSingle);
  RegisterHandlers();
}

void RoomSingle::OnDestroy() {
  // A duplicate that destroyed itself in Awake never became owner, so its end leaves the live
  // channel published.
  if (owner_ && instance.Get() == this) instance.Reset();
}

engine::NetworkView* RoomSingle::View() {
  auto* view = GetComponent<engine::NetworkView>();
  if (!view) lg::Warning("single match: the channel has no network view");
  return view;
}

void RoomSingle::RegisterHandlers() {
  engine::NetworkView* v = View();
  if (!v) return;
  using S = std::string;
  // The template arguments are the types of the call's arguments in the order they are sent, and
  // must change together with the handler's parameters.
  v->RegisterRpc<S, int32_t, int32_t>(
      "StartGame", [this](const S& participants, const int32_t& rounds, const int32_t& mapId) {
        StartGame(participants, rounds, mapId);
      });
  v->RegisterRpc<int32_t, bool>("ConfigureGame", [](const int32_t& mapId, const bool&) {
    lg::Info(lg::Cat("single match: map ", mapId, "; no single-match arena in this client"));
  });
  v->RegisterRpc<>("DoRespaw", [this] { Respaw(); });
  v->RegisterRpc<int32_t>("SetRound", [this](const int32_t& id) { roundId = id; });
  // Capturing the pointer by value is enough: it points to a string literal, which lives as long
  // as the program, while the loop variable does not.
  for (const char* call : {"SetReady", "Winner", "LoseGame"})
    v->RegisterRpc<>(call, [call] { lg::Info(lg::Cat("single match: ", call, " not shown")); });
  v->RegisterRpc<S, S, S, int32_t>(
      "UpdateChat", [](const S& name, const S& tag, const S& message, const int32_t& color) {
        // Lines that come before the arena (on the match card) have nowhere to go.
        ArenaComponents* arena = ArenaComponents::Get();
        ArenaChat* chat = arena ? arena->arenaChat.Get() : nullptr;
        StaticComponents* s = StaticComponents::instance.Get();
        // The chat shows the line and the static components supply data for composing it, so the
        // line is dropped if either is absent.
        if (!chat || !s || !s->others)
          return lg::Info("single match: a chat line before the arena is dropped");
        chat->UpdateChat(ArenaChat::ChatText(*s->others, name, tag, 0, color, message), 0);
      });
}

void RoomSingle::StartGame(const std::string& participants, int rounds, int mapId) {
  std::vector<RoomSingleUserInfo> read;
  std::string error;
  // The text is read into a local list, so a failure leaves no partly filled result: the users
  // become empty and the match still starts.
  if (!engine::json::FromText(participants, read, &error, "single-match participants")) {
    lg::Warning(lg::Cat("single match: the participants are dropped: ", error));
    read.clear();
  }
  users = std::move(read);
  // The number is used as a flag and not as a count: 0 gives Single, while 1 and 5 both give
  // Multiple.
  roundType = rounds != 0 ? RoundType::Multiple : RoundType::Single;
  StaticComponents* s = StaticComponents::instance.Get();
  if (NetworkClient* client = s ? s->networkClient.Get() : nullptr) {
    client->roomType = RoomType::Single;
    client->gameStarted = true;
  }
  lg::Info(lg::Cat("single match on map ", mapId, " with ", users.size(), " players"));
}

void RoomSingle::OnLoadScene() {
  if (engine::NetworkView* view = View()) view->RPC("ReadyForGame");
}

void RoomSingle::Respaw() {
  StaticComponents* statics = StaticComponents::instance.Get();
  engine::NetworkView* view = View();
  if (!statics || !view) return;
  // Without player information the default properties go out, and without an upgrade manager an
  // empty list; the request itself is still sent.
  PlayerProperties properties;
  if (PlayerInfo* info = statics->playerAttributes.Get()) properties = info->PlayerProperties;
  std::vector<int> upgrades;
  if (UpgradeAttributesManager* manager = statics->upgradeAttributesManager.Get())
    upgrades = manager->GetUpgrades();
  view->RPC("RespawPlayer", engine::json::ToText(properties), engine::json::ToText(upgrades),
            int32_t(properties.selectedColorID), int32_t(0));
}

void RoomSingle::OnPlayerRespaw() {
  if (engine::NetworkView* view = View()) view->RPC("PlayerSpawned");
}

void RoomSingle::OnDefeated() {
  if (engine::NetworkView* view = View()) view->RPC("Defeated");
}

void RoomSingle::ChatMessage(const std::string& message) {
  // The limit counts characters, not bytes: 40 letters of two bytes each pass although they take
  // 80 bytes. A longer message is dropped whole and not shortened.
  if (engine::utf8::Length(message) > kMaxChatLength) return;
  if (engine::NetworkView* view = View()) view->RPC("UpdateChat", message);
}
