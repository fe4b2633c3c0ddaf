#pragma once
// The profile screen: an animated screen of sub-pages (the first shows name, tag and the
// experience block), one shown at a time. Opening always starts on sub-page 0 with fresh
// texts.
#include <vector>

#include "engine/core/Object.h"
#include "ui/MenuAnimation.h"

class PlayerProfileManager;
class PlayerProfileUI;

class PlayerProfileMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<PlayerProfileUI> _ui;
  engine::Ref<PlayerProfileManager> _manager;
  std::vector<engine::Ref<engine::GameObject>> subMenu;

  void OpenMenu();
  // Closes and reopens the screen on sub-page menuId.
  void ChangeMenu(int menuId);
  // Shows sub-page index alone; an index outside the list hides them all (logged).
  void ChangeSubmenu(int index);
  void CloseMenu();
  void Close(Action onClose);
};
