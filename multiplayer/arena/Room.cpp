/*
 * Carries the match messages between this client and the server over the network view on the same
 * object. Awake publishes the channel and registers one handler per server call; the handlers
 * write feed lines or pass the event to the arena's chat, HUD, rewards, score or respawn dialog.
 * The senders go the other way and collect what they need from the shared components at the moment
 * of sending. Components are looked up on each call, so one that is absent costs only its own part
 * of the work.
 */
#include "multiplayer/arena/Room.h"

#include <cstdint>

#include "core/StaticComponents.h"
#include "core/localisation/IdiomaConfig.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/net/NetworkView.h"
#include "engine/render/RichText.h"
#include "fighter/Player.h"
#include "fighter/movement/InputController.h"
#include "fighter/transformations/PlayerTransformation.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/DefeatController.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/hud/ArenaChat.h"
#include "multiplayer/hud/HUD.h"

namespace lg = engine::log;

engine::Ref<Room> Room::instance;

namespace {

// Falls back to an empty catalogue that lives as long as the program, so the name formatter can be
// given a reference at any time.
const Others& Catalogue() {
  static const Others none;
  StaticComponents* s = StaticComponents::instance.Get();
  return s && s->others ? *s->others : none;
}

// A name in the feed: privilege 0, no clan.
std::string Name(const std::string& name, const std::string& tag, int colour) {
  return SocialManager::GetPlayerName(Catalogue(), name, tag, 0, colour, "", 0);
}

}  // namespace

void Room::Awake() {
  instance = this;
  RegisterHandlers();
}

void Room::OnDestroy() {
  // Clears the pointer only while it is still this channel's, so an old room destroyed after a new
  // one has woken does not take the new one away.
  if (instance.Get() == this) instance.Reset();
}

engine::NetworkView* Room::View() {
  auto* view = GetComponent<engine::NetworkView>();
  if (!view) lg::Warning("room: the channel has no network view");
  return view;
}

void Room::RegisterHandlers() {
  engine::NetworkView* v = View();
  // Without a view on this object at Awake no handler is registered, and nothing here tries again
  // later.
  if (!v) return;
  using S = std::string;
  // The type list gives the arguments in the order the call carries them; it and the lambda's
  // parameters must change together with the sender.
  v->RegisterRpc<int32_t>("UpdateSpectator", [this](const int32_t& n) { UpdateSpectator(n); });
  v->RegisterRpc<>("GorvathEventOn", [this] { GorvathEventOn(); });
  v->RegisterRpc<>("GorvathEventOff", [this] { GorvathEventOff(); });
  v->RegisterRpc<S, S, S, int32_t>(
      "UpdateLog", [this](const S& name, const S& tag, const S& message, const int32_t& colour) {
        UpdateLog(name, tag, message, colour);
      });
  // The number that comes with the call is not used.
  v->RegisterRpc<int32_t>("SetRespawEnabled", [this](const int32_t&) { SetRespawEnabled(); });
  v->RegisterRpc<S, S, int32_t>("UpdateLogSelf",
                                [this](const S& name, const S& tag, const int32_t& colour) {
                                  UpdateLogSelf(name, tag, colour);
                                });
  v->RegisterRpc<S, S, int32_t, int32_t, S, S, int32_t, S, S>(
      "UpdateLogPVP", [this](const S& killerName, const S& killerTag, const int32_t& killerID,
                             const int32_t& killerColor, const S& playerName, const S& playerTag,
                             const int32_t& playerColor, const S& team, const S&) {
        UpdateLogPVP(killerName, killerTag, killerID, killerColor, playerName, playerTag,
                     playerColor, team);
      });
  v->RegisterRpc<S, S, int32_t, int32_t>(
      "UpdateLogGadget", [this](const S& name, const S& tag, const int32_t& colour,
                                const int32_t&) { UpdateLogGadget(name, tag, colour); });
  // The call carries the message before the colour, while ChatText takes the colour first. The
  // privilege goes both into the text and to UpdateChat itself.
  v->RegisterRpc<S, S, int32_t, S, int32_t>(
      "UpdateChat", [](const S& name, const S& tag, const int32_t& privilegies, const S& message,
                       const int32_t& color) {
        ArenaComponents* arena = ArenaComponents::Get();
        if (ArenaChat* chat = arena ? arena->arenaChat.Get() : nullptr)
          chat->UpdateChat(ArenaChat::ChatText(Catalogue(), name, tag, privilegies, color, message),
                           privilegies);
      });
  // Only logged; nothing in the match depends on it.
  v->RegisterRpc<int32_t, int32_t, S>(
      "RoomInfo", [](const int32_t& players, const int32_t& roomId, const S& playersInfo) {
        lg::Info(lg::Cat("Player Count: ", players));
        lg::Info(lg::Cat("roomId: ", roomId));
        lg::Info(lg::Cat("playersInfo", playersInfo));
      });
}

// ---- senders -----------------------------------------------------------------------------

void Room::Respaw() {
  // Gathers the whole selection before the one call goes out. Only the shared components and the
  // view are required; any other part that is absent is sent as its default.
  StaticComponents* statics = StaticComponents::instance.Get();
  engine::NetworkView* view = View();
  if (!statics || !view) return;
  // An empty JSON list, so that the equipment argument is valid JSON even without an inventory.
  std::string equipment = "[]";
  if (::Inventory* inventory = statics->Inventory.Get())
    equipment = engine::json::ToText(inventory->userEquipment);
  PlayerProperties properties;
  // A copy, so what is sent is the selection as it stands now.
  if (PlayerInfo* info = statics->playerAttributes.Get()) properties = info->PlayerProperties;
  // The tracks may hold the levels of a form the store showed: the spawn carries the current
  // form's.
  if (UpgradeItemStart* start = statics->upgradeItemStart.Get()) start->LoadAttributes();
  // Must stay after LoadAttributes, or the levels of the form last shown could go out. Without a
  // manager the list is sent empty.
  std::vector<int> upgrades;
  if (UpgradeAttributesManager* manager = statics->upgradeAttributesManager.Get())
    upgrades = manager->GetUpgrades();
  view->RPC("RespawPlayer", engine::json::ToText(properties), engine::json::ToText(upgrades),
            int32_t(properties.selectedColorID), int32_t(0), equipment);
}

void Room::Death(int killerID) {
  // The cast fixes the argument's type on the wire, as in Respaw, whatever the width of int.
  if (engine::NetworkView* view = View()) view->RPC("Death", int32_t(killerID));
}

void Room::ChatMessage(const std::string& message) {
  // Counts characters, not bytes, so accented letters do not shorten the limit. A line of 41
  // characters is dropped whole rather than cut.
  if (engine::utf8::Length(message) > kMaxChatLength) return;
  if (engine::NetworkView* view = View()) view->RPC("UpdateChat", message);
}

// ---- the feed ----------------------------------------------------------------------------

void Room::Feed(const std::string& line) {
  // Every kill-feed line of this class ends here; with no arena chat the line is lost, not kept
  // for later.
  ArenaComponents* arena = ArenaComponents::Get();
  if (ArenaChat* chat = arena ? arena->arenaChat.Get() : nullptr) chat->UpdateLog(line);
}

// Static and given its catalogue, so the line can be built without a room or loaded components.
// Both names are formatted with privilege 0 and no clan, like those from Name.
std::string Room::PvpLine(const Others& others, const std::string& killerName,
                          const std::string& killerTag, int killerColor,
                          const std::string& playerName, const std::string& playerTag,
                          int playerColor) {
  return SocialManager::GetPlayerName(others, killerName, killerTag, 0, killerColor, "", 0) +
         "<color=#a52a2aff> defeated </color>" +
         SocialManager::GetPlayerName(others, playerName, playerTag, 0, playerColor, "", 0);
}

std::string Room::SelfLine(const Others& others, const std::string& playerName,
                           const std::string& playerTag, int playerColor) {
  return SocialManager::GetPlayerName(others, playerName, playerTag, 0, playerColor, "", 0) +
         " <color=#a52a2aff>defeated </color> himself";
}

void Room::UpdateLog(const std::string& senderName, const std::string& senderTag,
                     const std::string& message, int messageColor) {
  ArenaComponents* arena = ArenaComponents::Get();
  IdiomaConfig* texts = arena ? arena->idiomaConfig.Get() : nullptr;
  // The message is a code, not text to show: "#0" picks feedback text 0 and anything else text 1.
  // Without the text component the line holds just the sender's name.
  const std::string system = texts ? texts->GetTranslateFeedback(message == "#0" ? 0 : 1) : "";
  Feed(Name(senderName, senderTag, messageColor) + " <color=#FFD11B>" +
       engine::EscapeRichText(system) + "</color>");
}

void Room::UpdateLogSelf(const std::string& playerName, const std::string& playerTag,
                         int playerColor) {
  Feed(SelfLine(Catalogue(), playerName, playerTag, playerColor));
}

void Room::UpdateLogPVP(const std::string& killerName, const std::string& killerTag, int killerID,
                        int killerColor, const std::string& playerName,
                        const std::string& playerTag, int playerColor, const std::string& team) {
  ArenaComponents* arena = ArenaComponents::Get();
  StaticComponents* s = StaticComponents::instance.Get();
  NetworkClient* client = s ? s->networkClient.Get() : nullptr;
  // The call names the killer for whoever receives it, so the id is compared with this client's
  // own player id; only the killer's client counts the reward.
  if (client && killerID == client->PlayerId())
    if (DefeatEnemyController* rewards = arena ? arena->defeatEnemyController.Get() : nullptr)
      rewards->OnDefeatPlayer();
  Feed(
      PvpLine(Catalogue(), killerName, killerTag, killerColor, playerName, playerTag, playerColor));
  // Any team but "NT" gets a point, whoever the killer was.
  if (team != "NT")
    if (ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr)
      config->SetTeamPoint(team);
}

void Room::UpdateLogGadget(const std::string& playerName, const std::string& playerTag,
                           int playerColor) {
  Feed(Name(playerName, playerTag, playerColor) + "<color=" + purpleHex + "> Owned Gadget</color>");
}

// Called by the pickup itself when it is instantiated, not by a handler registered here.
void Room::UpdateLogGadgetSpawned() {
  Feed("<color=" + yellowHex + "> Gadget Spawned</color>");
}

// ---- the match ---------------------------------------------------------------------------

void Room::UpdateSpectator(int count) {
  ArenaComponents* arena = ArenaComponents::Get();
  if (HUD* hud = arena ? arena->hud.Get() : nullptr) hud->UpdateSpectator(count);
}

// The respawn dialog is the defeated player's way back into the match, so its absence is logged,
// unlike that of other arena parts.
void Room::SetRespawEnabled() {
  ArenaComponents* arena = ArenaComponents::Get();
  if (DefeatController* defeat = arena ? arena->defeatController.Get() : nullptr)
    defeat->OnPlayerDefeated();
  else
    lg::Warning("room: no respawn dialog in this arena");
}

// True only when every link was found, so after it the callers may use the arena, its input and
// the player without testing them again.
bool Room::BeastEventApplies() const {
  StaticComponents* s = StaticComponents::instance.Get();
  ArenaComponents* arena = ArenaComponents::Get();
  const bool ownsBeast = s && s->playerAttributes && s->playerAttributes->HaveBeast();
  InputController* input = arena ? arena->_input.Get() : nullptr;
  ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr;
  Player* player = input ? input->Player() : nullptr;
  return ownsBeast && player && !player->isDead && config && !config->isMoonComplete;
}

void Room::GorvathEventOn() {
  if (!BeastEventApplies()) return;
  // Not tested for null: BeastEventApplies has just gone through the same chain.
  Player* player = ArenaComponents::Get()->_input->Player();
  if (PlayerTransformation* t = player->_transformation.Get())
    t->UpdateForm(TransformationType::beast);
}

void Room::GorvathEventOff() {
  if (!BeastEventApplies()) return;
  Player* player = ArenaComponents::Get()->_input->Player();
  // The form is checked because the player may have changed it since the event began; any form
  // other than beast is left alone.
  if (PlayerTransformation* t = player->_transformation.Get())
    if (t->Type() == TransformationType::beast) t->DeTransformBeast();
}
