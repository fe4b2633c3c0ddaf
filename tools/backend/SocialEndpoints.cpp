// The friend and clan form posts. Each acts for the logged-in player only (the bearer token):
// a "userId" or "fromId" field must name that player, and every right is checked here: only
// the addressee accepts an invitation, only a party declines it, only a clan's leader deletes
// it, only a member of higher rank kicks or changes a role. Lists and texts are bounded.
//
// Replies are the common record {id, code, type, message}; its id and code name the text the
// client shows (group 1 for friends, 2 for clans). The clan reads keep their wire form: a
// refusal of the clan data or member list, and the empty invitation list, carry "sucess".

#include <string_view>

#include "tools/backend/BackendServer.h"
#include "tools/backend/SocialStore.h"

namespace backend {

namespace {

constexpr int kFriendReplies = 1, kClanReplies = 2;
constexpr int kError = 1, kSucess = 2;

// The backend's own limits; the maximum a client sends is not trusted.
constexpr int kMaxFriends = 100;
constexpr int kMaxSentFriendInvites = 50;
constexpr int kMaxClanMembers = 50;
constexpr int kMaxClanInvites = 50;
constexpr int kMaxArtIndex = 63;  // badges and colours
constexpr size_t kMinClanName = 2, kMaxClanName = 16;

// Clan roles: 0 a plain member, 1 and 2 officers, 3 the leader.
constexpr int kMember = 0, kLeader = 3;

namespace friendcode {
enum {
  kInvited = 0,
  kNoPlayer = 1,
  kSelf = 2,
  kAlreadyFriends = 3,
  kAlreadyInvited = 4,
  kListFull = 5,
  kTheirListFull = 6,
  kAccepted = 7,
  kDeclined = 8,
  kNoInvite = 9,
  kRemoved = 10,
  kNotFriends = 11,
  kTooManyInvites = 12,
  kListed = 13,
  kBusy = 99,
};
}

namespace clancode {
enum {
  kInvited = 0,
  kNoPlayer = 1,
  kHasClan = 2,
  kAlreadyInvited = 3,
  kNoRight = 4,
  kNotMember = 5,
  kKicked = 6,
  kOfficeChanged = 7,
  kJoined = 8,
  kDeclined = 9,
  kNoInvite = 10,
  kClanFull = 11,
  kOwnClan = 12,
  kTooManyInvites = 13,
  kBadOffice = 14,
  kLeft = 15,
  kDeleted = 16,
  kNoClan = 17,
  kBadName = 18,
  kNameTaken = 19,
  kCreated = 20,
  kBusy = 98,
};
}

std::string Reply(int id, int code, int type, const std::string& message = "") {
  return Dump(Json{{"id", id}, {"code", code}, {"type", type}, {"message", message}});
}
std::string FriendReply(int code, int type, const std::string& message = "") {
  return Reply(kFriendReplies, code, type, message);
}
std::string ClanReply(int code, int type, const std::string& message = "") {
  return Reply(kClanReplies, code, type, message);
}

std::string Field(const Call& call, const char* name) {
  auto it = call.fields.find(name);
  return it == call.fields.end() ? std::string() : it->second;
}

// Records of players as the friend lists carry them.
std::string UserList(const std::vector<PlayerName>& players) {
  Json list = Json::array();
  for (const auto& p : players)
    list.push_back({{"userName", p.nickname}, {"userId", p.playerId}, {"userStatus", 0}});
  return Dump(list);
}

bool LettersOnly(std::string_view name) {
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// ---- friends ---------------------------------------------------------------------------

std::string FriendList(SocialStore& social, Call&, const std::string& player) {
  return FriendReply(friendcode::kListed, kSucess, UserList(social.Friends(player)));
}

std::string FriendInvitations(SocialStore& social, Call& call, const std::string& player) {
  const std::string kind = Field(call, "listParam");
  if (kind != "to_" && kind != "from_") return "";
  return FriendReply(friendcode::kListed, kSucess,
                     UserList(social.FriendInvites(player, kind == "to_")));
}

std::string InviteFriend(SocialStore& social, Call& call, const std::string& player) {
  auto other = call.store.PlayerByNickname(Field(call, "toName"));
  if (!other) return FriendReply(friendcode::kNoPlayer, kError);
  if (*other == player) return FriendReply(friendcode::kSelf, kError);
  if (social.AreFriends(player, *other)) return FriendReply(friendcode::kAlreadyFriends, kError);
  if (social.FriendInviteExists(player, *other) || social.FriendInviteExists(*other, player))
    return FriendReply(friendcode::kAlreadyInvited, kError);
  if (social.FriendCount(player) >= kMaxFriends) return FriendReply(friendcode::kListFull, kError);
  if (social.SentFriendInvites(player) >= kMaxSentFriendInvites)
    return FriendReply(friendcode::kTooManyInvites, kError);
  if (!social.AddFriendInvite(player, *other, call.now))
    return FriendReply(friendcode::kBusy, kError);
  return FriendReply(friendcode::kInvited, kSucess);
}

// "inviteId" is the inviting player's id: only the addressee accepts.
std::string AcceptFriend(SocialStore& social, Call& call, const std::string& player) {
  const std::string from = Field(call, "inviteId");
  if (!social.FriendInviteExists(from, player)) return FriendReply(friendcode::kNoInvite, kError);
  if (social.FriendCount(player) >= kMaxFriends) return FriendReply(friendcode::kListFull, kError);
  if (social.FriendCount(from) >= kMaxFriends)
    return FriendReply(friendcode::kTheirListFull, kError);
  if (!social.AcceptFriendInvite(from, player, call.now))
    return FriendReply(friendcode::kNoInvite, kError);
  return FriendReply(friendcode::kAccepted, kSucess);
}

// Declines an invitation received from inviteId, or cancels one sent to it.
std::string DeclineFriend(SocialStore& social, Call& call, const std::string& player) {
  const std::string other = Field(call, "inviteId");
  if (social.RemoveFriendInvite(other, player) || social.RemoveFriendInvite(player, other))
    return FriendReply(friendcode::kDeclined, kSucess);
  return FriendReply(friendcode::kNoInvite, kError);
}

std::string RemoveFriend(SocialStore& social, Call& call, const std::string& player) {
  if (!social.RemoveFriend(player, Field(call, "friendId")))
    return FriendReply(friendcode::kNotFriends, kError);
  return FriendReply(friendcode::kRemoved, kSucess);
}

// ---- clans -----------------------------------------------------------------------------

std::optional<int64_t> ClanIdField(const Call& call, const char* name) {
  auto id = ParseDecimal(Field(call, name));
  if (!id || *id <= 0) return std::nullopt;
  return *id;
}

// Set 0 answers the asker's clan id; sets 1 and 2 (told apart by "part") a clan's data, which
// anyone may read (what a clan's invitation shows), or its members with their ids, which only
// its own members read.
std::string ClanInfo(SocialStore& social, Call& call, const std::string& player) {
  const std::string part = Field(call, "part");
  if (part.empty() || part == "id") {
    int64_t clan = 0;
    if (!social.Membership(player, &clan)) return ClanReply(clancode::kNoClan, kError, "no clan");
    return ClanReply(clancode::kOwnClan, kSucess, std::to_string(clan));
  }
  auto id = ClanIdField(call, "clanId");
  auto clan = id ? social.FindClan(*id) : std::nullopt;
  if (!clan) return ClanReply(clancode::kNoClan, kError, "no sucess: no such clan");
  if (part == "data")
    return Dump(Json{{"clanName", clan->name},
                     {"clanId", std::to_string(clan->clanId)},
                     {"clanScore", clan->score},
                     {"clanBadge", clan->badge},
                     {"clanColor", clan->color},
                     {"clanTotalMembers", clan->members}});
  if (part != "members") return "";
  int64_t own = 0;
  if (!social.Membership(player, &own) || own != clan->clanId)
    return ClanReply(clancode::kNotMember, kError, "no sucess: not a member");
  Json list = Json::array();
  for (const auto& m : social.Members(clan->clanId))
    list.push_back({{"userId", m.playerId},
                    {"userName", m.nickname},
                    {"userOffice", m.office},
                    {"userRank", m.rank}});
  return Dump(list);
}

std::string CreateClan(SocialStore& social, Call& call, const std::string& player) {
  const std::string name = Field(call, "clanName");
  auto badge = ParseDecimal(Field(call, "clanBadge"));
  auto color = ParseDecimal(Field(call, "clanColor"));
  if (name.size() < kMinClanName || name.size() > kMaxClanName || !LettersOnly(name) || !badge ||
      !color || *badge < 0 || *badge > kMaxArtIndex || *color < 0 || *color > kMaxArtIndex)
    return ClanReply(clancode::kBadName, kError);
  if (social.Membership(player, nullptr)) return ClanReply(clancode::kHasClan, kError);
  if (social.ClanNameTaken(name)) return ClanReply(clancode::kNameTaken, kError);
  if (!social.CreateClan(player, name, *badge, *color, kLeader, call.now))
    return ClanReply(clancode::kNameTaken, kError);
  return ClanReply(clancode::kCreated, kSucess);
}

// Set 0 ("clanId") deletes the clan: its leader only. Set 1 leaves it: anyone but the leader.
std::string LeaveClan(SocialStore& social, Call& call, const std::string& player) {
  int64_t clan = 0;
  auto me = social.Membership(player, &clan);
  if (!me) return ClanReply(clancode::kNoClan, kError);
  if (call.fields.count("clanId")) {
    auto asked = ClanIdField(call, "clanId");
    if (!asked || *asked != clan || me->office != kLeader)
      return ClanReply(clancode::kNoRight, kError);
    if (!social.DeleteClan(clan)) return ClanReply(clancode::kBusy, kError);
    return ClanReply(clancode::kDeleted, kSucess);
  }
  if (me->office == kLeader) return ClanReply(clancode::kNoRight, kError);
  if (!social.RemoveMember(player)) return ClanReply(clancode::kBusy, kError);
  return ClanReply(clancode::kLeft, kSucess);
}

std::string ClanInvitations(SocialStore& social, Call&, const std::string& player) {
  Json list = Json::array();
  for (const auto& i : social.ClanInvites(player)) {
    auto clan = social.FindClan(i.clanId);
    if (!clan) continue;
    list.push_back({{"inviteId", i.inviteId},
                    {"senderName", i.fromName},
                    {"senderId", i.fromId},
                    {"clanId", i.clanId},
                    {"clanName", clan->name},
                    {"clanScore", clan->score},
                    {"clanBadge", clan->badge},
                    {"clanColor", clan->color}});
  }
  if (list.empty()) return ClanReply(clancode::kInvited, kSucess, "sucess");
  return Dump(list);
}

// Accepts or declines (field "part") an invitation: its addressee only; spent by either.
std::string AnswerClanInvitation(SocialStore& social, Call& call, const std::string& player) {
  auto id = ParseDecimal(Field(call, "inviteId"));
  auto invite = id ? social.FindClanInvite(*id) : std::nullopt;
  if (!invite || invite->toId != player) return ClanReply(clancode::kNoInvite, kError);
  if (Field(call, "part") != "accept") {
    social.RemoveClanInvite(invite->inviteId);
    return ClanReply(clancode::kDeclined, kSucess);
  }
  if (social.Membership(player, nullptr)) return ClanReply(clancode::kHasClan, kError);
  auto clan = social.FindClan(invite->clanId);
  if (!clan) {
    social.RemoveClanInvite(invite->inviteId);
    return ClanReply(clancode::kNoInvite, kError);
  }
  if (clan->members >= kMaxClanMembers) return ClanReply(clancode::kClanFull, kError);
  if (!social.AcceptClanInvite(invite->inviteId, kMember))
    return ClanReply(clancode::kNoInvite, kError);
  return ClanReply(clancode::kJoined, kSucess);
}

// "fromId" must be the logged-in player, a member above the plain role.
std::string InviteToClan(SocialStore& social, Call& call, const std::string& player) {
  if (Field(call, "fromId") != player) return "";
  int64_t clan = 0;
  auto me = social.Membership(player, &clan);
  if (!me || me->office == kMember) return ClanReply(clancode::kNoRight, kError);
  auto other = call.store.PlayerByNickname(Field(call, "toName"));
  if (!other) return ClanReply(clancode::kNoPlayer, kError);
  if (social.Membership(*other, nullptr)) return ClanReply(clancode::kHasClan, kError);
  if (social.ClanInviteCount(clan) >= kMaxClanInvites)
    return ClanReply(clancode::kTooManyInvites, kError);
  bool duplicate = false;
  if (!social.AddClanInvite(clan, player, *other, call.now, &duplicate))
    return ClanReply(duplicate ? clancode::kAlreadyInvited : clancode::kBusy, kError);
  return ClanReply(clancode::kInvited, kSucess);
}

// The target, when the asker may act on it: same clan, lower role, the asker an officer.
std::optional<ClanMemberRecord> Subordinate(SocialStore& social, const std::string& player,
                                            const std::string& target, int* askerOffice,
                                            std::string* refusal) {
  int64_t clan = 0, targetClan = 0;
  auto me = social.Membership(player, &clan);
  auto them = social.Membership(target, &targetClan);
  if (!me || me->office == kMember || target == player) {
    *refusal = ClanReply(clancode::kNoRight, kError);
    return std::nullopt;
  }
  if (!them || targetClan != clan) {
    *refusal = ClanReply(clancode::kNotMember, kError);
    return std::nullopt;
  }
  if (them->office >= me->office) {
    *refusal = ClanReply(clancode::kNoRight, kError);
    return std::nullopt;
  }
  *askerOffice = me->office;
  return them;
}

std::string KickMember(SocialStore& social, Call& call, const std::string& player) {
  int office = 0;
  std::string refusal;
  auto target = Subordinate(social, player, Field(call, "targetId"), &office, &refusal);
  if (!target) return refusal;
  if (!social.RemoveMember(target->playerId)) return ClanReply(clancode::kBusy, kError);
  return ClanReply(clancode::kKicked, kSucess);
}

// A new role below the asker's own (the leader's place is not given away here).
std::string ChangeOffice(SocialStore& social, Call& call, const std::string& player) {
  int office = 0;
  std::string refusal;
  auto target = Subordinate(social, player, Field(call, "targetId"), &office, &refusal);
  if (!target) return refusal;
  auto wanted = ParseDecimal(Field(call, "office"));
  if (!wanted || *wanted < kMember || *wanted >= office)
    return ClanReply(clancode::kBadOffice, kError);
  if (!social.SetOffice(target->playerId, *wanted)) return ClanReply(clancode::kBusy, kError);
  return ClanReply(clancode::kOfficeChanged, kSucess);
}

}  // namespace

void AddSocialEndpoints(BackendServer& server, SocialStore& social) {
  using Handler = std::string (*)(SocialStore&, Call&, const std::string&);
  const struct {
    const char* path;
    Handler handler;
    bool userIdRequired;
  } posts[] = {
      {"/forms/friendList", FriendList, true},
      {"/forms/friendInvitations", FriendInvitations, true},
      {"/forms/friendInvite", InviteFriend, true},
      {"/forms/friendAccept", AcceptFriend, true},
      {"/forms/friendDecline", DeclineFriend, true},
      {"/forms/friendRemove", RemoveFriend, true},
      {"/forms/clanInfo", ClanInfo, false},
      {"/forms/clanCreate", CreateClan, true},
      {"/forms/clanLeave", LeaveClan, false},
      {"/forms/clanInvitations", ClanInvitations, true},
      {"/forms/clanInvitation", AnswerClanInvitation, false},
      {"/forms/clanInvite", InviteToClan, false},
      {"/forms/clanKick", KickMember, true},
      {"/forms/clanOffice", ChangeOffice, true},
  };
  for (const auto& p : posts)
    server.FormPost(
        p.path,
        [&social, handler = p.handler](Call& call, const std::string& player) {
          return handler(social, call, player);
        },
        p.userIdRequired);
}

}  // namespace backend
