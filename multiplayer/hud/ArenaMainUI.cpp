/*
 * Switches groups of panels at once, and adds state and callbacks to the animated open and close
 * inherited from the base class. The group methods look their group up through Group and skip
 * panels whose canvas is gone. Open and Close only start the animation: screenOpened and the
 * callbacks change or run in the function handed to the base class, so code that depends on the
 * result belongs in a callback.
 */
#include "multiplayer/hud/ArenaMainUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"

MenuGroup* ArenaMainUI::Group(int index) {
  // The negative test must come before the cast, which would turn -1 into a huge index. The
  // returned pointer goes into menuData and is valid only until that list is resized.
  if (index < 0 || size_t(index) >= menuData.size()) {
    engine::log::Warning(engine::log::Cat("arena screens: no group ", index));
    return nullptr;
  }
  return &menuData[size_t(index)];
}

void ArenaMainUI::ActiveMenu(bool active) {
  if (engine::GameObject* menu = menuObject.Get()) menu->SetActive(active);
}

void ArenaMainUI::ActiveScreen(int index, bool active) {
  if (MenuGroup* group = Group(index))
    for (MenuGroupCanvas& c : group->data)
      if (engine::CanvasGroup* canvas = c.canvas.Get()) canvas->gameObject()->SetActive(active);
}

// Changes only whether the panels take input; their visibility stays as it is.
void ArenaMainUI::ConfigureScreen(int index, bool on) {
  if (MenuGroup* group = Group(index))
    for (MenuGroupCanvas& c : group->data)
      if (engine::CanvasGroup* canvas = c.canvas.Get()) {
        canvas->blocksRaycasts = on;
        canvas->interactable = on;
      }
}

void ArenaMainUI::ChangeScreen(int activeIndex, int fromIndex) {
  // The two lookups are independent, so a bad fromIndex still shows the new group. Hiding runs
  // first, so passing the same index twice leaves the group shown.
  MenuGroup* from = Group(fromIndex);
  MenuGroup* to = Group(activeIndex);
  if (from)
    for (MenuGroupCanvas& c : from->data)
      if (engine::CanvasGroup* canvas = c.canvas.Get()) {
        canvas->gameObject()->SetActive(false);
        canvas->blocksRaycasts = false;
        canvas->interactable = false;
      }
  if (to)
    for (MenuGroupCanvas& c : to->data)
      if (engine::CanvasGroup* canvas = c.canvas.Get()) {
        canvas->gameObject()->SetActive(true);
        canvas->blocksRaycasts = c.interactable;
        canvas->interactable = c.interactable;
      }
}

void ArenaMainUI::Open(int screenIndex, Action onEvent) {
  engine::Ref<ArenaMainUI> self(this);
  OpenScreen(screenIndex, [self, onEvent] {
    if (!self) return;
    self->screenOpened = true;
    // The loop runs over a copy, since a callback may register another and reallocate the list;
    // the newcomer first runs at the next open.
    for (const Action& a : std::vector<Action>(self->onOpenEvent_))
      if (a) a();
    // The list is emptied before its callbacks run, so one registered from inside this loop waits
    // for the next open, while one registered by the loop above still runs now.
    for (const Action& a : std::exchange(self->onOpenOnce_, {}))
      if (a) a();
    if (onEvent) onEvent();
  });
}

void ArenaMainUI::Close(Action onEvent) {
  engine::Ref<ArenaMainUI> self(this);
  CloseScreen([self, onEvent] {
    if (!self) return;
    self->screenOpened = false;
    for (const Action& a : std::vector<Action>(self->onCloseEvent_))
      if (a) a();
    if (onEvent) onEvent();
  });
}

void ArenaMainUI::ConfigureOpenEvent(Action action) {
  onOpenEvent_.push_back(std::move(action));
}

void ArenaMainUI::ConfigureCloseEvent(Action action) {
  onCloseEvent_.push_back(std::move(action));
}

void ArenaMainUI::ConfigureOpenEventOnce(Action action) {
  onOpenOnce_.push_back(std::move(action));
}
