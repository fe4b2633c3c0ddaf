#pragma once
// The backend's friends and clans, kept in the same SQLite file as the players (a connection
// of its own): friendships, friend invitations, clans, their members with a role each, and
// clan invitations. Every value reaches SQL as a bound parameter; the rules (who may do what,
// how many) are the endpoints'; the store keeps what they decide consistent: a friendship is
// one pair, a player is in one clan at most, an invitation exists once and is spent by use.
//
// Every change of a player's friends, clan or role is noted in changes(), for the game server.
//
// Not thread-safe by itself; the server serialises its handlers around it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/backend/PlayerChanges.h"

struct sqlite3;

namespace backend {

struct PlayerName {
  std::string playerId;
  std::string nickname;
};

struct ClanRecord {
  int64_t clanId = 0;
  std::string name;
  int badge = 0;
  int color = 0;
  int score = 0;
  int members = 0;
};

struct ClanMemberRecord {
  std::string playerId;
  std::string nickname;
  int office = 0;
  int rank = 0;
};

struct ClanInviteRecord {
  int64_t inviteId = 0;
  int64_t clanId = 0;
  std::string fromId;
  std::string fromName;
  std::string toId;
};

class SocialStore {
 public:
  static std::unique_ptr<SocialStore> Open(const std::string& path, int busyTimeoutMs = 2000);
  ~SocialStore();
  SocialStore(const SocialStore&) = delete;
  SocialStore& operator=(const SocialStore&) = delete;

  // ---- friends
  std::vector<PlayerName> Friends(const std::string& playerId);
  int FriendCount(const std::string& playerId);
  bool AreFriends(const std::string& a, const std::string& b);
  // Invitations sent to the player (received) or by the player (sent), with the other's name.
  std::vector<PlayerName> FriendInvites(const std::string& playerId, bool received);
  int SentFriendInvites(const std::string& playerId);
  bool FriendInviteExists(const std::string& from, const std::string& to);
  bool AddFriendInvite(const std::string& from, const std::string& to, int64_t now);
  // Removes the invitation; false when there was none.
  bool RemoveFriendInvite(const std::string& from, const std::string& to);
  // Spends the invitation from `from` to `to` and makes them friends, in one transaction;
  // false (nothing changed) when there was no such invitation.
  bool AcceptFriendInvite(const std::string& from, const std::string& to, int64_t now);
  bool RemoveFriend(const std::string& a, const std::string& b);

  // ---- clans
  std::optional<ClanRecord> FindClan(int64_t clanId);
  bool ClanNameTaken(const std::string& name);
  // The clan of a player and the player's role in it.
  std::optional<ClanMemberRecord> Membership(const std::string& playerId, int64_t* clanId);
  std::vector<ClanMemberRecord> Members(int64_t clanId);
  // A new clan with its leader (role leaderOffice); its id, or none.
  std::optional<int64_t> CreateClan(const std::string& leader, const std::string& name, int badge,
                                    int color, int leaderOffice, int64_t now);
  // Deletes the clan, its members' places and its invitations.
  bool DeleteClan(int64_t clanId);
  bool AddMember(int64_t clanId, const std::string& playerId, int office);
  bool RemoveMember(const std::string& playerId);
  bool SetOffice(const std::string& playerId, int office);

  std::vector<ClanInviteRecord> ClanInvites(const std::string& toId);
  std::optional<ClanInviteRecord> FindClanInvite(int64_t inviteId);
  int ClanInviteCount(int64_t clanId);
  // Duplicate when the clan has invited that player already.
  bool AddClanInvite(int64_t clanId, const std::string& from, const std::string& to, int64_t now,
                     bool* duplicate);
  bool RemoveClanInvite(int64_t inviteId);
  // Spends the invitation and places its addressee in the clan as officeOfNewMember, in one
  // transaction; false (nothing changed) when it is gone or the addressee has a clan.
  bool AcceptClanInvite(int64_t inviteId, int officeOfNewMember);

  const PlayerChanges& changes() const { return changes_; }

 private:
  explicit SocialStore(sqlite3* db) : db_(db) {}
  bool Exec(const char* sql);
  // Copies the player's clan (or none) into the players' table the sign-in reply reads.
  bool SyncUserClan(const std::string& playerId);
  sqlite3* db_;
  PlayerChanges changes_;
};

}  // namespace backend
