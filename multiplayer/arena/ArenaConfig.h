#pragma once
// The arena's set-up for the match being played: the map (its background, its scene object,
// the camera limits), the room's flags the fighter reads (team match, beast mode, direct
// transformation), the team scores, the pre-spawn respawn button and the switch of the
// in-match screen groups (0 pre-spawn, 1 game HUD, 2 spectator) and of the keyboard input.
//
// A room whose map the configuration lacks cannot be played: a message says so and its one
// button leaves the room. A respawn request that gets no fighter in time gives the respawn
// button back.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "multiplayer/hud/ArenaMainUI.h"

namespace engine {
class Button;
class SpriteRenderer;
class Text;
}  // namespace engine
class InputController;
class MessageMenu;
struct Character;
struct GameType;
struct Map;
struct RoomProps;

class ArenaConfig : public engine::Component {
 public:
  static constexpr const char* kTapToRespaw = "Tap to respaw..";
  static constexpr const char* kLoading = "Loading..";
  // Seconds after an open-room set-up until transformations play their animation.
  static constexpr float kDirectTransformationTime = 1.2f;
  // Seconds a respawn request waits for the fighter before the button is given back.
  static constexpr float kRespawTimeout = 10;

  engine::Ref<InputController> _inputController;
  // The own fighter's current form; written by its set-up on every form change.
  const Character* currentCharacter = nullptr;
  int mapID = 0;
  const GameType* gameType = nullptr;  // an entry of the catalogue, or none
  // Techniques not allowed in beast mode are not ready.
  bool beastMode = false;
  // The room's direct-transformation setting as the server sent it.
  bool roomDirect = false;
  // When set, the beast-form room events do nothing.
  bool isMoonComplete = false;
  bool TeamMode = false;
  std::shared_ptr<const ::Map> map;
  // The background behind the fighters: its picture and scale come from the map.
  engine::Ref<engine::SpriteRenderer> rendererBackgroung;
  // Remote copies change form at once when a form change arrives.
  bool directTransformation = true;
  engine::Ref<engine::GameObject> teamHUD;
  int scoreTeam1 = 0, scoreTeam2 = 0;
  engine::Ref<engine::Text> placarTeam1Text, placarTeam2Text;
  engine::Ref<engine::Text> buttonPlayText;
  engine::Ref<engine::Button> PlayButton;
  bool isCustomMode = true;
  bool isScreenStarted = false;
  // In-match screen groups: 0 pre-spawn, 1 game HUD, 2 spectator.
  std::vector<MenuGroup> telasIngame;
  bool chatIsOpen = false;
  // Says why a room cannot be played.
  engine::Ref<MessageMenu> _message;
  // Own fighters set up in this arena so far.
  int spawnCount = 0;

  bool DirectTransformation() const { return directTransformation; }
  // The map's gravity scale for fighters (1 without a map).
  float GetGravity() const;

  // Open room: the map and game type of the room record, then SetArenaConfig.
  void Configure(const RoomProps& roomInfo, bool asSpectator);
  void SetArenaConfig(std::shared_ptr<const ::Map> nMap, const GameType* nGameType,
                      const std::string& gameTypeKey, bool nRoomDirect, bool teamMode,
                      bool asSpectator);
  // Single match: the map and the direct-transformation setting; no group join.
  void Configure(std::shared_ptr<const ::Map> nMap, bool nDirectTransformation);

  void ConfigureKeyboard();
  void DisableKeyboard();
  void SetTeamMoode();
  void SetSpectatorMode();
  // The defeated player's team code gives the point to the other team; "NT" gives none.
  void SetTeamPoint(const std::string& team);
  void UpdateTeamScore(int placarTeam1, int placarTeam2);
  // The room's group is joined: the respawn button is usable.
  void PlayerReadyToPlay();
  // The respawn button.
  void RespawPlayer();
  // The own fighter has spawned: keyboard on, the fight screen (the first time) or the HUD
  // group, banner off, in-match items configured.
  void PlayerSpawned();
  // Each panel of group 1 active or not, with its own interactable value.
  void ShowGameHud(bool show);
  // Hides every group, then shows group telaID.
  void TrocarTela(int telaID);
  void OpenCloseChat(bool open) { chatIsOpen = open; }
  bool AdsCheck() const { return chatIsOpen; }

 private:
  void BuildMap(const ::Map& m);
  void SetGroupShown(int index, bool shown);
  void RefuseRoom();
  engine::Routine EndDirectTransformation();
  engine::Routine RespawTimeout(int spawns);
};
