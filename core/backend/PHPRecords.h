/*
 * Plain data records, each listing its members to a visitor through Fields; the JSON reader fills
 * ranking rows and code results this way. The quoted names are the keys of the reply, so changing
 * one breaks the match with the backend, while renaming a member alone does not. A gift code is
 * read in two stages: CodeResult first, then its result text into the record that suits its type.
 */
#pragma once
// The records that form-post replies carry beside the common reply: gift-code results,
// ranking rows, clans, clan members and invitations, and friends.

#include <string>

// The numbers are part of the reply format: a new kind needs a new number, and the existing ones
// must keep theirs.
enum class CodeType { error = 0, money = 1, character = 2, vip = 3, exp = 4 };

struct CodeResult {
  // Starting at error keeps a record whose type was not filled from passing for a grant.
  CodeType type = CodeType::error;
  std::string result;  // a JSON text, read again by kind
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("result", result);
  }
};

// A second-stage record: the text {"value":"50","type":1} gives value "50" and type 1. The amount
// is text and must be converted before it is added to anything, and type is not a CodeType.
struct CodeResultMoney {
  std::string value;
  int type = 0;  // the money kind credited
  template <class V>
  void Fields(V& v) {
    v("value", value);
    v("type", type);
  }
};

struct CodeResultSingleValue {
  std::string value;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
};

struct RankingUser {
  // The score is text too, so convert it before comparing: as text, "9" sorts after "10".
  std::string userId, userScore, userName;
  template <class V>
  void Fields(V& v) {
    v("userId", userId);
    v("userScore", userScore);
    v("userName", userName);
  }
};

struct ClanData {
  // clanId is text here but an int in ClanInviteInfo, so matching an invitation to a clan needs a
  // conversion.
  std::string clanName, clanId;
  int clanScore = 0, clanBadge = 0, clanColor = 0, clanTotalMembers = 0;
  template <class V>
  void Fields(V& v) {
    v("clanName", clanName);
    v("clanId", clanId);
    v("clanScore", clanScore);
    v("clanBadge", clanBadge);
    v("clanColor", clanColor);
    v("clanTotalMembers", clanTotalMembers);
  }
};

struct ClanPlayerInfo {
  std::string userId, userName;
  int userOffice = 0, userRank = 0;
  template <class V>
  void Fields(V& v) {
    v("userId", userId);
    v("userName", userName);
    v("userOffice", userOffice);
    v("userRank", userRank);
  }
};

struct ClanInviteInfo {
  int inviteId = 0;
  std::string senderName, senderId;
  int clanId = 0;
  std::string clanName;
  int clanScore = 0, clanBadge = 0, clanColor = 0;
  template <class V>
  void Fields(V& v) {
    v("inviteId", inviteId);
    v("senderName", senderName);
    v("senderId", senderId);
    v("clanId", clanId);
    v("clanName", clanName);
    v("clanScore", clanScore);
    v("clanBadge", clanBadge);
    v("clanColor", clanColor);
  }
};

enum class UserStatus { None = 0, Offline = 1, Online = 2 };

struct DatabaseUser {
  std::string userName, userId;
  UserStatus userStatus = UserStatus::None;
  DatabaseUser() = default;
  // Leaves userStatus at None until SetStatus or a read of the record fills it.
  DatabaseUser(std::string name, std::string id)
      : userName(std::move(name)), userId(std::move(id)) {}
  const std::string& Name() const { return userName; }
  const std::string& Id() const { return userId; }
  UserStatus Status() const { return userStatus; }
  void SetStatus(UserStatus status) { userStatus = status; }
  template <class V>
  void Fields(V& v) {
    v("userName", userName);
    v("userId", userId);
    v("userStatus", userStatus);
  }
};
