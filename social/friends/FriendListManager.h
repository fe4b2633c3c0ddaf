#pragma once
// The friend list: downloaded from the form backend, then marked online by the game server
// ("GetOnlineFriends" → "OnlineFriends"), shown in the shared options dialog (online friends
// in green) with an action menu per friend: remove, chat, follow.
//
// Every wait ends: the download with its reply (the HTTP time limit included), the online
// marks with the server's answer or, after kOnlineTimeout seconds or without a connection,
// with everyone shown offline. A reply that cannot be read counts as no reply.

#include <functional>
#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "data/Feedback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "social/friends/DatabaseUser.h"

class PHPManager;
class MessageMenu;
class MultipleSelectionManager;
class GlobalChatMenu;
class FriendRemove;
class FriendFollow;

// Downloads the friend list.
class FriendList : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  engine::Ref<MessageMenu> _messageMenu;
  FeedbackListObject feedbackObject;
  PHPForm form;

  // Shows the waiting notice (0, 1), then posts; onResult gets a non-empty reply only.
  void StartDownloadFriends(std::function<void(const std::string&)> onResult);
  // The form's values: the user id and the game id.
  std::vector<FormParam> Configure() const;
  void DownloadInfo(std::function<void(const std::string&)> onResult);
  // Closes the notice and shows (0, 0) with a confirm that closes it.
  void ShowFailure();
};

class FriendListManager : public engine::Component {
 public:
  static constexpr float kOnlineTimeout = 10;
  static constexpr int kDialogCode = 71;  // the options dialog's page id of the friend lists

  engine::Ref<MessageMenu> _messageMenu;
  engine::Ref<GlobalChatMenu> _chatMenu;
  engine::Ref<FriendRemove> _friendRemove;
  engine::Ref<FriendFollow> _follow;
  engine::Ref<FriendList> _friendList;
  engine::Ref<MultipleSelectionManager> _multipleSelection;
  FeedbackListObject feedbackObject;
  std::vector<std::string> userFriendsName;  // the ids of userFriends, in order
  std::vector<DatabaseUser> userFriends;
  bool friendsLoaded = false;

  void GetFriendList();
  void OnResult(const std::string& reply);
  void GetOnlineFriends();
  // The server's online list (also unasked): builds and shows the "Friends" dialog.
  void Configure(const std::string& onlineFriends);
  void OnSelect(const DatabaseUser& user);
  void TryToOpenChat(const DatabaseUser& user);
  // The copies shown, marked online from the list (exact id match); exposed for tests.
  static std::vector<DatabaseUser> MarkOnline(const std::vector<DatabaseUser>& friends,
                                              const std::string& onlineFriends);

 private:
  engine::Routine OnlineTimeout(int request);
  void ShowDialog(const std::vector<DatabaseUser>& shown);
  int onlineRequest_ = 0;
  bool awaitingOnline_ = false;
};
