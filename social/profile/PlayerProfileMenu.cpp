/*
 * Shows the profile as an animated screen with one sub-page active at a time. OpenMenu picks the
 * page and refreshes the texts before it starts the opening, while ChangeMenu leaves the page swap
 * to the callback of ChangeScreen.
 */
#include "social/profile/PlayerProfileMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "social/profile/PlayerProfileManager.h"

void PlayerProfileMenu::OpenMenu() {
  ChangeSubmenu(0);
  if (_manager) _manager->Configure();
  OpenScreen(0, nullptr);
}

void PlayerProfileMenu::ChangeMenu(int menuId) {
  engine::Ref<PlayerProfileMenu> self(this);
  ChangeScreen(0, [self, menuId] {
    if (self) self->ChangeSubmenu(menuId);
  });
}

void PlayerProfileMenu::ChangeSubmenu(int index) {
  if (index < 0 || static_cast<size_t>(index) >= subMenu.size())
    engine::log::Error(engine::log::Cat("profile: no sub-page ", index));
  // An empty entry is skipped but keeps its place, so the other pages keep their numbers.
  for (size_t i = 0; i < subMenu.size(); ++i)
    if (subMenu[i]) subMenu[i]->SetActive(static_cast<int>(i) == index);
}

void PlayerProfileMenu::CloseMenu() {
  CloseScreen(nullptr);
}

void PlayerProfileMenu::Close(Action onClose) {
  CloseScreen(std::move(onClose));
}
