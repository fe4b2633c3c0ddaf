#pragma once
// The arena's in-match screen groups: 0 the pre-spawn screen, 1 the fight controls, 2 the
// spectator screen. A group is shown by activating each of its panels and giving each its
// own `interactable` value for touches and interaction; hidden by deactivating them and
// clearing both. A group index outside the list is logged and ignored.

#include <vector>

#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

namespace engine {
class CanvasGroup;
}

struct MenuGroupCanvas {
  bool interactable = true;
  engine::Ref<engine::CanvasGroup> canvas;
};

struct MenuGroup {
  std::vector<MenuGroupCanvas> data;
};

class ArenaMainUI : public MenuCharacterUpgrade {
 public:
  engine::Ref<engine::GameObject> menuObject;
  std::vector<MenuGroup> menuData;
  bool screenOpened = false;

  bool ScreenOpened() const { return screenOpened; }
  // Animated open of a screen of the screen set; when it ends: screenOpened, the open
  // callbacks, then onEvent.
  void Open(int screenIndex, Action onEvent);
  // Animated close; when it ends: not screenOpened, the close callbacks, then onEvent.
  void Close(Action onEvent);
  // A callback run after every later open or close.
  void ConfigureOpenEvent(Action action);
  void ConfigureCloseEvent(Action action);
  // A callback run after the next open only.
  void ConfigureOpenEventOnce(Action action);
  void ActiveMenu(bool active);
  // Every panel of the group active or inactive.
  void ActiveScreen(int index, bool active);
  // Every panel of the group blocks touches and is interactable, or not.
  void ConfigureScreen(int index, bool on);
  // Hides group fromIndex, then shows group activeIndex.
  void ChangeScreen(int activeIndex, int fromIndex);

 private:
  MenuGroup* Group(int index);
  std::vector<Action> onOpenEvent_, onCloseEvent_, onOpenOnce_;
};
