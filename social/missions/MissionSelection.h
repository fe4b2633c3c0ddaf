#pragma once
// The mission categories on the shared selection screen. Category "1" opens the character
// missions, "2" the money missions, "3" the item missions on the board; "0" browses the active
// missions of every category, or says there are none and comes back.
#include <vector>

#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/SelectionMenu.h"

class MessageMenu;
class MissionMenu;
namespace QRT {
class MissionMenuManager;
}

class MissionSelection : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  engine::Ref<QRT::MissionMenuManager> _manager;
  engine::Ref<MissionMenu> _menu;
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<MessageMenu> _messageMenu;
  FeedbackListObject feedbackObject;
  std::vector<SelectionObject> selectionObjectList;
  TittleOptions options;
  int id = 42;
  int index = 0;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;

 private:
  void CloseAndOpenBoard();
};
