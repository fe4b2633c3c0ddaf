#pragma once
// The friends entry menu on the shared browse screen (ids "1" the list, "2" invite a player,
// "3" invitations received, "4" invitations sent) and the friends screen that other flows
// return to. Opening it needs a signed-in user.

#include <string>
#include <vector>

#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/MenuAnimation.h"
#include "ui/SelectionMenu.h"

class MessageMenu;
class FriendListManager;
class FriendListMenu;
class FriendInvite;
class FriendInviteList;

class FriendListSelection : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<MessageMenu> _messageMenu;
  FeedbackListObject feedbackObject;
  engine::Ref<FriendListManager> _manager;
  engine::Ref<FriendListMenu> _menu;
  engine::Ref<FriendInvite> _invite;
  engine::Ref<FriendInviteList> _inviteList;
  std::vector<SelectionObject> selectionObject;
  TittleOptions options;
  int id = 24;
  int index = 0;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;
};

// The friends screen: reopening it means reopening the entry menu.
class FriendListMenu : public MenuCharacterUpgrade {
 public:
  engine::Ref<FriendListManager> _manager;
  engine::Ref<FriendListSelection> _selection;
  void Open();
  void Close();
  void Close(Action closeEvent);
};
