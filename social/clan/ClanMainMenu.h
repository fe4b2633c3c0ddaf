#pragma once
// The main menu's clan button: a notice that clans are being updated. With the developer
// setting on it opens the clan screens instead (the first opening makes the clan objects
// active, which starts the clan load; later ones load again).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ClanManager;
class FlexibleWindow;

class ClanMainMenu : public engine::Component {
 public:
  engine::Ref<FlexibleWindow> _window;
  engine::Ref<ClanManager> _manager;
  void OpenClan();
};
