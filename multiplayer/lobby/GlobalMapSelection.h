#pragma once
// The map picker of open-room creation on the shared selection dialog: one open-room map at a
// time (picture, title, description); confirming hands the map to the room options form, back
// returns to the game-type chooser. The position stays where the last use left it.

#include <memory>

#include "data/Match.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class SelectionMenu;
class CreateRoomManager;
class CreateRoomGameTypeSelection;

class GlobalMapSelection : public engine::Component, public ISelection {
 public:
  static constexpr int kSelectionId = 8;

  engine::Ref<CreateRoomManager> _createRoom;
  engine::Ref<CreateRoomGameTypeSelection> _gameTypeSelection;
  engine::Ref<SelectionMenu> _selection;
  TittleOptions options;
  int id = kSelectionId;
  int index = 0;
  std::shared_ptr<const MapList> mapDatabase;

  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void OpenSelection();
  void UpdateInterface();
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;
  // The map shown, or none when the list is empty.
  const Map* Current() const;
};
