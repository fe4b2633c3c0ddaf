#pragma once
// Placing the event screens in a scene: the collection-event screen, the puzzle screen and
// the dark event's window, each built in code and wired to the scene's shared dialogs (the
// reward window, the rewards popup, the flexible notices) and to the locator's managers, and
// the events board that leads to each: its buttons close the board and open their screen.
// The puzzle board's pieces come from "Config/Puzzle".

#include <string>
#include <vector>

#include "data/Currency.h"
#include "engine/core/World.h"

class ChristmasEventManager;
class CollectEventManager;
class FlexibleWindow;
class MenuCharacterUpgrade;
class MultipleImageMenu;
class PuzzleMenu;
class RewardWindow;

namespace eventscreens {

inline constexpr const char* kCollectEvent = "UI/CollectEvent";
inline constexpr const char* kPuzzle = "UI/Puzzle";
inline constexpr const char* kDarkEvent = "UI/DarkEvent";
inline constexpr const char* kEventBoard = "UI/EventBoard";

// One piece of the board: its type within the puzzle layer and its two pictures.
struct PuzzlePiece {
  CurrencyType type = CurrencyType::Type1;
  std::string onIcon, offIcon;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("onIcon", onIcon);
    v("offIcon", offIcon);
  }
};
struct PuzzleBoard {
  std::vector<PuzzlePiece> rows;
  template <class V>
  void Fields(V& v) {
    v("rows", rows);
  }
};

struct Screens {
  MenuCharacterUpgrade* board = nullptr;
  CollectEventManager* collect = nullptr;
  PuzzleMenu* puzzle = nullptr;
  ChristmasEventManager* dark = nullptr;
};
struct SceneDialogs {
  RewardWindow* rewardWindow = nullptr;
  MultipleImageMenu* rewards = nullptr;
  FlexibleWindow* flexible = nullptr;
};

// Registers the screens' templates (again is harmless).
void Register(engine::World& world);
Screens Add(engine::World& world, engine::Transform* parent, const SceneDialogs& dialogs);

}  // namespace eventscreens
