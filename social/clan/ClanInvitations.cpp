/*
 * Shows the clan invitations a player received and runs the requests for listing, answering and
 * sending them. StartDownloadInvitations empties the list and locks the buttons; the reply passes
 * through ReadList into inviteList, and the boxes are filled from that list by position, so a
 * click finds its record by index. The picked record is copied into ClanInvitationWindowManager,
 * which posts the answer and then reloads the clan or the list. ClanInvite works apart from this:
 * it checks the user's role, takes a nickname through the input menu and posts it. Callbacks
 * capture references and test them before use, because a reply can come after its component is
 * gone.
 */
#include "social/clan/ClanInvitations.h"

#include "core/backend/FormRequests.h"
#include "core/backend/PHPManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "social/clan/ClanManager.h"
#include "social/clan/ClanMenu.h"
#include "social/screens/SocialSupport.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

namespace {

// A text that is not wired up is skipped, so a view may fill only some of its fields.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (!text) return;
  text->richText = false;  // clan and player names come from other players
  text->SetText(value);
}

}  // namespace

// ---- views -------------------------------------------------------------------------------

void ClanInviteUIBox::Configure(const ClanInviteInfo& invitation, SpritePtr badge) {
  if (badgeImg) badgeImg->SetSprite(std::move(badge));
  SetText(nameText, invitation.clanName);
  SetText(scoreText, std::to_string(invitation.clanScore));
}

void ClanInviteUIBox::Active(bool on) {
  if (root) root->SetActive(on);
}

void ClanInviteUIBox::ResetUI() {
  SetText(nameText, "");
  SetText(scoreText, "");
  Active(false);
}

void ClanInviteUIBox::ChangeButtonEvent(Action action) {
  WireButton(button.Get(), std::move(action));
}

void ClanInvitationUI::Configure(const std::vector<ClanInviteInfo>& list) {
  // The loop runs over the boxes, not the list, so surplus invitations are left out and surplus
  // boxes are hidden. With 3 boxes, 5 invitations show the first 3, while 1 invitation fills box 0
  // and resets boxes 1 and 2.
  for (size_t i = 0; i < inviteBox.size(); ++i) {
    ClanInviteUIBox* box = inviteBox[i].Get();
    if (!box) continue;
    if (i < list.size()) {
      box->Configure(list[i], _art ? _art->Badge(list[i].clanBadge) : nullptr);
      box->Active(true);
    } else {
      box->ResetUI();
    }
  }
  // Set in both cases, so that "No invitations" from an earlier load goes away once there is
  // something to show.
  if (feedback) feedback->SetText(list.empty() ? "No invitations" : "");
}

void ClanInvitationUI::ConfigureButtons(bool on) {
  for (auto& b : buttons)
    if (b) b->SetInteractable(on);
}

void ClanInvitationUI::ResetUI() {
  for (auto& box : inviteBox)
    if (box) box->ResetUI();
  if (feedback) feedback->SetText("");
}

void ClanInvitationWindowUI::Configure(const ClanInviteInfo& invitation) {
  SetText(clanNameText, invitation.clanName);
  SetText(clanScoreText, std::to_string(invitation.clanScore));
  SetText(clanLeaderText, invitation.senderName);
  if (clanBadgeImg && _art) clanBadgeImg->SetSprite(_art->Badge(invitation.clanBadge));
}

void ClanInvitationWindowUI::ActiveButtons(bool on) {
  for (auto& b : buttons)
    if (b) b->SetInteractable(on);
}

// ---- the list ----------------------------------------------------------------------------

void ClanInvitationManager::Reload() {
  Hooks().PlayButtonSound();
  StartDownloadInvitations();
}

void ClanInvitationManager::CreateClan() {
  Hooks().PlayButtonSound();
  if (_clanMenu) _clanMenu->ChangeMenu(2);
}

void ClanInvitationManager::CheckForInviteInfo(int index) {
  Hooks().PlayButtonSound();
  // The negative test must come before the cast, which would turn -1 into a huge index. The upper
  // bound matters because the boxes keep their handlers while inviteList is empty during a
  // download.
  if (index < 0 || size_t(index) >= inviteList.size() || !_invationWindow) return;
  _invationWindow->Configure(inviteList[size_t(index)]);
}

void ClanInvitationManager::StartDownloadInvitations() {
  // Cleared before the request goes out, so a click while waiting finds no record instead of an
  // outdated one. If the download fails, the list simply stays empty.
  inviteList.clear();
  if (_ui) {
    _ui->ResetUI();
    _ui->ConfigureButtons(false);
    for (size_t i = 0; i < _ui->inviteBox.size(); ++i)
      if (_ui->inviteBox[i]) {
        engine::Ref<ClanInvitationManager> self(this);
        // The handler keeps the box's position, not an invitation. The same wiring therefore stays
        // right for whatever list arrives, as long as box i shows inviteList[i].
        _ui->inviteBox[i]->ChangeButtonEvent([self, i] {
          if (self) self->CheckForInviteInfo(int(i));
        });
      }
  }
  engine::Ref<ClanInvitationManager> self(this);
  social::Post(*this, _php, form, {{"userId", social::UserId()}, {"gameId", social::GameIdText()}},
               [self](const std::string& reply) {
                 if (self) self->OnResult(reply);
               });
}

std::optional<std::vector<ClanInviteInfo>> ClanInvitationManager::ReadList(
    const std::string& reply) {
  engine::json::Json json = engine::json::Parse(reply);
  // A reply record means there are no invitations, which is a valid answer and not a failure. The
  // caller gets an empty list and the view says so, whereas nullopt leaves the view blank.
  if (json.is_object() && json.contains("type")) return std::vector<ClanInviteInfo>{};
  std::vector<ClanInviteInfo> list;
  std::string error;
  if (!json.is_array() || !engine::json::FromJson(json, list, &error, "clan invitations")) {
    lg::Warning(lg::Cat("clan: ", error));
    return std::nullopt;
  }
  return list;
}

void ClanInvitationManager::OnResult(const std::string& reply) {
  // Unlocked before the reply is checked, so that the user can reload after an empty or unreadable
  // one too.
  if (_ui) _ui->ConfigureButtons(true);
  if (reply.empty()) return lg::Error("Erro on download information");
  auto list = ReadList(reply);
  if (!list) return;
  // Stored before drawing: CheckForInviteInfo looks up the clicked box in inviteList, so the boxes
  // must be drawn from this same list.
  inviteList = std::move(*list);
  if (_ui) _ui->Configure(inviteList);
}

// ---- one invitation ----------------------------------------------------------------------

void ClanInvitationWindowManager::Configure(const ClanInviteInfo& invitation) {
  // A copy is kept because the list may be cleared by a reload while this screen is open.
  // StartRequest later takes the inviteId from it.
  inviteInfo = invitation;
  if (_ui) _ui->Configure(invitation);
  if (_menu) _menu->ChangeMenu(4);
}

void ClanInvitationWindowManager::AcceptInvite() {
  Hooks().PlayButtonSound();
  StartRequest(true);
}

void ClanInvitationWindowManager::DeclineInvite() {
  Hooks().PlayButtonSound();
  StartRequest(false);
}

void ClanInvitationWindowManager::BackMenu() {
  Hooks().PlayButtonSound();
  if (_menu) _menu->ChangeMenu(0);
}

void ClanInvitationWindowManager::StartRequest(bool accept) {
  // The buttons stay off until OnResult, which keeps a second answer to the same invitation from
  // being sent meanwhile.
  if (_ui) _ui->ActiveButtons(false);
  engine::Ref<ClanInvitationWindowManager> self(this);
  social::Post(
      *this, _php, form.GetForm(accept ? 0 : 1),
      {{"inviteId", std::to_string(inviteInfo.inviteId)}, {"gameId", social::GameIdText()}},
      [self, accept](const std::string& reply) {
        if (self) self->OnResult(reply, accept);
      });
}

void ClanInvitationWindowManager::OnResult(const std::string& reply, bool accept) {
  if (_ui) _ui->ActiveButtons(true);
  auto response = PHPResponse::Read(reply);
  // An unreadable reply is only logged. The screen stays open with its buttons on again, so the
  // user can repeat the answer.
  if (!response) return lg::Error("Error on download");
  lg::Info(lg::Cat("clan: ", reply));
  if (!_menu) return;
  const std::string text = _menu->Text(*response);
  if (response->IsError()) return _menu->TriggerMessage(text, "error", false);
  engine::Ref<ClanInvitationWindowManager> self(this);
  // The menu is captured on its own, so the message can still be closed if this component has gone
  // by the time the user confirms.
  engine::Ref<ClanMenu> menu = _menu;
  _menu->ConfigureMessage(text, "attention", nullptr,
                          MessageConfiguration(
                              [self, menu, accept] {
                                if (!menu) return;
                                menu->CloseMessage([self, menu, accept] {
                                  if (!self) return;
                                  if (accept) {
                                    // No screen is opened here, since the clan load opens one
                                    // itself when it finishes: 1 with a clan, 0 without.
                                    if (self->_manager) self->_manager->DownloadClanInfo();
                                    return;
                                  }
                                  // The declined invitation should leave the list, so it is
                                  // downloaded again before screen 0 is shown.
                                  if (self->_invitationManager)
                                    self->_invitationManager->StartDownloadInvitations();
                                  if (menu) menu->OpenMenu(0);
                                });
                              },
                              nullptr),
                          false);
}

// ---- inviting a player -------------------------------------------------------------------

void ClanInvite::OpenInviteScreen() {
  Hooks().PlayButtonSound();
  const ClanPlayerInfo* me = _info ? _info->GetPlayerInfo(social::UserId()) : nullptr;
  // Without the user's own record the user counts as a plain member.
  if (!me || me->userOffice == kClanMember) {
    if (_menu) _menu->TriggerMessage(kNoRight, "error", false);
    return;
  }
  engine::Ref<ClanInvite> self(this);
  engine::Ref<InputMenu> input = _input;
  // Kept as a function because it runs at one of two moments: after the clan menu has closed, or
  // at once when there is no menu to close.
  auto open = [self, input] {
    if (!self || !input) return;
    input->OpenInput(
        0,
        [self](const std::string& nickname) {
          if (self) self->InvitePlayer(nickname);
        },
        self->settings,
        [self] {
          if (self) self->Back();
        });
  };
  if (_menu)
    _menu->Close(open);
  else
    open();
}

void ClanInvite::Back() {
  Hooks().PlayButtonSound();
  engine::Ref<ClanMenu> menu = _menu;
  if (_input)
    _input->Close([menu] {
      if (menu) menu->OpenLastMenu(nullptr);
    });
}

void ClanInvite::StartInvitePlayer() {
  // Only the sound is played here; the nickname reaches InvitePlayer through the callback given to
  // OpenInput.
  Hooks().PlayButtonSound();
}

void ClanInvite::InvitePlayer(const std::string& nickname) {
  // Empty and one-byte names are turned down without a request. The input menu stays open, so it
  // is unlocked for another try, as it is after an unreadable reply.
  if (nickname.size() <= 1) {
    lg::Info("O nome não pode ser nulo");
    social::Unlock(_input);
    return;
  }
  engine::Ref<ClanInvite> self(this);
  social::Post(
      *this, _php, form,
      {{"toName", nickname}, {"fromId", social::UserId()}, {"gameId", social::GameIdText()}},
      [self](const std::string& reply) {
        if (self) self->OnResult(reply);
      });
}

void ClanInvite::OnResult(const std::string& reply) {
  auto response = PHPResponse::Read(reply);
  if (!response) {
    lg::Error("Erro desconhecido!");
    social::Unlock(_input);
    return;
  }
  lg::Info(lg::Cat("clan: ", reply));
  engine::Ref<ClanMenu> menu = _menu;
  // The text is worked out before closing and captured by value, since the reply is gone when the
  // callback runs. Refusals and successes are both shown this way.
  const std::string text = menu ? menu->Text(*response) : std::string();
  if (_input)
    _input->Close([menu, text] {
      if (menu) menu->TriggerMessage(text, "attention", true);
    });
}
