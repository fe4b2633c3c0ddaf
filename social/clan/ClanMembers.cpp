/*
 * Shows a clan member and carries out kicking, changing a role and leaving the clan.
 * ClanMemberRequest is the path shared by kick and role change: Post locks the buttons and sends,
 * OnResult unlocks them and shows the outcome, and Finish reloads the clan after a confirmed
 * success. ClanMemberManager picks the member from the loaded list and hands a copy to
 * ClanRoleManager for the role picker. LeaveClanManager works through the message dialog instead
 * of the clan screens and forgets the local clan once the backend agrees.
 */
#include "social/clan/ClanMembers.h"

#include "core/SocialManager.h"
#include "core/backend/FormRequests.h"
#include "core/backend/PHPManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "social/clan/ClanManager.h"
#include "social/clan/ClanMenu.h"
#include "social/screens/SocialScreensData.h"
#include "social/screens/SocialSupport.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {

constexpr const char* kNoReply = "No answer from the server. Please try again.";

void SetButtons(const std::vector<engine::Ref<engine::Button>>& buttons, bool on) {
  for (auto& b : buttons)
    if (b) b->SetInteractable(on);
}

}  // namespace

// ---- views -------------------------------------------------------------------------------

void ClanMemberUI::Configure(const ClanPlayerInfo& member) {
  if (userName) {
    userName->richText = false;
    userName->SetText(member.userName);
  }
  // Without the role list the text is emptied, so the role of the member shown before does not
  // remain.
  if (userRole)
    userRole->SetText(_communs ? _communs->GetPatentInfo(member.userOffice).patentName : "");
  if (userScore) userScore->SetText(std::to_string(member.userRank));
}

void ClanMemberUI::ActiveButtons(bool on) {
  SetButtons(buttons, on);
}

void ClanRoleUI::Configure(const std::string& text) {
  if (clanRoleText) clanRoleText->SetText(text);
}

void ClanRoleUI::ActiveButtons(bool on) {
  SetButtons(buttons, on);
}

// ---- kick and role change ----------------------------------------------------------------

void ClanMemberRequest::Post(std::vector<FormParam> values) {
  // ActiveButtons and OnEmptyReply are defined by both ClanMemberManager and ClanRoleManager, so
  // this shared code locks the right screen's buttons.
  ActiveButtons(false);
  engine::Ref<ClanMemberRequest> self(this);
  social::Post(*this, _php, form.GetForm(0), values, [self](const std::string& reply) {
    if (self) self->OnResult(reply);
  });
}

void ClanMemberRequest::OnResult(const std::string& reply) {
  // Done before the reply is read, so each outcome, including an unreadable reply, leaves the
  // screen usable.
  ActiveButtons(true);
  auto response = PHPResponse::Read(reply);
  if (!response) return OnEmptyReply();
  lg::Info(lg::Cat("clan: ", reply));
  if (!_menu) return;
  const std::string text = _menu->Text(*response);
  // After a refusal there is nothing new to load, so only the message is shown and the clan is not
  // downloaded again.
  if (response->IsError()) return _menu->TriggerMessage(text, "error", false);
  engine::Ref<ClanMemberRequest> self(this);
  _menu->ConfigureMessage(text, "sucess", nullptr,
                          MessageConfiguration(
                              [self] {
                                if (self) self->Finish();
                              },
                              nullptr),
                          false);
}

void ClanMemberRequest::Finish() {
  Hooks().PlayButtonSound();
  // Captured separately, so the reload does not depend on this component still being there when
  // the message has closed.
  engine::Ref<ClanManager> manager = _manager;
  if (_menu)
    _menu->CloseMessage([manager] {
      if (manager) manager->DownloadClanInfo();
    });
}

void ClanMemberManager::Configure(int index) {
  Hooks().PlayButtonSound();
  // The index counts boxes on the visible page, so the page offset is added: box 3 at offset 10 is
  // member 13. An empty box or an outdated index fails the check below, and the screen does not
  // change.
  const int at = index + (_manager ? _manager->offset : 0);
  if (!_infoManager || at < 0 || size_t(at) >= _infoManager->clanMembers.size()) return;
  if (_menu) _menu->ChangeMenu(5);
  // A copy, because a clan load replaces clanMembers. The kick and the role change both take their
  // target from it.
  playerInfo = _infoManager->clanMembers[size_t(at)];
  if (_ui) _ui->Configure(playerInfo);
}

void ClanMemberManager::Back() {
  Hooks().PlayButtonSound();
  if (_menu) _menu->ChangeMenu(1);
}

void ClanMemberManager::Promote() {
  Hooks().PlayButtonSound();
  if (_role) _role->Configure(playerInfo);
}

void ClanMemberManager::KickPlayer() {
  Hooks().PlayButtonSound();
  // userId is the player who asks, targetId the member to be removed.
  Post({{"userId", social::UserId()},
        {"targetId", playerInfo.userId},
        {"gameId", social::GameIdText()}});
}

void ClanMemberManager::ActiveButtons(bool on) {
  if (_ui) _ui->ActiveButtons(on);
}

void ClanMemberManager::OnEmptyReply() {
  if (!_error || !_menu) return;
  _error->OnError(_menu->animationParams, 5, kNoReply, MenuAnimationParams::None(), std::nullopt);
}

void ClanRoleManager::Configure(const ClanPlayerInfo& member) {
  // The role screen keeps its own copy, so ChangeOffice does not depend on what the member screen
  // shows later.
  playerInfo = member;
  // A role the list does not know starts the picker at the first role.
  selectedRule = std::max(0, _communs ? _communs->GetPatentIndex(member.userOffice) : 0);
  if (_menu) _menu->ChangeMenu(6);
  ShowRole();
}

void ClanRoleManager::ShowRole() {
  // With no role at this position the text is blank, and ChangeOffice sends nothing.
  const ClanPatent* role = _communs ? _communs->GetPatentInfoByIndex(selectedRule) : nullptr;
  if (_ui) _ui->Configure(role ? role->patentName : std::string());
}

void ClanRoleManager::ChangeRole(bool increase) {
  Hooks().PlayButtonSound();
  // This only moves the picker. The member's role is untouched until ChangeOffice posts the
  // choice.
  selectedRule = StepIndex(selectedRule, increase, _communs ? int(_communs->clanPatent.size()) : 0);
  ShowRole();
}

void ClanRoleManager::Back() {
  Hooks().PlayButtonSound();
  if (_menu) _menu->ChangeMenu(5);
}

void ClanRoleManager::ChangeOffice() {
  const ClanPatent* role = _communs ? _communs->GetPatentInfoByIndex(selectedRule) : nullptr;
  if (!role) return;
  // The office sent is the role's patentId, not selectedRule, which is just a position in the
  // list.
  Post({{"userId", social::UserId()},
        {"targetId", playerInfo.userId},
        {"office", std::to_string(role->patentId)},
        {"gameId", social::GameIdText()}});
}

void ClanRoleManager::ActiveButtons(bool on) {
  if (_ui) _ui->ActiveButtons(on);
}

void ClanRoleManager::OnEmptyReply() {
  lg::Error("Error");
}

// ---- leaving -----------------------------------------------------------------------------

void LeaveClanManager::StartLeaveRoom() {
  Hooks().PlayButtonSound();
  engine::Ref<LeaveClanManager> self(this);
  engine::Ref<MessageMenu> dialog = _message;
  // Both are needed: the dialog opens only from the callback that runs when the clan menu has
  // closed.
  if (!dialog || !_clanMenu) return;
  dialog->Configure(kQuestion, MessageConfiguration(
                                   [self] {
                                     if (self) self->RequestLeaveClan();
                                   },
                                   [self] {
                                     if (self) self->Back();
                                   }));
  dialog->ConfigureButtonTittle("Leave");
  _clanMenu->Close([dialog] {
    if (dialog) dialog->Open(nullptr);
  });
}

void LeaveClanManager::Back() {
  engine::Ref<ClanMenu> menu = _clanMenu;
  // Reached by declining the question. The clan has not changed, so screen 1 is opened again
  // without a load.
  if (_message)
    _message->Close([menu] {
      if (menu) menu->OpenMenu(1);
    });
}

void LeaveClanManager::RequestLeaveClan() {
  // Replaces the question along with its callbacks, so leaving cannot be confirmed a second time
  // while the request runs.
  if (_message) _message->Configure(kWaiting, MessageConfiguration());
  LeaveRoom();
}

void LeaveClanManager::LeaveRoom() {
  Hooks().PlayButtonSound();
  const ClanPlayerInfo* me = _infoManager ? _infoManager->GetPlayerInfo(social::UserId()) : nullptr;
  SocialManager* identity = social::Identity();
  std::vector<FormParam> values;
  // Set 1 names the user and serves every member but the leader, including a user whose own record
  // is not in the list. The leader uses set 0, which names the clan instead.
  int set = 1;
  if (me && me->userOffice == kClanLeader) {
    set = 0;
    values.emplace_back("clanId", identity ? identity->userClan.clanId : std::string());
  } else {
    values.emplace_back("userId", social::UserId());
  }
  values.emplace_back("gameId", social::GameIdText());
  engine::Ref<LeaveClanManager> self(this);
  social::Post(*this, _php, phpForm.GetForm(set), values, [self](const std::string& reply) {
    if (self) self->OnResult(reply);
  });
}

void LeaveClanManager::OnResult(const std::string& reply) {
  auto response = PHPResponse::Read(reply);
  engine::Ref<ClanManager> manager = _manager;
  engine::Ref<ClanMenu> menu = _clanMenu;
  // A missing reply is treated like a refusal, with kFailed as its text. The local clan is kept in
  // both cases.
  if (!response || !response->IsSucess()) {
    // Closable, back to the clan, which is loaded again.
    const std::string text = response && menu ? menu->Text(*response) : kFailed;
    if (_message)
      _message->Configure(text,
                          MessageConfiguration(social::CloseThen(_message,
                                                                 [manager] {
                                                                   if (manager)
                                                                     manager->DownloadClanInfo();
                                                                 }),
                                               nullptr));
    return;
  }
  // Both must be forgotten before the reload. With the old id and loaded data still there,
  // DownloadClanInfo would choose step 2 and ask for the members of the clan just left; with no id
  // it starts at step 0.
  if (SocialManager* identity = social::Identity()) identity->userClan.Clear();
  if (_infoManager) _infoManager->ResetInfo();
  if (_message)
    _message->Close([manager] {
      if (manager) manager->DownloadClanInfo();
    });
}
