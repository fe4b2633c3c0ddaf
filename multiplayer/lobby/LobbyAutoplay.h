#pragma once
// Developer aid for runs without a player (headless): from the main menu it connects, opens
// the room list, joins the first open room without a password, spawns, walks, jumps and
// strikes a while in the arena (spawning again whenever the respawn dialog asks), leaves
// through the pause question and stays in the menu. With GAME_AUTOPLAY_DUEL set it searches a
// public duel instead and plays it the same way (leaving gives the other player the match).
// On only with the setting GAME_AUTOPLAY_NICKNAME (the start-up's autoplay); it presses the
// same buttons and keys a player would.

#include "engine/core/Component.h"

namespace engine {
class World;
}

class LobbyAutoplay : public engine::Component {
 public:
  static constexpr const char* kDuelSetting = "GAME_AUTOPLAY_DUEL";
  // Search a public duel instead of joining a room.
  bool duel = false;
  // Seconds in the arena before leaving.
  float arenaSeconds = 8;

  // Adds the autoplay to the scene when the setting is on.
  static void AddIfEnabled(engine::World& world);

  void Update() override;

 private:
  enum class Step {
    Connect,
    WaitConnected,
    OpenRooms,
    ChooseRoom,
    Confirm,
    ChooseDuel,
    DuelOptions,
    WaitDuel,
    InArena,
    Done
  };
  bool Press(const char* objectName);
  void InMenu();
  void InArena();
  void Walk(float dt);

  Step step_ = Step::Connect;
  int cooldown_ = 0;
  float arenaTime_ = 0;
  float walkTime_ = 0;
  bool walkingRight_ = true;
  // The other fighters last said in the log (-1: none said yet).
  int othersSaid_ = -1;
  bool leaving_ = false;
  int attempts_ = 0;
};
