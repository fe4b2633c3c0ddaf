#pragma once
// The member side of the clan screens: a member's screen (5) with kick and promote, the role
// screen (6) that sends a member's new role, and leaving the clan (the leader's leaving deletes
// it). The backend checks every right; its verdict is shown with the reply table's text and a
// success reloads the clan. Leaving always ends in a message the player can close; a user
// whose own member record is missing is treated as a plain member.

#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "social/clan/ClanRecords.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ClanManager;
class ClanMenu;
class ClanRoleManager;
class ErrorMenu;
class MessageMenu;
class PHPManager;

class ClanMemberUI : public engine::Component {
 public:
  engine::Ref<ClanArtManager> _arg;
  engine::Ref<ClanCommuns> _communs;
  std::vector<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::Text> userName, userRole, userScore;
  void Configure(const ClanPlayerInfo& member);
  void ActiveButtons(bool on);
};

class ClanRoleUI : public engine::Component {
 public:
  engine::Ref<engine::Text> clanRoleText;
  std::vector<engine::Ref<engine::Button>> buttons;
  void Configure(const std::string& text);
  void ActiveButtons(bool on);
};

// What kick and role change share: the post, and the verdict's message.
class ClanMemberRequest : public engine::Component {
 public:
  engine::Ref<PHPManager> _php;
  engine::Ref<ClanManager> _manager;
  engine::Ref<ClanMenu> _menu;
  engine::Ref<ClanInfoManager> _infoManager;
  ComplexPHPForm form;
  ClanPlayerInfo playerInfo;

 protected:
  void Post(std::vector<FormParam> values);
  virtual void ActiveButtons(bool on) = 0;
  virtual void OnEmptyReply() = 0;
  void OnResult(const std::string& reply);
  // The success confirm: closes the message and reloads the clan.
  void Finish();
};

class ClanMemberManager : public ClanMemberRequest {
 public:
  engine::Ref<ClanMemberUI> _ui;
  engine::Ref<ErrorMenu> _error;
  engine::Ref<ClanRoleManager> _role;

  void Configure(int index);
  void Back();
  void Promote();
  void KickPlayer();

 private:
  void ActiveButtons(bool on) override;
  void OnEmptyReply() override;
};

class ClanRoleManager : public ClanMemberRequest {
 public:
  engine::Ref<ClanCommuns> _communs;
  engine::Ref<ClanRoleUI> _ui;
  int selectedRule = 0;

  void Configure(const ClanPlayerInfo& member);
  void ChangeRole(bool increase);
  void Back();
  void ChangeOffice();

 private:
  void ActiveButtons(bool on) override;
  void OnEmptyReply() override;
  void ShowRole();
};

class LeaveClanManager : public engine::Component {
 public:
  static constexpr const char* kQuestion = "Do really want leave clan!?";
  static constexpr const char* kWaiting = "Contating server...";
  static constexpr const char* kFailed = "The clan could not be left. Please try again.";

  engine::Ref<ClanInfoManager> _infoManager;
  engine::Ref<ClanMenu> _clanMenu;
  engine::Ref<PHPManager> _php;
  engine::Ref<ClanManager> _manager;
  engine::Ref<MessageMenu> _message;
  ComplexPHPForm phpForm;

  void StartLeaveRoom();
  void Back();
  void RequestLeaveClan();
  void LeaveRoom();
  void OnResult(const std::string& reply);
};
