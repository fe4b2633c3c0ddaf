#pragma once
// Clan invitations: the ones received, listed on clan screen 0 (one box each, as many as there
// are boxes), one opened on screen 4 to accept or decline, and inviting a player by nickname
// (any role but the plain member's). The list reply is told apart by its JSON shape: a list of
// invitations, or a reply record (none), so a clan name cannot hide the list.

#include <optional>
#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "social/clan/ClanRecords.h"
#include "ui/InputMenu.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ClanManager;
class ClanMenu;
class ClanInvitationWindowManager;
class PHPManager;

class ClanInviteUIBox : public engine::Component {
 public:
  engine::Ref<engine::Image> badgeImg;
  engine::Ref<engine::Text> nameText, scoreText;
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Button> button;
  void Configure(const ClanInviteInfo& invitation, SpritePtr badge);
  void Active(bool on);
  void ResetUI();
  void ChangeButtonEvent(Action action);
};

class ClanInvitationUI : public engine::Component {
 public:
  engine::Ref<ClanArtManager> _art;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<ClanInviteUIBox>> inviteBox;
  engine::Ref<engine::Text> feedback;  // "no invitations" or empty
  void Configure(const std::vector<ClanInviteInfo>& list);
  void ConfigureButtons(bool on);
  void ResetUI();
};

class ClanInvitationManager : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  engine::Ref<ClanInvitationUI> _ui;
  engine::Ref<ClanMenu> _clanMenu;
  engine::Ref<ClanInvitationWindowManager> _invationWindow;
  PHPForm form;
  std::vector<ClanInviteInfo> inviteList;

  void Reload();
  void CreateClan();
  void CheckForInviteInfo(int index);
  void StartDownloadInvitations();
  // The invitations of a list reply; none for a reply record; nullopt when unreadable.
  static std::optional<std::vector<ClanInviteInfo>> ReadList(const std::string& reply);

 private:
  void OnResult(const std::string& reply);
};

class ClanInvitationWindowUI : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::Text> clanNameText, clanScoreText, clanLeaderText;
  engine::Ref<engine::Image> clanBadgeImg;
  engine::Ref<ClanArtManager> _art;
  void Configure(const ClanInviteInfo& invitation);
  void ActiveButtons(bool on);
};

class ClanInvitationWindowManager : public engine::Component {
 public:
  engine::Ref<ClanInvitationManager> _invitationManager;
  engine::Ref<ClanInvitationWindowUI> _ui;
  engine::Ref<PHPManager> _php;
  engine::Ref<ClanMenu> _menu;
  engine::Ref<ClanManager> _manager;
  ClanInviteInfo inviteInfo;
  ComplexPHPForm form;  // set 0 accept, set 1 decline

  void Configure(const ClanInviteInfo& invitation);
  void AcceptInvite();
  void DeclineInvite();
  void BackMenu();
  void StartRequest(bool accept);

 private:
  void OnResult(const std::string& reply, bool accept);
};

class ClanInvite : public engine::Component {
 public:
  static constexpr const char* kNoRight = "Only leaders can invite players!";

  engine::Ref<ClanMenu> _menu;
  engine::Ref<ClanInfoManager> _info;
  engine::Ref<PHPManager> _php;
  engine::Ref<InputMenu> _input;
  InputSettings settings;
  PHPForm form;

  void OpenInviteScreen();
  void Back();
  void StartInvitePlayer();
  void InvitePlayer(const std::string& nickname);

 private:
  void OnResult(const std::string& reply);
};
