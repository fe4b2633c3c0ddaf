/*
 * Sets up the arena for a match and steers it from there: screen groups, team scores and the path
 * from a respawn request to a living fighter. Both ways in build the map first and then configure
 * the abilities; the open-room way also joins the player group, hands over the map's kill rewards
 * and starts the timer that ends direct transformation. RespawPlayer locks the pre-spawn screen
 * and starts a timeout, and PlayerSpawned or that timeout ends the wait. The two agree through
 * spawnCount, which DefeatController reads for its own timeout.
 */
#include "multiplayer/arena/ArenaConfig.h"

#include "core/StaticComponents.h"
#include "core/TextChecks.h"
#include "data/Match.h"
#include "economy/adverts/Propaganda.h"
#include "economy/items/ItemIngameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "fighter/abilities/AbilityInGame.h"
#include "fighter/look/PlayerCamera.h"
#include "fighter/movement/InputController.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/DefeatController.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/arena/Room.h"
#include "multiplayer/arena/SpectatorIngameMenu.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/RoomProps.h"
#include "social/RankingCharacter.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {

StaticComponents* Locator() {
  return StaticComponents::instance.Get();
}

// Null when either the locator or its client is missing, so callers need a single check.
NetworkClient* Client() {
  StaticComponents* s = Locator();
  return s ? s->networkClient.Get() : nullptr;
}

}  // namespace

float ArenaConfig::GetGravity() const {
  return map ? map->gravityScale : 1.f;
}

void ArenaConfig::ConfigureKeyboard() {
  if (InputController* input = _inputController.Get()) input->Configure(true);
}

void ArenaConfig::DisableKeyboard() {
  if (InputController* input = _inputController.Get()) input->Configure(false);
}

// ---- building the arena ------------------------------------------------------------------

void ArenaConfig::Configure(const RoomProps& roomInfo, bool asSpectator) {
  StaticComponents* s = Locator();
  const ConfiguracaoPelquin* config = s ? s->configuracaoPelquin.get() : nullptr;
  const ::Map* m = config ? config->map.GetMap(roomInfo.roomMap) : nullptr;
  const GameType* type = s && s->others ? s->others->GetGameType(roomInfo.roomGameType) : nullptr;
  // An uncatalogued type is no reason to stop: set-up goes on with a null gameType, and the key is
  // passed along separately.
  if (!type)
    lg::Warning(lg::Cat("the room's game type '", roomInfo.roomGameType, "' is not catalogued"));
  // Without a map the method ends before SetArenaConfig, so the group is not joined and the
  // previous arena state stays untouched.
  if (!m) {
    lg::Warning(lg::Cat("the room's map ", roomInfo.roomMap, " is not in the configuration"));
    RefuseRoom();
    return;
  }
  // The arena owns a copy of the map record, so it does not depend on how long the configuration
  // keeps its entry. The game type, in contrast, stays a pointer into the catalogue and must not
  // outlive it.
  SetArenaConfig(std::make_shared<::Map>(*m), type, roomInfo.roomGameType, roomInfo.roomDirect,
                 roomInfo.roomTeam, asSpectator);
}

void ArenaConfig::SetArenaConfig(std::shared_ptr<const ::Map> nMap, const GameType* nGameType,
                                 const std::string& gameTypeKey, bool nRoomDirect, bool teamMode,
                                 bool asSpectator) {
  NetworkClient* client = Client();
  if (client) client->roomType = RoomType::Open;
  gameType = nGameType;
  map = std::move(nMap);
  // The map is built before the group is joined, so background, scene object and camera are set
  // when the join request goes out.
  if (map) BuildMap(*map);
  if (client) client->JoinPlayerGroup();
  TeamMode = teamMode;
  roomDirect = nRoomDirect;
  // The key decides, also for a type the catalogue lacks.
  beastMode = gameTypeKey == RoomProps::kBeastGameType;
  if (TeamMode) SetTeamMoode();
  // The reward list is replaced as a whole: with no map it becomes empty and keeps nothing from an
  // earlier set-up.
  ArenaComponents* arena = ArenaComponents::Get();
  if (AbilityInGame* ability = arena ? arena->abilityManager.Get() : nullptr) ability->Configure();
  // Every own kill in this room also pays the map's kill rewards.
  if (DefeatEnemyController* rewards = arena ? arena->defeatEnemyController.Get() : nullptr)
    rewards->mapRewards = map ? map->reward : std::vector<std::shared_ptr<BaseRewardItem>>{};
  if (StaticComponents* s = Locator())
    if (RankingCharacter* ranking = s->ranking.Get()) ranking->GetRankPrefs();
  // A spectator gets screen group 2 at once, while a player stays on the current screen until
  // PlayerSpawned changes it.
  if (asSpectator) {
    SetSpectatorMode();
    if (SpectatorIngameMenu* menu = arena ? arena->_spectatorMenu.Get() : nullptr)
      menu->Configure();
    if (StaticComponents* s = Locator())
      if (SoundManager* sound = s->soundManager.Get()) sound->SetBattleSound();
  }
  StartRoutine(EndDirectTransformation(), "DirectTransformation", NetworkClient::kMatchRoutineTag);
}

// Of the room flags this writes roomDirect alone. Game type, team mode, beast mode and the kill
// rewards keep their present values, and directTransformation does too, because its timer is not
// started here.
void ArenaConfig::Configure(std::shared_ptr<const ::Map> nMap, bool nDirectTransformation) {
  map = std::move(nMap);
  if (map) BuildMap(*map);
  ArenaComponents* arena = ArenaComponents::Get();
  if (AbilityInGame* ability = arena ? arena->abilityManager.Get() : nullptr) ability->Configure();
  if (StaticComponents* s = Locator())
    if (RankingCharacter* ranking = s->ranking.Get()) ranking->GetRankPrefs();
  roomDirect = nDirectTransformation;
}

// The background, the map's scene object and the follow camera.
void ArenaConfig::BuildMap(const ::Map& m) {
  engine::World& world = gameObject()->world();
  // An empty MaterialPath keeps the sprite that is already there, but the scale is taken from the
  // map either way.
  if (engine::SpriteRenderer* back = rendererBackgroung.Get()) {
    if (!m.MaterialPath.empty())
      back->SetSprite(world.resources().Load<engine::Sprite>(m.MaterialPath));
    back->transform()->SetLocalScale(m.backgroundSize.ToVector3());
  }
  // An empty Path means the map has no scene object and is not worth a warning. A named object
  // that cannot be made is logged, and set-up goes on to the camera.
  if (!m.Path.empty() &&
      !world.templates().Instantiate(m.Path, m.instantiateMapPos.ToVector3(), {}))
    lg::Warning(lg::Cat("the map object '", m.Path, "' cannot be made"));
  ArenaComponents* arena = ArenaComponents::Get();
  if (PlayerCamera* camera = arena ? arena->playerCamera.Get() : nullptr) camera->Configure(m);
}

engine::Routine ArenaConfig::EndDirectTransformation() {
  co_await engine::WaitForSeconds{kDirectTransformationTime};
  directTransformation = false;
}

// A room that cannot be played: one message, and its button leaves the room.
void ArenaConfig::RefuseRoom() {
  MessageMenu* message = _message.Get();
  // The client is looked up when the callback runs. The lambda captures nothing, so it does not
  // depend on this component still existing.
  auto leave = [] {
    if (NetworkClient* client = Client()) client->AbandonarPartida();
  };
  // With no dialog there is no button to press, so the room is left immediately.
  if (!message) return leave();
  message->Configure(std::string("This room's map is not available."),
                     MessageConfiguration(leave, nullptr));
  message->ConfigureButtonTittle("leave");
  message->Open(nullptr);
}

// ---- screens and scores ------------------------------------------------------------------

void ArenaConfig::SetGroupShown(int index, bool shown) {
  // With three groups the valid indexes are 0 to 2; -1 or 3 logs a warning and changes nothing.
  if (index < 0 || size_t(index) >= telasIngame.size()) {
    lg::Warning(lg::Cat("arena: no screen group ", index));
    return;
  }
  for (MenuGroupCanvas& c : telasIngame[size_t(index)].data)
    if (engine::CanvasGroup* canvas = c.canvas.Get()) {
      canvas->gameObject()->SetActive(shown);
      // A hidden panel gives up its input, and a shown one gets it back only if its own entry is
      // interactable. A purely decorative panel can thus be visible without catching taps.
      canvas->blocksRaycasts = shown && c.interactable;
      canvas->interactable = shown && c.interactable;
    }
}

// Touches group 1 and leaves the other groups as they are, unlike TrocarTela. The input flags
// follow the panel's own setting even when it is being hidden.
void ArenaConfig::ShowGameHud(bool show) {
  if (telasIngame.size() < 2) return;
  for (MenuGroupCanvas& c : telasIngame[1].data)
    if (engine::CanvasGroup* canvas = c.canvas.Get()) {
      canvas->gameObject()->SetActive(show);
      canvas->blocksRaycasts = c.interactable;
      canvas->interactable = c.interactable;
    }
}

// telaID has to be a valid index: the hiding comes first, so with a bad one every group stays
// hidden.
void ArenaConfig::TrocarTela(int telaID) {
  for (size_t i = 0; i < telasIngame.size(); ++i) SetGroupShown(int(i), false);
  SetGroupShown(telaID, true);
}

void ArenaConfig::SetTeamMoode() {
  if (engine::GameObject* panel = teamHUD.Get()) panel->SetActive(true);
}

void ArenaConfig::SetSpectatorMode() {
  TrocarTela(2);
}

// The code names the side that lost the fighter, so the counters are crossed. At 2:1 for team 1,
// "T1" raises scoreTeam2 and makes it 2:2. A code other than "T1" or "T2" changes nothing.
void ArenaConfig::SetTeamPoint(const std::string& team) {
  if (team == "T1") {
    ++scoreTeam2;
    if (placarTeam2Text) placarTeam2Text->SetText(std::to_string(scoreTeam2));
  } else if (team == "T2") {
    ++scoreTeam1;
    if (placarTeam1Text) placarTeam1Text->SetText(std::to_string(scoreTeam1));
  }
}

// Takes totals, not increments, and overwrites what SetTeamPoint has counted. After a local 2:2, a
// call with 3 and 2 gives 3:2, and a following "T2" counts on to 4:2.
void ArenaConfig::UpdateTeamScore(int placarTeam1, int placarTeam2) {
  scoreTeam1 = placarTeam1;
  scoreTeam2 = placarTeam2;
  if (placarTeam1Text) placarTeam1Text->SetText(std::to_string(scoreTeam1));
  if (placarTeam2Text) placarTeam2Text->SetText(std::to_string(scoreTeam2));
}

// ---- spawning ----------------------------------------------------------------------------

void ArenaConfig::PlayerReadyToPlay() {
  if (buttonPlayText) buttonPlayText->SetText(Hooks().Translate(kTapToRespaw));
  if (PlayButton) PlayButton->SetInteractable(true);
  ArenaComponents* arena = ArenaComponents::Get();
  if (ArenaMainUI* ui = arena ? arena->_mainUI.Get() : nullptr) ui->ConfigureScreen(0, true);
}

void ArenaConfig::RespawPlayer() {
  if (StaticComponents* s = Locator())
    if (SocialManager* social = s->socialManager.Get())
      social->SetNickname(QRT::ProtectedUtils::ReplaceString(social->userName));
  // The button and the first pre-spawn panel are locked before the request goes out, so a second
  // tap cannot send another one while this one is pending.
  if (PlayButton) PlayButton->SetInteractable(false);
  if (!telasIngame.empty() && !telasIngame[0].data.empty())
    if (engine::CanvasGroup* first = telasIngame[0].data[0].canvas.Get()) {
      first->blocksRaycasts = false;
      first->interactable = false;
    }
  if (Room* room = Room::instance.Get()) room->Respaw();
  if (buttonPlayText) buttonPlayText->SetText(Hooks().Translate(kLoading));
  // An older timeout is stopped first, so one timer runs and it belongs to the newest request. It
  // carries the present spawnCount: if that is 2 and still 2 after ten seconds, no fighter came.
  StopRoutine("RespawTimeout");
  StartRoutine(RespawTimeout(spawnCount), "RespawTimeout", NetworkClient::kMatchRoutineTag);
}

engine::Routine ArenaConfig::RespawTimeout(int spawns) {
  co_await engine::WaitForSecondsRealtime{kRespawTimeout};
  // A changed count means a fighter arrived during the wait, and the screen must not be reset
  // under it.
  if (spawnCount != spawns) co_return;
  lg::Warning("no fighter came for the respawn request; the button is usable again");
  PlayerReadyToPlay();
  // Undoes the panel lock of RespawPlayer, which PlayerReadyToPlay does not touch.
  if (!telasIngame.empty() && !telasIngame[0].data.empty())
    if (engine::CanvasGroup* first = telasIngame[0].data[0].canvas.Get()) {
      first->blocksRaycasts = true;
      first->interactable = true;
    }
}

void ArenaConfig::PlayerSpawned() {
  // Raised before anything else, so a timeout that compares counts, here or in DefeatController,
  // sees the arrival.
  ++spawnCount;
  StopRoutine("RespawTimeout");
  ConfigureKeyboard();
  ArenaComponents* arena = ArenaComponents::Get();
  // The respawn dialog is told before the HUD comes up, so a late fighter does not start beneath
  // an open question.
  if (DefeatController* defeat = arena ? arena->defeatController.Get() : nullptr)
    defeat->OnFighterArrived();
  // The first spawn has to change from the pre-spawn screen to the fight screen. Later spawns are
  // already there and just need the HUD panels active again.
  if (isScreenStarted) {
    ShowGameHud(true);
  } else {
    if (ArenaMainUI* ui = arena ? arena->_mainUI.Get() : nullptr) ui->ChangeScreen(1, 0);
    isScreenStarted = true;
  }
  // Takes down the advert banner that DefeatController::OpenDialog puts up.
  if (StaticComponents* statics = Locator())
    if (Propaganda* adverts = statics->propaganda.Get()) adverts->IsShowBanner(false);
  if (ItemIngameManager* items = arena ? arena->_itemManager.Get() : nullptr) items->Configure();
}
