#pragma once
// The chooser of lobby actions on the shared selection dialog, one entry at a time: the room
// browser, and the find-match list (a public "3" or a private "4" single-match search). The
// lobby button itself goes straight to the room browser.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/SelectionMenu.h"

class RoomMenu;
class SingleGameSearchMenu;

enum class ISelectionOption { Option1 = 0, Option2 = 1 };

class RoomListSelection : public engine::Component, public ISelection {
 public:
  // The selection dialog's chooser id; every chooser sharing the dialog has its own.
  static constexpr int kSelectionId = 2;

  engine::Ref<SelectionMenu> _selection;
  engine::Ref<RoomMenu> _roomMenu;
  engine::Ref<SingleGameSearchMenu> _singleSearchMenu;
  std::vector<SelectionObject> selectionObject;
  std::vector<SelectionObject> selectionObjectFind;
  TittleOptions options;
  int id = kSelectionId;
  int index = 0;
  ISelectionOption IOption = ISelectionOption::Option1;

  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  // The lobby button.
  void Open();
  void OpenSelection();
  void OpenFindMatch();
  void UpdateInterface();
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;

 private:
  std::vector<SelectionObject> first_;  // the first list, kept while the find list is shown
};
