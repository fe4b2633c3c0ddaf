/*
 * Drives a single match as a dialogue with the server: StartGame fills the match card, the loaded
 * arena reports ready, and ConfigureGame, the spawn and SetReady follow in turn until the banners
 * release the fight. SetRound goes back to the scene-loaded step; Winner and LoseGame end the
 * match. After a request AwaitStep starts a timeout, and Heard cancels it when a call arrives.
 * wait_ numbers these waits so that stale callbacks recognise themselves, and givenUp_ shuts out
 * late calls until the next StartGame.
 */
#include "multiplayer/single/RoomSingle.h"

#include <cstdint>
#include <memory>

#include "core/StaticComponents.h"
#include "core/startup/SceneFlow.h"
#include "data/Configuration.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/core/World.h"
#include "engine/net/NetworkView.h"
#include "engine/net/SceneViews.h"
#include "fighter/look/PlayerCamera.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/hud/ArenaChat.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/single/IngameScreenManager.h"
#include "multiplayer/single/MessageIngameManager.h"
#include "multiplayer/single/SingleGameTypeMenu.h"

namespace lg = engine::log;

namespace {

constexpr const char* kMenuScene = "Game";
// Catalogue pairs of the arena's end-of-match messages.
const FeedbackData kVictory{4, 1}, kDefeat{4, 2}, kCannotStart{5, 3};

NetworkClient* Client() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->networkClient.Get() : nullptr;
}

ArenaMainUI* MainUI() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->_mainUI.Get() : nullptr;
}

IngameScreenManager* Banners() {
  ArenaComponents* arena = ArenaComponents::Get();
  return arena ? arena->_ingameScreenManager.Get() : nullptr;
}

// Shared ending for a match that stops without a banner. Without an arena or its message it only
// logs, since there is nothing to show the text on.
void EndOfMatch(const FeedbackData& data) {
  ArenaComponents* arena = ArenaComponents::Get();
  if (MessageIngameManager* message = arena ? arena->_messageIngameManager.Get() : nullptr)
    message->ConfigureToMenu(data);
  else
    lg::Warning("single match: the arena has no end-of-match message");
}

}  // namespace

engine::Ref<RoomSingle> RoomSingle::instance;

// One channel lives across scenes. A second copy, such as one brought by a scene loaded again,
// destroys itself before it registers anything; an instance already being destroyed does not block
// its successor.
void RoomSingle::Awake() {
  if (!instance.IsGoneOrDestroying() && instance.Get() != this) {
    gameObject()->world().Destroy(gameObject());
    return;
  }
  instance = this;
  // Marks the copy that registered the listener. A duplicate leaves it false, so its OnDestroy
  // does not touch a listener it never added.
  owner_ = true;
  engine::World& world = gameObject()->world();
  world.DontDestroyOnLoad(gameObject());
  // The view must exist before RegisterHandlers, which registers nothing without one.
  if (!GetComponent<engine::NetworkView>())
    gameObject()->AddComponent<engine::NetworkView>(engine::sceneviews::kRoomSingle);
  RegisterHandlers();
  engine::Ref<RoomSingle> self(this);
  sceneListener_ = world.scenes().AddLoadedListener([self](const std::string&, int index) {
    if (!self) return;
    if (index == NetworkClient::kArenaScene) return self->OnArenaLoaded();
    // Away from the arena nothing of a match is awaited.
    ++self->wait_;
    self->StopRoutine("StepTimeout");
  });
}

void RoomSingle::OnDestroy() {
  if (!owner_) return;
  gameObject()->world().scenes().RemoveLoadedListener(sceneListener_);
  // Reset only while it still points here, so a successor that has already taken the place is
  // kept.
  if (instance.Get() == this) instance.Reset();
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
  // StartGame does not pass through Heard: it is the call that clears givenUp_, and behind that
  // check a match following an abandoned one would be ignored.
  v->RegisterRpc<S, int32_t, int32_t>(
      "StartGame", [this](const S& participants, const int32_t& rounds, const int32_t& mapId) {
        StartGame(participants, rounds, mapId);
      });
  // The calls that move the match on pass through Heard first. It ends the current wait, and the
  // handler then starts the next one where another answer is due.
  v->RegisterRpc<int32_t, bool>("ConfigureGame", [this](const int32_t& mapId, const bool& direct) {
    if (Heard("ConfigureGame")) ConfigureGame(mapId, direct);
  });
  v->RegisterRpc<>("DoRespaw", [this] {
    if (Heard("DoRespaw")) Respaw();
  });
  v->RegisterRpc<>("SetReady", [this] {
    if (Heard("SetReady")) SetReady();
  });
  v->RegisterRpc<int32_t>("SetRound", [this](const int32_t& id) {
    if (Heard("SetRound")) SetRound(id);
  });
  v->RegisterRpc<>("Winner", [this] {
    if (Heard("Winner")) Winner();
  });
  v->RegisterRpc<>("LoseGame", [this] {
    if (Heard("LoseGame")) LoseGame();
  });
  // Chat does not pass through Heard either: a chat line is not a step of the match and must not
  // cancel the timeout of the awaited step.
  v->RegisterRpc<S, S, S, int32_t>(
      "UpdateChat", [](const S& name, const S& tag, const S& message, const int32_t& color) {
        // Lines that come before the arena (on the match card) have nowhere to go.
        ArenaComponents* arena = ArenaComponents::Get();
        ArenaChat* chat = arena ? arena->arenaChat.Get() : nullptr;
        StaticComponents* s = StaticComponents::instance.Get();
        if (!chat || !s || !s->others)
          return lg::Info("single match: a chat line before the arena is dropped");
        chat->UpdateChat(ArenaChat::ChatText(*s->others, name, tag, 0, color, message), 0);
      });
}

void RoomSingle::ConfigureRounds(int type) {
  // Zero means a single round and any other number several: 0 gives SingleRound, 3 gives
  // MultiplesRounds. The number itself is not kept.
  roundType = type != 0 ? ::RoundType::MultiplesRounds : ::RoundType::SingleRound;
}

// ---- the match -----------------------------------------------------------------------------

void RoomSingle::StartGame(const std::string& participants, int rounds, int mapId) {
  std::vector<RoomSingleUserInfo> read;
  std::string error;
  if (!engine::json::FromText(participants, read, &error, "single-match participants")) {
    lg::Warning(lg::Cat("single match: the participants are dropped: ", error));
    // Unreadable participants do not stop the match. The list is emptied, so a partly read one is
    // not shown, and the card gets no users.
    read.clear();
  }
  userData = std::move(read);
  ConfigureRounds(rounds);
  currentRound = Round::RoundOne;
  gameStarted = false;
  setReady = false;
  givenUp_ = false;
  // A timeout left from the match before holds an older number and returns without touching this
  // one.
  ++wait_;
  NetworkClient* client = Client();
  if (client) {
    // OnArenaLoaded and OnLoadScene read this type to tell a single match's arena from an open
    // room's, so it has to be set before the arena loads.
    client->roomType = RoomType::Single;
    client->gameStarted = true;
    client->cantStartMatch = false;
  }
  GameComponents* menu = GameComponents::instance.Get();
  SingleGameTypeMenu* card = menu ? menu->_singleGameTypeMenu.Get() : nullptr;
  // The card decides whether the match is still wanted. When there is no card or it declines, the
  // match is undone on the client and the server is told to stop creating it.
  if (card && card->ShowMatchInfo(userData, rounds, mapId)) return;
  // Nobody waits for this match any more (the search was given up): leave it.
  lg::Info("single match: a match nobody waits for is left");
  if (client) client->gameStarted = false;
  if (MenuServer* server = MenuServer::instance.Get()) server->StopCreateMatch();
}

void RoomSingle::OnArenaLoaded() {
  NetworkClient* client = Client();
  ArenaMainUI* ui = MainUI();
  // An open room, or an arena without its main screen, reports ready straight away. A single match
  // opens screen 0 first, so the server's next calls find it up.
  if (!client || client->roomType != RoomType::Single || !ui) return OnLoadScene();
  engine::Ref<RoomSingle> self(this);
  ui->Open(0, [self] {
    if (self) self->OnLoadScene();
  });
}

void RoomSingle::ConfigureGame(int mapId, bool directTransformation) {
  StaticComponents* s = StaticComponents::instance.Get();
  ArenaComponents* arena = ArenaComponents::Get();
  ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr;
  if (!config) return lg::Warning("single match: \"ConfigureGame\" outside the arena");
  std::shared_ptr<const ::Map> map;
  if (s && s->configuracaoPelquin)
    if (const ::Map* m = s->configuracaoPelquin->mapSingleMode.GetMap(mapId))
      map = std::shared_ptr<const ::Map>(s->configuracaoPelquin, m);
  // An unknown map is only logged; the arena is still configured, with a null map, and the
  // dialogue with the server continues.
  if (!map) lg::Warning(lg::Cat("single match: no single-mode map ", mapId));
  config->Configure(map, directTransformation);
  OnSceneLoadedCall();
}

void RoomSingle::OnSceneLoadedCall() {
  if (engine::NetworkView* view = View()) view->RPC("OnSceneLoaded");
  AwaitStep("\"DoRespaw\"");
}

// The call may arrive while the main screen is still opening. In that case the close is hung on
// the open event, once, so the screen is not closed in mid-opening.
void RoomSingle::SetReady() {
  ArenaMainUI* ui = MainUI();
  if (!ui) return lg::Warning("single match: \"SetReady\" outside the arena");
  engine::Ref<RoomSingle> self(this);
  engine::Ref<ArenaMainUI> screens(ui);
  auto closeThenReady = [self, screens] {
    if (screens)
      screens->Close([self] {
        if (self) self->OnReady();
      });
  };
  if (ui->ScreenOpened())
    closeThenReady();
  else
    ui->ConfigureOpenEventOnce(closeThenReady);
}

void RoomSingle::OnReady() {
  // Set only after the screen has closed and just before the banners start. EndsBeforeTheFight
  // uses it to decide who shows the ending: the banners, or a message at once.
  setReady = true;
  if (IngameScreenManager* banners = Banners()) banners->ReadyMessage(roundType, currentRound);
}

void RoomSingle::SetRound(int roundId) {
  // The number comes from the server and is checked before the cast, so currentRound holds a value
  // within the enum's range.
  if (roundId < int(Round::RoundOne) || roundId > int(Round::FinalRound)) {
    lg::Warning(lg::Cat("single match: round ", roundId, " is not a round; ignored"));
    return;
  }
  ArenaMainUI* ui = MainUI();
  if (!ui) return lg::Warning("single match: \"SetRound\" outside the arena");
  currentRound = Round(roundId);
  StopCamera();
  ui->ActiveMenu(false);
  ui->ChangeScreen(0, 1);
  // A result heard while the round's screen opens has ended the match: the screen goes again,
  // the round is not begun on the server and nothing more is awaited.
  engine::Ref<RoomSingle> self(this);
  // The number is copied when the screen starts to open. If wait_ is 7 then and Winner arrives
  // meanwhile, Heard makes it 8; the callback sees 7 against 8 and closes the screen instead of
  // asking for a fighter.
  ui->Open(0, [self, wait = wait_] {
    if (!self) return;
    if (self->wait_ == wait) return self->OnSceneLoadedCall();
    lg::Info("single match: the match ended before the next round's screen opened");
    self->CloseRoundScreen();
  });
}

// Returns true when the result has been dealt with here and no victory or defeat may be shown.
// There are three such cases: still on the match card, in the arena before the banners, and during
// the banners. Once the fight has begun it returns false and the caller goes on.
bool RoomSingle::EndsBeforeTheFight() {
  NetworkClient* client = Client();
  if (gameObject()->world().scenes().activeSceneName() == kMenuScene) {
    // Still on the match card: it shows that the match cannot start.
    if (client) {
      client->cantStartMatch = true;
      client->gameStarted = false;
    }
    return true;
  }
  // SetRound leaves this flag as it is, so a result heard between two rounds counts as a real
  // result and not as a match that never started.
  if (gameStarted) return false;
  StopCamera();
  // The main screen is still up or opening here, so the message waits for it to close. Once
  // setReady is true the banners own the screen, and only the flag is set for them to find.
  if (!setReady) {
    if (ArenaMainUI* ui = MainUI())
      ui->Close([] { EndOfMatch(kCannotStart); });
    else
      EndOfMatch(kCannotStart);
  } else if (client) {
    client->cantStartMatch = true;  // the banners end with the message
  }
  return true;
}

void RoomSingle::Winner() {
  if (EndsBeforeTheFight()) return;
  // The round screen, the camera and the fight display are cleared away before the banner, which
  // would otherwise share the screen with them.
  CloseRoundScreen();
  StopCamera();
  ArenaComponents* arena = ArenaComponents::Get();
  if (ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr) config->ShowGameHud(false);
  if (IngameScreenManager* banners = Banners()) banners->SetFinishMessage(true, kVictory);
}

void RoomSingle::LoseGame() {
  if (EndsBeforeTheFight()) return;
  CloseRoundScreen();
  StopCamera();
  ArenaComponents* arena = ArenaComponents::Get();
  if (ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr) config->ShowGameHud(false);
  if (IngameScreenManager* banners = Banners()) banners->SetFinishMessage(false, kDefeat);
}

void RoomSingle::CloseRoundScreen() {
  // A result between two rounds finds the main screen of the next one open.
  if (ArenaMainUI* ui = MainUI(); ui && ui->ScreenOpened()) ui->Close(nullptr);
}

// Also called on paths where no camera may exist yet, so a missing arena or camera is passed over
// in silence.
void RoomSingle::StopCamera() {
  ArenaComponents* arena = ArenaComponents::Get();
  if (PlayerCamera* camera = arena ? arena->playerCamera.Get() : nullptr) camera->GoodByeCamera();
}

// ---- waiting for the server ----------------------------------------------------------------

void RoomSingle::AwaitStep(const char* step) {
  // The old timeout is stopped first, so one step is awaited at a time. The routine keeps the
  // pointer to the step's name and not its text, so the name must outlive the wait; the callers
  // pass string literals.
  StopRoutine("StepTimeout");
  // A match routine: leaving the match stops it.
  StartRoutine(StepTimeout(++wait_, step), "StepTimeout", NetworkClient::kMatchRoutineTag);
}

// Any handled call ends the wait, whether or not it is the one named in AwaitStep; that name
// serves the log only. If AwaitStep made the number 5, Heard makes it 6 and a timeout holding 5
// has no effect.
bool RoomSingle::Heard(const char* call) {
  if (givenUp_) {
    lg::Info(lg::Cat("single match: \"", call, "\" after the match was given up; ignored"));
    return false;
  }
  ++wait_;
  StopRoutine("StepTimeout");
  return true;
}

engine::Routine RoomSingle::StepTimeout(int wait, const char* step) {
  co_await engine::WaitForSecondsRealtime{kStepTimeout};
  // Checked after the sleep, since the match may have moved on or been given up in the meantime.
  if (wait != wait_ || givenUp_) co_return;
  lg::Warning(
      lg::Cat("single match: the game server did not send ", step, " in time; the match is left"));
  // Set before anything is torn down, so a server call that arrives while the message is opening
  // is ignored and cannot restart the match.
  givenUp_ = true;
  StopCamera();
  NetworkClient* client = Client();
  if (client) {
    client->LeaveUnseen(RoomType::Single);
    client->cantStartMatch = false;
  }
  ArenaComponents* arena = ArenaComponents::Get();
  if (ArenaConfig* config = arena ? arena->arenaConfig.Get() : nullptr) {
    // The player may be in the middle of a fight here, so input and display are switched off
    // before the message covers the arena.
    config->DisableKeyboard();
    config->ShowGameHud(false);
  }
  ArenaMainUI* ui = MainUI();
  if (ui && ui->ScreenOpened())
    ui->Close([] { EndOfMatch(kCannotStart); });
  else
    EndOfMatch(kCannotStart);
}

// ---- calls to the server -------------------------------------------------------------------

void RoomSingle::OnLoadScene() {
  if (engine::NetworkView* view = View()) view->RPC("ReadyForGame");
  // Every arena says it is ready; only a single match's has an answer to wait for.
  NetworkClient* client = Client();
  // An open room gets no ConfigureGame through this channel, so a timeout there would throw the
  // player out of a running room.
  if (client && client->roomType == RoomType::Single) AwaitStep("\"ConfigureGame\"");
}

void RoomSingle::Respaw() {
  StaticComponents* statics = StaticComponents::instance.Get();
  engine::NetworkView* view = View();
  if (!statics || !view) return;
  PlayerProperties properties;
  // Without player info the default properties are sent, so the server still gets a spawn request
  // to answer.
  if (PlayerInfo* info = statics->playerAttributes.Get()) properties = info->PlayerProperties;
  // The tracks may hold the levels of a form the store showed: the spawn carries the current
  // form's.
  if (UpgradeItemStart* start = statics->upgradeItemStart.Get()) start->LoadAttributes();
  std::vector<int> upgrades;
  if (UpgradeAttributesManager* manager = statics->upgradeAttributesManager.Get())
    upgrades = manager->GetUpgrades();
  // The properties and upgrades travel as JSON texts. The numbers are cast to int32_t so that the
  // argument types stay fixed whatever the fields are declared as.
  view->RPC("RespawPlayer", engine::json::ToText(properties), engine::json::ToText(upgrades),
            int32_t(properties.selectedColorID), int32_t(0));
  AwaitStep("the fighter");
}

void RoomSingle::OnPlayerRespaw() {
  // The fighter's arrival ends a wait just as a server call does. After the match was given up
  // nothing is reported, so a late fighter does not resume it.
  if (!Heard("the fighter")) return;
  if (engine::NetworkView* view = View()) view->RPC("PlayerSpawned");
  AwaitStep("\"SetReady\"");
}

// The defeat is the player's own news and not an answer, so it does not go through Heard;
// AwaitStep replaces whatever wait was running. The answer can be SetRound, Winner or LoseGame.
void RoomSingle::OnDefeated() {
  if (givenUp_) return;
  if (engine::NetworkView* view = View()) view->RPC("Defeated");
  AwaitStep("the next round or the result");
}

void RoomSingle::ChatMessage(const std::string& message) {
  // The length is taken with the UTF-8 helper and not as the byte count, so accented letters do
  // not use up the limit faster. A text of exactly kMaxChatLength is sent; a longer one is dropped
  // whole, not cut.
  if (engine::utf8::Length(message) > kMaxChatLength) return;
  if (engine::NetworkView* view = View()) view->RPC("UpdateChat", message);
}
