/*
 * Handles the friends entry of the selection screen and the way back from the friend menu.
 * OpenSelection hands this object to the screen and draws the current choice; ChangeEvent moves
 * index and redraws, and SelectEvent acts on the id found at index. FriendListMenu closes back
 * into this selection unless its caller passes another step.
 */
#include "social/friends/FriendListSelection.h"

#include "social/friends/FriendListManager.h"
#include "social/friends/FriendRequests.h"
#include "social/screens/SocialScreensData.h"
#include "social/screens/SocialSupport.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

void FriendListSelection::OpenSelection() {
  // Without a user id the selection stays closed and a message is shown instead.
  if (social::UserId().empty())
    return social::Show(_messageMenu, socialtext::Catalogue(feedbackObject, 0, 9),
                        social::CloseThen(_messageMenu, nullptr));
  if (!_selection) return;
  _selection->OpenSelection(this);
  UpdateInterface();
}

void FriendListSelection::UpdateInterface() {
  // An empty list or an index outside it leaves the screen as it was.
  if (!_selection || index < 0 || size_t(index) >= selectionObject.size()) return;
  _selection->UpdateInterface(selectionObject[size_t(index)]);
  _selection->SetMoneyInfo(nullptr);
  _selection->SetValue(nullptr);
  _selection->SetButtonText(Hooks().Translate("Open"));
}

void FriendListSelection::ChangeEvent(bool right) {
  index = StepIndex(index, right, int(selectionObject.size()));
  UpdateInterface();
}

void FriendListSelection::SelectEvent() {
  if (index < 0 || size_t(index) >= selectionObject.size()) return;
  const std::string id = selectionObject[size_t(index)].id;
  // The targets are copied into local references because the lambdas run later, after the
  // selection has closed.
  engine::Ref<FriendListManager> manager = _manager;
  engine::Ref<FriendInviteList> list = _inviteList;
  auto closeThen = [this](Action then) {
    if (_selection) _selection->Close(std::move(then));
  };
  // Choices 1, 3 and 4 close the selection before their next step; choice 2 calls the invitation
  // screen without closing it here.
  if (id == "1")
    closeThen([manager] {
      if (manager) manager->GetFriendList();
    });
  else if (id == "2" && _invite)
    _invite->OpenInvitationScreen();
  else if (id == "3" || id == "4")
    closeThen([list, kind = std::string(id == "3" ? "to_" : "from_")] {
      if (list) list->StartDownloadInvitations(kind);
    });
}

void FriendListSelection::BackEvent() {
  if (_selection) _selection->Close(nullptr);
}

void FriendListMenu::Open() {
  OpenScreen(0, nullptr);
}

void FriendListMenu::Close() {
  engine::Ref<FriendListSelection> selection = _selection;
  // The selection reopens from the closing callback, so the two screens follow each other.
  CloseScreen([selection] {
    if (selection) selection->OpenSelection();
  });
}

void FriendListMenu::Close(Action closeEvent) {
  CloseScreen(std::move(closeEvent));
}
