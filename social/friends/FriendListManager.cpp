/*
 * Builds the "Friends" dialog in two stages. GetFriendList has FriendList post the form, and
 * OnResult reads the reply into userFriends and the matching ids in userFriendsName.
 * GetOnlineFriends then sends those ids to the game server; the server's list, the timeout and a
 * missing connection all lead to Configure, which marks the friends and shows them.
 * awaitingOnline_ and onlineRequest_ tell a running wait from one that is over. Picking a row goes
 * to OnSelect, which offers the actions for that friend.
 */
#include "social/friends/FriendListManager.h"

#include <algorithm>

#include "core/backend/FormRequests.h"
#include "core/backend/PHPManager.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "multiplayer/connection/MenuServer.h"
#include "social/chat/ChatManager.h"
#include "social/friends/FriendFollow.h"
#include "social/friends/FriendRequests.h"
#include "social/screens/SocialScreensData.h"
#include "social/screens/SocialSupport.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"

namespace lg = engine::log;

namespace {

const engine::Color kOnlineGreen{0.35f, 0.9f, 0.4f, 1};

}  // namespace

// ---- the download ------------------------------------------------------------------------

std::vector<FormParam> FriendList::Configure() const {
  return {{"userId", social::UserId()}, {"gameId", social::GameIdText()}};
}

void FriendList::StartDownloadFriends(std::function<void(const std::string&)> onResult) {
  engine::Ref<FriendList> self(this);
  // The post is started from the callback given to Show, so the waiting notice is requested before
  // the download begins.
  social::Show(_messageMenu, socialtext::Catalogue(feedbackObject, 0, 1), nullptr,
               [self, onResult] {
                 if (self) self->DownloadInfo(onResult);
               });
}

void FriendList::DownloadInfo(std::function<void(const std::string&)> onResult) {
  engine::Ref<FriendList> self(this);
  auto done = [self, onResult](const std::string& text) {
    if (!self) return;
    // An empty text stands for a failed request here: it ends in the failure message and onResult
    // is not called.
    if (text.empty()) {
      lg::Error("error");
      return self->ShowFailure();
    }
    if (onResult) onResult(text);
  };
  social::Post(*this, _php, form, Configure(), done);
}

void FriendList::ShowFailure() {
  social::Replace(_messageMenu, socialtext::Catalogue(feedbackObject, 0, 0),
                  social::CloseThen(_messageMenu, nullptr));
}

// ---- the list ----------------------------------------------------------------------------

void FriendListManager::GetFriendList() {
  if (friendsLoaded) return GetOnlineFriends();
  // Both lists are emptied before the download, so a failed one leaves no friends from an earlier
  // load behind.
  userFriends.clear();
  userFriendsName.clear();
  if (!_friendList) return lg::Error("friends: no friend-list downloader");
  engine::Ref<FriendListManager> self(this);
  _friendList->StartDownloadFriends([self](const std::string& reply) {
    if (self) self->OnResult(reply);
  });
}

void FriendListManager::OnResult(const std::string& reply) {
  auto response = PHPResponse::Read(reply);
  std::vector<DatabaseUser> friends;
  std::string error;
  // The order of the tests matters. A missing response is caught first, and the message is parsed
  // as a friend list only when the reply is not an error. Past this block response holds a value,
  // which the error branch relies on.
  if (!response || (!response->IsError() &&
                    !engine::json::FromText(response->message, friends, &error, "friend list"))) {
    lg::Warning(lg::Cat("friends: the friend list cannot be read ", error));
    if (_friendList) _friendList->ShowFailure();
    return;
  }
  if (response->IsError()) {
    // An error reply picks its text by its own id and code, unlike the fixed entries used
    // elsewhere in this class.
    social::Replace(_messageMenu,
                    socialtext::Catalogue(feedbackObject, response->id, response->code),
                    social::CloseThen(_messageMenu, nullptr));
    return;
  }
  // Stored only after the whole reply was parsed. userFriendsName is rebuilt from it right away,
  // because those ids are what the game server is asked about.
  userFriends = std::move(friends);
  userFriendsName.clear();
  for (const DatabaseUser& u : userFriends) userFriendsName.push_back(u.userId);
  if (social::Connected())
    GetOnlineFriends();
  else
    Configure("[]");
}

void FriendListManager::GetOnlineFriends() {
  MenuServer* lobby = social::Lobby();
  // "[]" is an empty online list, so without a connection the dialog still opens, with everyone
  // offline.
  if (!lobby || !social::Connected()) return Configure("[]");
  // The ids travel as one JSON array in text form: friends with the ids 7 and 9 are sent as
  // ["7","9"].
  lobby->GetOnlineFriends(engine::json::Json(userFriendsName).dump());
  awaitingOnline_ = true;
  StopRoutine("OnlineTimeout");
  // Each question gets a new number. If this one is 1 and the answer comes, Configure raises
  // onlineRequest_ to 2, and a timeout still holding 1 ends without touching the dialog.
  StartRoutine(OnlineTimeout(++onlineRequest_), "OnlineTimeout");
}

engine::Routine FriendListManager::OnlineTimeout(int request) {
  co_await engine::WaitForSecondsRealtime{kOnlineTimeout};
  if (request != onlineRequest_ || !awaitingOnline_) co_return;
  lg::Warning("friends: the game server did not say who is online; all are shown offline");
  Configure("[]");
}

// Returns new records in the order of friends and leaves the input unchanged. With friends 7 and 9
// and a list naming 9 and 12, 7 comes out offline, 9 online, and 12 is ignored. Being in the list
// is enough: the entry's own userStatus (menu, store, playing) is not looked at.
std::vector<DatabaseUser> FriendListManager::MarkOnline(const std::vector<DatabaseUser>& friends,
                                                        const std::string& onlineFriends) {
  std::vector<PlayerServerInfo> online;
  std::string error;
  if (!engine::json::FromText(onlineFriends, online, &error, "online friends")) {
    lg::Warning(lg::Cat("friends: ", error));
    // Entries read before the parse failed are thrown away, so an unreadable list marks nobody
    // online.
    online.clear();
  }
  std::vector<DatabaseUser> shown;
  for (const DatabaseUser& f : friends) {
    // Name and id are passed on and the status is set below; other fields of the friend's record
    // are not copied to the row.
    DatabaseUser copy(f.userName, f.userId);
    copy.userStatus = UserStatus::Offline;
    for (const PlayerServerInfo& o : online)
      if (o.userId == copy.userId) copy.userStatus = UserStatus::Online;
    shown.push_back(std::move(copy));
  }
  return shown;
}

void FriendListManager::Configure(const std::string& onlineFriends) {
  // The wait is closed before anything is shown. This also holds for a list the server sends
  // unasked, which then counts as the answer to a pending question.
  awaitingOnline_ = false;
  ++onlineRequest_;
  StopRoutine("OnlineTimeout");
  // The stored friends stay offline; the online marks live in the copies made for the dialog, so
  // marks from an earlier list cannot linger.
  for (DatabaseUser& f : userFriends) f.userStatus = UserStatus::Offline;
  ShowDialog(MarkOnline(userFriends, onlineFriends));
}

void FriendListManager::ShowDialog(const std::vector<DatabaseUser>& shown) {
  MultipleSelectionManager* dialog = _multipleSelection.Get();
  if (!dialog) return lg::Error("friends: no options dialog");
  engine::Ref<FriendListManager> self(this);
  engine::Ref<MultipleSelectionManager> d(dialog);
  std::vector<SelectButtonConfiguration> rows;
  for (const DatabaseUser& u : shown)
    rows.emplace_back(
        u.userName,
        [self, u] {
          // The row holds its own copy of the friend, including the status shown, so a later
          // reload of userFriends does not change what a click acts on.
          if (self) self->OnSelect(u);
        },
        u.userStatus == UserStatus::Offline ? engine::Color::White() : kOnlineGreen);
  dialog->IsValidParam(kDialogCode);
  dialog->ConfigureUI(MultipleSelectionConfiguration(
      "Friends",
      [d] {
        if (d) d->Close(nullptr);
      },
      nullptr));
  dialog->EnableConfirmButton(false);
  dialog->dataIndex = 0;
  dialog->ConfigureData(std::move(rows));
  auto open = [d] {
    if (d) d->Open(nullptr);
  };
  // The dialog opens from the message's closing callback, so the waiting notice is gone first.
  // Without a message there is nothing to wait for and it opens directly.
  if (_messageMenu)
    _messageMenu->Close(open);
  else
    open();
}

// Refills the same dialog with the actions for one friend instead of opening another. The friend
// list rows are replaced by this, and Close here leaves the dialog rather than going back to them.
void FriendListManager::OnSelect(const DatabaseUser& user) {
  MultipleSelectionManager* dialog = _multipleSelection.Get();
  if (!dialog) return;
  engine::Ref<FriendListManager> self(this);
  engine::Ref<MultipleSelectionManager> d(dialog);
  engine::Ref<FriendRemove> remove = _friendRemove;
  engine::Ref<FriendFollow> follow = _follow;
  dialog->ConfigureUI(MultipleSelectionConfiguration(
      "Action",
      [d] {
        if (d) d->Close(nullptr);
      },
      nullptr));
  dialog->EnableConfirmButton(false);
  dialog->dataIndex = 0;
  dialog->ConfigureData({
      {"Remove",
       [remove, user] {
         if (remove) remove->RemoveFriend(user);
       }},
      {"Chat",
       [self, user] {
         if (self) self->TryToOpenChat(user);
       }},
      {"Follow",
       [d, follow, user] {
         if (!d) return;
         // The dialog closes first, because following starts with a message of its own.
         d->Close([follow, user] {
           if (follow) follow->StartFollowPlayer(user);
         });
       }},
  });
}

void FriendListManager::TryToOpenChat(const DatabaseUser& user) {
  engine::Ref<MultipleSelectionManager> d = _multipleSelection;
  engine::Ref<MessageMenu> message = _messageMenu;
  // The status is the one from when the list was built, not a fresh answer from the server.
  if (user.userStatus == UserStatus::Offline) {
    // The message is filled while the dialog is still open and shown once it has closed. Its
    // confirm reopens the dialog, which still holds the actions for this friend.
    if (message)
      message->Configure(socialtext::Catalogue(feedbackObject, 0, 3),
                         MessageConfiguration(social::CloseThen(message,
                                                                [d] {
                                                                  if (d) d->Open(nullptr);
                                                                }),
                                              nullptr));
    if (message) message->ConfigureButtonTittle("OK");
    if (d)
      d->Close([message] {
        if (message) message->Open(nullptr);
      });
    return;
  }
  engine::Ref<GlobalChatMenu> chat = _chatMenu;
  if (d)
    d->Close([chat, user] {
      if (chat) chat->Open(user);
    });
}
