#pragma once
// The chooser of creation actions on the shared selection dialog. The lobby's create button
// goes straight to the game-type chooser of open-room creation; the chooser's own lists lead
// there ("1") or to its creation list ("2"), whose single-match entries create a public ("4")
// or a private ("5") single match.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/SelectionMenu.h"

class CreateRoomGameTypeSelection;
class SingleGameCreateMenu;

class GameTypeSelection : public engine::Component, public ISelection {
 public:
  static constexpr int kSelectionId = 6;
  enum class Status { Default = 0, Create = 1, Find = 2 };

  engine::Ref<SelectionMenu> _selection;
  engine::Ref<CreateRoomGameTypeSelection> _gameTypeSelection;
  engine::Ref<SingleGameCreateMenu> _singleCreateMenu;
  std::vector<SelectionObject> selectionObject;
  std::vector<SelectionObject> selectionObjectCreate;
  TittleOptions options;
  int id = kSelectionId;
  int index = 0;
  Status status = Status::Default;

  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  // The lobby's create button.
  void Open();
  void OpenCreate();
  void OpenSelection();
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;

 private:
  void Show();
};
