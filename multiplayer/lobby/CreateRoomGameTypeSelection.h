#pragma once
// The game-type chooser of open-room creation on the shared selection dialog: the
// configuration's game types one at a time; choosing one leads to the map picker, except the
// beast type ("GV") while the current character's beast form is locked, which says so and
// comes back here.

#include <vector>

#include "data/Feedback.h"
#include "data/Match.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"

class SelectionMenu;
class CreateRoomManager;
class GlobalMapSelection;
class MessageMenu;

class CreateRoomGameTypeSelection : public engine::Component, public ISelection {
 public:
  static constexpr int kSelectionId = 7;

  engine::Ref<SelectionMenu> _selection;
  engine::Ref<CreateRoomManager> _roomManager;
  engine::Ref<GlobalMapSelection> _mapSelection;
  engine::Ref<MessageMenu> _messageMenu;
  std::vector<GameType> gameModeData;
  // (3, 4): the beast form is locked.
  FeedbackListObject feedbackObject;
  TittleOptions options;
  int id = kSelectionId;
  int index = 0;

  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void OpenSelection();
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;

 private:
  void Show();
};
