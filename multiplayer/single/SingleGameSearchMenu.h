#pragma once
// Searching a single match: a public search after the settings window ("Search Options"), or
// a private one by its password; both go through the matchmaking screen. Back leads to the
// find-match list.

#include <string>

#include "engine/core/Object.h"
#include "multiplayer/single/SingleMatchSettings.h"
#include "ui/InputMenu.h"

class MultipleSelectionManager;
class RoomListSelection;
class SelectionMenu;
class SingleGameTypeMenu;

class SingleGameSearchMenu : public SingleMatchSettings {
 public:
  // The settings window's owner code of the search.
  static constexpr int kOwnerCode = 3;

  engine::Ref<InputMenu> _input;
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<SingleGameTypeMenu> _singleGameTypeMenu;
  engine::Ref<RoomListSelection> _roomSelection;
  InputSettings inputSettings;
  engine::Ref<MultipleSelectionManager> _multipleSelectionManager;

  void SearchPublicMatch();
  void SearchPrivateMatch();

 private:
  void BackToList();
};
