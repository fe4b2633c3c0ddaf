#pragma once
// The friend requests of the form backend: inviting a player by nickname, the invitations
// received ("to_") and sent ("from_") with their action menus, accepting, declining or
// cancelling an invitation, and removing a friend. The backend decides every outcome; each
// verdict is shown as its catalogue text, then the list concerned is loaded again. A reply
// that cannot be read is shown as the empty-reply failure (0, 0); a pair the catalogue lacks
// gets a generic text.

#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "social/friends/DatabaseUser.h"
#include "ui/InputMenu.h"

class PHPManager;
class MessageMenu;
class MultipleSelectionManager;
class SelectionMenu;
class FriendListManager;
class FriendListMenu;

class FriendInvite : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  engine::Ref<InputMenu> _input;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<SelectionMenu> _selection;
  FeedbackListObject feedbackObject;
  InputSettings settings;
  PHPForm form;

  void OpenInvitationScreen();
  void InvitePlayer(const std::string& nickname);
  void OnResult(const std::string& reply);
};

class FriendAcceptInvite;
class FriendDecline;

class FriendInviteList : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  engine::Ref<FriendAcceptInvite> _acceptInvite;
  engine::Ref<FriendDecline> _decline;
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<MultipleSelectionManager> _multipleSelection;
  FeedbackListObject feedbackObject;
  PHPForm form;
  std::vector<DatabaseUser> invitationList;
  std::string selectedType;

  void StartDownloadInvitations(const std::string& listType);
  void DownloadInvitations(const std::string& listType);
  void OnResult(const std::string& reply, const std::string& listType);
  void OnSelect(const DatabaseUser& entry);
};

// One request window: waiting notice, post, the verdict's text, then its follow-up.
class FriendRequestWindow : public engine::Component {
 public:
  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<PHPManager> _php;
  engine::Ref<FriendListMenu> _menu;
  engine::Ref<MultipleSelectionManager> _multipleSelection;
  FeedbackListObject feedbackObject;
  PHPForm form;

 protected:
  // Closes the options dialog, shows (0, 1), posts values; the verdict's confirm runs followUp.
  void Start(std::vector<FormParam> values, Action followUp);
  void OnResult(const std::string& reply, Action followUp);
};

class FriendAcceptInvite : public FriendRequestWindow {
 public:
  engine::Ref<FriendInviteList> _inviteList;
  void AcceptInvite(const DatabaseUser& entry, const std::string& listType);
};

class FriendDecline : public FriendRequestWindow {
 public:
  engine::Ref<FriendInviteList> _inviteList;
  void DeclineInvite(const DatabaseUser& entry, const std::string& listType);
};

class FriendRemove : public FriendRequestWindow {
 public:
  engine::Ref<FriendListManager> _manager;
  void RemoveFriend(const DatabaseUser& user);
};
