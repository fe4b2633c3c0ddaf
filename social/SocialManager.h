#pragma once
// The local user's identity for the running process: nickname, tag, sign-in id, privilege
// level and clan. Nothing of it is saved.

#include <string>
#include <vector>

#include "engine/core/Component.h"

struct Others;

struct SocialClan {
  std::string clanName;
  std::string clanId;
  int clanColor = 0;
  void Configure(std::string id, std::string name, int color) {
    clanId = std::move(id);
    clanName = std::move(name);
    clanColor = color;
  }
  void Clear() {
    clanName.clear();
    clanId.clear();
  }
};

// The login reply record of the form backend.
struct SocialData {
  std::string userName, userTag, clanId, clanName;
  int clanColor = 0;
  int userP = 0;
  template <class V>
  void Fields(V& v) {
    v("userName", userName);
    v("userTag", userTag);
    v("clanId", clanId);
    v("clanName", clanName);
    v("clanColor", clanColor);
    v("userP", userP);
  }
};

class SocialManager : public engine::Component {
 public:
  std::string userName;
  std::string userTag;
  std::string userId;
  int userP = 0;
  SocialClan userClan;
  bool IsAuthenticated = false;

  void SetNickname(std::string nickname) { userName = std::move(nickname); }
  void UpdateTag(std::string tag) { userTag = std::move(tag); }
  void SetUserInfo(const SocialData& data);
  void SetUserInfo(const std::string& socialUserId);
  bool isAutenthicate() const { return !userId.empty(); }
  bool HasTotalPrivileges() const { return userP == 45 || userP == 55; }
  bool CompareTags(const std::vector<std::string>& tags) const;

  // The rich-text name of any player, with the catalogue's privilege texts and colours. A
  // colour index outside its list gives an empty colour text.
  static std::string GetPlayerName(const Others& others, const std::string& playerName,
                                   const std::string& playerTag, int playerP, int nicknameColor,
                                   const std::string& clanName, int clanColor);
};
