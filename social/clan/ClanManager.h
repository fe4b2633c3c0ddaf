#pragma once
// Loading the user's clan from the form backend in up to three requests (the clan id, the
// clan's data, its members) and showing it on clan screen 1; without a clan, screen 0 with the
// invitations received. Replies are told apart by their JSON shape (a reply record, a clan
// record, a member list), so no clan name can route a reply to the wrong step; a reply that
// is none of them, or an empty one, ends in the message whose confirm reloads the menu.

#include <string>
#include <vector>

#include "core/backend/PHPForms.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "social/clan/ClanRecords.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ClanMenu;
class ClanInvitationManager;
class PHPManager;

class ClanManagerUIBox : public engine::Component {
 public:
  engine::Ref<engine::Image> badgeImg;
  engine::Ref<engine::Text> nameText, scoreText;
  engine::Ref<engine::GameObject> root;
  void Configure(const ClanPlayerInfo& member, SpritePtr roleIcon);
  void Active(bool on);
};

class ClanManagerUI : public engine::Component {
 public:
  engine::Ref<ClanArtManager> _art;
  engine::Ref<ClanCommuns> _communs;
  std::vector<engine::Ref<ClanManagerUIBox>> memberBox;
  engine::Ref<engine::Image> clanBadge;
  engine::Ref<engine::Text> clanName, clanScore;
  engine::Ref<engine::Button> buttonOffset;

  void ConfigureClanInfo(const ClanData& clan);
  void ConfigureClanMembers(const std::vector<ClanPlayerInfo>& members, int offset);
  int GetMemberOffset() const { return int(memberBox.size()); }
};

class ClanManager : public engine::Component {
 public:
  static constexpr const char* kLoadFailure = "User Id is null, contact administration";

  engine::Ref<ClanMenu> _clanMenu;
  engine::Ref<PHPManager> _php;
  engine::Ref<ClanInvitationManager> _invite;
  engine::Ref<ClanInfoManager> _infoManager;
  ComplexPHPForm form;
  engine::Ref<ClanManagerUI> _ui;
  int offset = 0;
  int Offset() const { return offset; }

  void OnEnable() override;
  void DownloadClanInfo();
  void OnSucess(const std::string& reply, int step);
  void OnError();
  // The page button: the next page while members remain, else the first.
  void ChangeOffSet();

 private:
  void LoadFailed();
  bool started_ = false;
};
