/*
 * Sends friend requests to the form backend and turns each reply into a message or a list dialog.
 * A download passes from the waiting notice to the post, then to OnResult, which fills the shared
 * selection dialog; picking an invitation there swaps its rows for actions. An action runs through
 * FriendRequestWindow::Start, and its follow-up downloads the list concerned again. Callbacks run
 * after the starting method may have returned, so they own copies of their values and hold Refs
 * that they test before use.
 */
#include "social/friends/FriendRequests.h"

#include "core/backend/FormRequests.h"
#include "core/backend/PHPManager.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "social/friends/FriendListManager.h"
#include "social/friends/FriendListSelection.h"
#include "social/screens/SocialScreensData.h"
#include "social/screens/SocialSupport.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"

namespace lg = engine::log;

namespace {}  // namespace

// ---- inviting a player -------------------------------------------------------------------

void FriendInvite::OpenInvitationScreen() {
  // The selection is needed as well as the dialog, because its animationParams are handed to
  // RequestInput.
  if (!_input || !_selection) return lg::Error("friends: no input dialog");
  engine::Ref<FriendInvite> self(this);
  _input->RequestInput(
      0, _selection->animationParams, 0,
      [self](const std::string& nickname) {
        if (self) self->InvitePlayer(nickname);
      },
      settings);
}

void FriendInvite::InvitePlayer(const std::string& nickname) {
  engine::Ref<FriendInvite> self(this);
  social::Post(*this, _php, form,
               {{"toName", nickname},
                {"userId", social::UserId()},
                {"gameId", social::GameIdText()},
                {"friendMax", std::to_string(social::MaxFriends())}},
               [self](const std::string& reply) {
                 if (self) self->OnResult(reply);
               });
}

// An unreadable reply only unlocks the input dialog. With a readable one, success or refusal, the
// dialog closes and the text for its id and code is shown. CloseThen gets no follow-up, so no list
// is loaded after an invitation.
void FriendInvite::OnResult(const std::string& reply) {
  auto response = PHPResponse::Read(reply);
  if (!response) {
    lg::Error("error");
    // The dialog stays and can be confirmed again.
    social::Unlock(_input);
    return;
  }
  lg::Info(lg::Cat("friends: invite reply ", response->id, "/", response->code));
  engine::Ref<MessageMenu> message = _messageMenu;
  if (message)
    message->Configure(socialtext::Catalogue(feedbackObject, response->id, response->code),
                       MessageConfiguration(social::CloseThen(message, nullptr), nullptr));
  if (message) message->ConfigureButtonTittle("OK");
  // The message is configured beforehand but opened from the close callback, so it does not come
  // up over the nickname dialog.
  if (_input)
    _input->Close([message] {
      if (message) message->Open(nullptr);
    });
}

// ---- the invitation lists ----------------------------------------------------------------

void FriendInviteList::StartDownloadInvitations(const std::string& listType) {
  engine::Ref<FriendInviteList> self(this);
  // The download is handed to Show as its callback instead of being called here, which ties the
  // post to the waiting notice. OnResult later replaces or closes that same notice.
  social::Show(_messageMenu, socialtext::Catalogue(feedbackObject, 0, 1), nullptr,
               [self, listType] {
                 if (self) self->DownloadInvitations(listType);
               });
}

void FriendInviteList::DownloadInvitations(const std::string& listType) {
  engine::Ref<FriendInviteList> self(this);
  social::Post(
      *this, _php, form,
      {{"userId", social::UserId()}, {"gameId", social::GameIdText()}, {"listParam", listType}},
      [self, listType](const std::string& reply) {
        if (self) self->OnResult(reply, listType);
      });
}

void FriendInviteList::OnResult(const std::string& reply, const std::string& listType) {
  auto response = PHPResponse::Read(reply);
  std::vector<DatabaseUser> list;
  std::string error;
  // The order of the tests matters: a reply that failed to read is not dereferenced, and an error
  // verdict skips the list parse and keeps its own text further down. The error string stays empty
  // when Read itself failed.
  if (!response || (!response->IsError() &&
                    !engine::json::FromText(response->message, list, &error, "invitations"))) {
    lg::Warning(lg::Cat("friends: the invitation list cannot be read ", error));
    return social::Replace(_messageMenu, socialtext::Catalogue(feedbackObject, 0, 0),
                           social::CloseThen(_messageMenu, nullptr));
  }
  if (response->IsError())
    return social::Replace(_messageMenu,
                           socialtext::Catalogue(feedbackObject, response->id, response->code),
                           social::CloseThen(_messageMenu, nullptr));
  // Stored only once the list has parsed, so a failed download leaves the previous pair intact.
  // OnSelect reads selectedType to choose the actions.
  selectedType = listType;
  invitationList = std::move(list);
  MultipleSelectionManager* dialog = _multipleSelection.Get();
  if (!dialog) return;
  engine::Ref<FriendInviteList> self(this);
  engine::Ref<MultipleSelectionManager> d(dialog);
  std::vector<SelectButtonConfiguration> rows;
  // Each row owns a copy of its user, so it does not depend on invitationList, which the next
  // download replaces.
  for (const DatabaseUser& u : invitationList)
    rows.emplace_back(u.userName, [self, u] {
      if (self) self->OnSelect(u);
    });
  dialog->IsValidParam(FriendListManager::kDialogCode);
  dialog->ConfigureUI(MultipleSelectionConfiguration(
      "invitation sent",
      [d] {
        if (d) d->Close(nullptr);
      },
      nullptr));
  dialog->EnableConfirmButton(false);
  dialog->dataIndex = 0;
  dialog->ConfigureData(std::move(rows));
  // The dialog already has its rows by now; it opens only from the notice's close callback.
  if (_messageMenu)
    _messageMenu->Close([d] {
      if (d) d->Open(nullptr);
    });
}

// Turns the open invitation dialog into an action menu by giving it a new title and new rows, with
// no close and reopen. The chosen action closes it through Start.
void FriendInviteList::OnSelect(const DatabaseUser& entry) {
  MultipleSelectionManager* dialog = _multipleSelection.Get();
  if (!dialog) return;
  engine::Ref<MultipleSelectionManager> d(dialog);
  engine::Ref<FriendAcceptInvite> accept = _acceptInvite;
  engine::Ref<FriendDecline> decline = _decline;
  dialog->ConfigureUI(MultipleSelectionConfiguration(
      "Action",
      [d] {
        if (d) d->Close(nullptr);
      },
      nullptr));
  std::vector<SelectButtonConfiguration> rows;
  // Any type other than "to_" is handled as sent. For "from_" the menu holds the single row
  // "Cancel", which goes through DeclineInvite and then loads the "from_" list again.
  if (selectedType == "to_") {
    rows.emplace_back("Accept", [accept, entry] {
      if (accept) accept->AcceptInvite(entry, "to_");
    });
    rows.emplace_back("Decline", [decline, entry] {
      if (decline) decline->DeclineInvite(entry, "to_");
    });
  } else {
    rows.emplace_back("Cancel", [decline, entry] {
      if (decline) decline->DeclineInvite(entry, "from_");
    });
  }
  dialog->dataIndex = 0;
  // entry refers to the user held by the row that was clicked, and this call replaces that row.
  // The new callbacks therefore took their own copies above.
  dialog->ConfigureData(std::move(rows));
}

// ---- the request windows -----------------------------------------------------------------

void FriendRequestWindow::Start(std::vector<FormParam> values, Action followUp) {
  // Builds the chain from the inside out: wait shows the notice, post sends the form, and OnResult
  // reads the reply. values and followUp are captured by copy because they are used after Start
  // has returned.
  engine::Ref<FriendRequestWindow> self(this);
  auto post = [self, values, followUp] {
    if (!self) return;
    social::Post(*self, self->_php, self->form, values, [self, followUp](const std::string& reply) {
      if (self) self->OnResult(reply, followUp);
    });
  };
  auto wait = [self, post] {
    if (self)
      social::Show(self->_messageMenu, socialtext::Catalogue(self->feedbackObject, 0, 1), nullptr,
                   post);
  };
  // With an options dialog the notice waits for its close callback; without one the chain starts
  // at once.
  if (_multipleSelection)
    _multipleSelection->Close(wait);
  else
    wait();
}

// Any readable verdict, refusal included, runs followUp once confirmed, so the list shown next
// comes from the backend. An unreadable reply reopens the friends menu instead and drops followUp.
void FriendRequestWindow::OnResult(const std::string& reply, Action followUp) {
  engine::Ref<MessageMenu> message = _messageMenu;
  auto response = PHPResponse::Read(reply);
  if (!response) {
    engine::Ref<FriendListMenu> menu = _menu;
    return social::Replace(message, socialtext::Catalogue(feedbackObject, 0, 0),
                           social::CloseThen(message, [menu] {
                             if (menu) menu->Open();
                           }));
  }
  lg::Info(lg::Cat("friends: reply ", response->id, "/", response->code));
  social::Replace(message, socialtext::Catalogue(feedbackObject, response->id, response->code),
                  social::CloseThen(message, followUp));
}

// The invitation is identified by the entry's userId, sent as inviteId. friendMax goes along as it
// does when inviting; declining and removing do not send it.
void FriendAcceptInvite::AcceptInvite(const DatabaseUser& entry, const std::string& listType) {
  engine::Ref<FriendInviteList> list = _inviteList;
  Start({{"inviteId", entry.userId},
         {"userId", social::UserId()},
         {"gameId", social::GameIdText()},
         {"friendMax", std::to_string(social::MaxFriends())}},
        [list, listType] {
          if (list) list->StartDownloadInvitations(listType);
        });
}

// Serves both declining a received invitation and cancelling a sent one. The form is the same for
// both; listType only selects the list to load afterwards.
void FriendDecline::DeclineInvite(const DatabaseUser& entry, const std::string& listType) {
  engine::Ref<FriendInviteList> list = _inviteList;
  Start(
      {{"inviteId", entry.userId}, {"userId", social::UserId()}, {"gameId", social::GameIdText()}},
      [list, listType] {
        if (list) list->StartDownloadInvitations(listType);
      });
}

void FriendRemove::RemoveFriend(const DatabaseUser& user) {
  engine::Ref<FriendListManager> manager = _manager;
  Start({{"friendId", user.userId}, {"userId", social::UserId()}, {"gameId", social::GameIdText()}},
        [manager] {
          if (manager) manager->GetFriendList();
        });
}
