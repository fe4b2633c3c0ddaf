/*
 * Loads the user's clan as a chain of requests and draws the result. DownloadClanInfo picks the
 * next step from what is already known, the clan id in the local identity and clanInfoLoaded in
 * the info manager. OnSucess stores what the reply brought and calls DownloadClanInfo again, until
 * the members arrive and screen 1 opens. Code that changes the clan elsewhere relies on this: it
 * clears or keeps that state and calls DownloadClanInfo to refresh.
 */
#include "social/clan/ClanManager.h"

#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "core/backend/FormRequests.h"
#include "core/backend/PHPManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/NetworkClient.h"
#include "social/clan/ClanInvitations.h"
#include "social/clan/ClanMenu.h"
#include "social/screens/SocialSupport.h"
#include "ui/MessageMenu.h"

namespace lg = engine::log;

// ---- view --------------------------------------------------------------------------------

void ClanManagerUIBox::Configure(const ClanPlayerInfo& member, SpritePtr roleIcon) {
  if (badgeImg) {
    badgeImg->SetSprite(roleIcon);
    // Boxes are reused from page to page, so the image is switched off for a role without an icon
    // and on again for one that has it.
    badgeImg->SetEnabled(roleIcon != nullptr);
  }
  if (nameText) {
    nameText->richText = false;
    nameText->SetText(member.userName);
  }
  if (scoreText) scoreText->SetText(std::to_string(member.userRank));
}

void ClanManagerUIBox::Active(bool on) {
  if (root) root->SetActive(on);
}

void ClanManagerUI::ConfigureClanInfo(const ClanData& clan) {
  if (clanBadge && _art) clanBadge->SetSprite(_art->Badge(clan.clanBadge));
  if (clanName) {
    clanName->richText = false;
    clanName->SetText(clan.clanName);
    StaticComponents* s = StaticComponents::instance.Get();
    const auto* colours = s && s->others ? &s->others->clanColor : nullptr;
    // A colour outside the list leaves the name in its current colour. The negative test comes
    // first because the cast would hide it.
    if (colours && clan.clanColor >= 0 && size_t(clan.clanColor) < colours->size())
      clanName->color = (*colours)[size_t(clan.clanColor)].color.ToColor();
  }
  if (clanScore) clanScore->SetText(std::to_string(clan.clanScore));
}

void ClanManagerUI::ConfigureClanMembers(const std::vector<ClanPlayerInfo>& members, int offset) {
  // Paging makes sense only when the members do not all fit in the boxes.
  if (buttonOffset) buttonOffset->SetInteractable(members.size() > memberBox.size());
  for (size_t i = 0; i < memberBox.size(); ++i) {
    ClanManagerUIBox* box = memberBox[i].Get();
    if (!box) continue;
    // The offset is the list position of the first box. With 10 boxes, 12 members and offset 10,
    // boxes 0 and 1 show members 10 and 11 and the other eight are hidden.
    const size_t m = size_t(std::max(offset, 0)) + i;
    if (m < members.size()) {
      box->Configure(members[m], _communs
                                     ? _communs->GetPatentInfo(members[m].userOffice).patentIcon
                                     : nullptr);
      box->Active(true);
    } else {
      box->Active(false);
    }
  }
}

// ---- the load ----------------------------------------------------------------------------

void ClanManager::OnEnable() {
  // Only the first activation loads; later loads are asked for by calling DownloadClanInfo.
  if (started_) return;
  started_ = true;
  DownloadClanInfo();
}

void ClanManager::LoadFailed() {
  if (!_clanMenu) return;
  // The world is held as a plain pointer, so the callback uses it only after the menu reference
  // has tested true.
  engine::World* world = &gameObject()->world();
  engine::Ref<ClanMenu> menu = _clanMenu;
  _clanMenu->ConfigureMessage(kLoadFailure, "error", nullptr,
                              MessageConfiguration(
                                  [world, menu] {
                                    if (menu) world->scenes().LoadScene("Game");
                                  },
                                  nullptr),
                              true);
}

void ClanManager::DownloadClanInfo() {
  const std::string userId = social::UserId();
  if (userId.empty()) return LoadFailed();
  SocialManager* identity = social::Identity();
  const std::string clanId = identity ? identity->userClan.clanId : std::string();
  const bool loaded = _infoManager && _infoManager->clanInfoLoaded;
  // The step also selects the form set. No clan id gives 0 (ask for the id by user), an id without
  // loaded data gives 1 (the clan's data), and an id with loaded data gives 2 (the members).
  const int step = clanId.empty() ? 0 : loaded ? 2 : 1;
  std::vector<FormParam> values;
  if (step == 0)
    values.emplace_back("userId", userId);
  else
    values.emplace_back("clanId", clanId);
  values.emplace_back("gameId", social::GameIdText());
  engine::Ref<ClanManager> self(this);
  // The step is captured with the request, so the reply is read as the answer to what was asked
  // even if the state has changed since.
  auto done = [self, step](const std::string& reply) {
    if (self) self->OnSucess(reply, step);
  };
  social::Post(*this, _php, form.GetForm(step), values, done);
}

void ClanManager::OnSucess(const std::string& reply, int step) {
  if (reply.empty()) return LoadFailed();
  if (reply.find("sucess") != std::string::npos) lg::Info(lg::Cat("clan: ", reply));
  engine::json::Json json = engine::json::Parse(reply);
  // An object that has a clanName counts as clan data even if it also carries a "type" field.
  const bool record = json.is_object() && json.contains("type") && !json.contains("clanName");
  if (step == 0 || record) {
    auto response = PHPResponse::Read(reply);
    if (!response) return LoadFailed();
    // A success without an id means no clan, as does a refusal.
    if (response->IsError() || step != 0 || response->message.empty()) {
      // The clan named locally is gone (deleted, or the player was removed): forget it.
      if (step != 0) {
        if (SocialManager* identity = social::Identity()) identity->userClan.Clear();
        if (_infoManager) _infoManager->ResetInfo();
      }
      return OnError();
    }
    SocialManager* identity = social::Identity();
    if (!identity) return LoadFailed();
    // With the id stored, the next call moves on to step 1.
    identity->userClan.clanId = response->message;
    return DownloadClanInfo();
  }
  std::string error;
  if (step == 2) {
    std::vector<ClanPlayerInfo> members;
    if (!json.is_array() || !engine::json::FromJson(json, members, &error, "clan members")) {
      lg::Warning(lg::Cat("clan: ", error));
      return LoadFailed();
    }
    if (_infoManager) _infoManager->UpdateClanMembers(std::move(members));
    // The new list may be shorter, so paging starts over. ClanMemberManager adds this offset to
    // the clicked box, so it has to match the page drawn.
    offset = 0;
    // Drawn from the info manager's copy, because the local vector has been moved from.
    if (_ui && _infoManager) _ui->ConfigureClanMembers(_infoManager->clanMembers, 0);
    if (_clanMenu) _clanMenu->OpenMenu(1);
    return;
  }
  ClanData clan;
  if (!json.is_object() || !engine::json::FromJson(json, clan, &error, "clan data")) {
    lg::Warning(lg::Cat("clan: ", error));
    return LoadFailed();
  }
  SocialManager* identity = social::Identity();
  if (!identity) return LoadFailed();
  // The network client is told only while no clan name is held locally. This has to come before
  // Configure below, which is given the name.
  if (identity->userClan.clanName.empty())
    if (NetworkClient* client = social::Client())
      client->UpdateClanInfo(clan.clanName, clan.clanColor);
  identity->userClan.Configure(identity->userClan.clanId, clan.clanName, clan.clanColor);
  if (_infoManager) _infoManager->Configure(clan);
  if (_ui) _ui->ConfigureClanInfo(clan);
  DownloadClanInfo();
}

void ClanManager::OnError() {
  if (_clanMenu) _clanMenu->OpenMenu(0);
  if (_invite) _invite->StartDownloadInvitations();
}

void ClanManager::ChangeOffSet() {
  const int boxes = _ui ? _ui->GetMemberOffset() : 0;
  const int count = _infoManager ? int(_infoManager->clanMembers.size()) : 0;
  // With 10 boxes and 25 members the offset goes 0, 10, 20 and then back to 0, since 20 + 10 is
  // not below 25. Without a view or boxes it stays 0.
  offset = boxes > 0 && offset + boxes < count ? offset + boxes : 0;
  if (_ui && _infoManager) _ui->ConfigureClanMembers(_infoManager->clanMembers, offset);
}
