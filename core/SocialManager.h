#pragma once
// The local user's identity for the running process: nickname, tag, sign-in id, privilege
// level and clan, and the one formatter of a player's rich-text name. Nothing of it is saved.
// The formatter escapes the name, the tag and the clan name: callers pass outside text as it
// came and never escape it again.

#include <memory>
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
  // The catalogue of tags and colours the name formatter reads (wired by the locator).
  std::shared_ptr<const Others> others;

  const std::string& UserName() const { return userName; }
  const std::string& UserTag() const { return userTag; }
  const std::string& UserId() const { return userId; }
  int UserP() const { return userP; }
  const SocialClan& UserClan() const { return userClan; }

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
  // The local user's rich-text name with that nickname colour (the nickname goes to the log
  // first); the plain escaped name without a catalogue.
  std::string GetPlayerName(int nicknameColor) const;
};
