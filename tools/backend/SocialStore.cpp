/*
 * Keeps friendships, clans, their members and both kinds of invitation in a SQLite database, over
 * one connection that the store opens and closes. Names come from joins with a users table that
 * this schema does not create, so it has to exist in the same database before those queries run.
 * Operations that must change several tables together hold a Transaction and call the smaller
 * methods inside it. Membership lives in clan_members, and SyncUserClan copies its result into the
 * users row after a player joins or leaves. Changed friendships, memberships and offices are noted
 * in changes_ by player id.
 */
#include "tools/backend/SocialStore.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "tools/backend/Statement.h"

namespace backend {

namespace log = engine::log;

namespace {

// Friendships are stored once per pair, the smaller id first.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS friends (
  player_a TEXT NOT NULL,
  player_b TEXT NOT NULL,
  since INTEGER NOT NULL,
  PRIMARY KEY (player_a, player_b));
CREATE TABLE IF NOT EXISTS friend_invites (
  from_id TEXT NOT NULL,
  to_id TEXT NOT NULL,
  sent_at INTEGER NOT NULL,
  PRIMARY KEY (from_id, to_id));
CREATE TABLE IF NOT EXISTS clans (
  clan_id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  badge INTEGER NOT NULL,
  color INTEGER NOT NULL,
  score INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS clan_members (
  player_id TEXT PRIMARY KEY,
  clan_id INTEGER NOT NULL,
  office INTEGER NOT NULL,
  rank INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS members_by_clan ON clan_members (clan_id);
CREATE TABLE IF NOT EXISTS clan_invites (
  invite_id INTEGER PRIMARY KEY AUTOINCREMENT,
  clan_id INTEGER NOT NULL,
  from_id TEXT NOT NULL,
  to_id TEXT NOT NULL,
  sent_at INTEGER NOT NULL,
  UNIQUE (clan_id, to_id));
)sql";

// Gives both argument orders the same key: ("p9", "p10") and ("p10", "p9") both become {"p10",
// "p9"}, since the comparison is by text, not by number. Code that reads or writes one friendship
// has to go through this, or it misses the row or stores a second one.
std::pair<std::string, std::string> Pair(const std::string& a, const std::string& b) {
  return a < b ? std::pair{a, b} : std::pair{b, a};
}

// Commits on Commit(), rolls back otherwise.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at once, so what a method reads inside the transaction cannot
  // be changed by another connection before it writes. SQLite does not nest BEGIN, so a method
  // called while a Transaction is held must not open its own.
  explicit Transaction(sqlite3* db) : db_(db) {
    ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // Early returns in the methods that hold a Transaction rely on this to undo the writes made so
  // far.
  ~Transaction() {
    if (ok_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  bool ok() const { return ok_; }
  bool Commit() {
    if (!ok_) return false;
    ok_ = false;
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_;
  bool ok_ = false;
};

// The query must select the player id as column 0 and the nickname as column 1. Any result other
// than a row ends the list.
std::vector<PlayerName> Names(Statement& s) {
  std::vector<PlayerName> out;
  while (s.Step() == SQLITE_ROW) out.push_back({s.Text(0), s.Text(1)});
  return out;
}

}  // namespace

// Returns null when the database cannot be opened or the tables cannot be created.
std::unique_ptr<SocialStore> SocialStore::Open(const std::string& path, int busyTimeoutMs) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    log::Error(log::Cat("social store: cannot open ", path));
    // SQLite can hand out a handle even when opening fails, and it still has to be closed; closing
    // a null one does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the handle, so the null return below closes it through the
  // destructor.
  std::unique_ptr<SocialStore> store(new SocialStore(db));
  // Set before the schema runs, so that creating the tables also waits for a lock held by another
  // connection.
  sqlite3_busy_timeout(db, busyTimeoutMs);
  if (!store->Exec(kSchema)) return nullptr;
  return store;
}

SocialStore::~SocialStore() {
  sqlite3_close(db_);
}

bool SocialStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    log::Error(log::Cat("social store: ", error ? error : "error"));
    // The message was allocated by SQLite and must be released by its own function, after it has
    // been logged.
    sqlite3_free(error);
    return false;
  }
  return true;
}

// ---- friends ---------------------------------------------------------------------------

std::vector<PlayerName> SocialStore::Friends(const std::string& playerId) {
  // The player may stand in either column, so CASE picks the opposite one: for p2, the row (p1,
  // p2) yields p1. A friend without a users row is left out.
  Statement s(db_,
              "SELECT u.player_id, u.nickname FROM friends f JOIN users u ON u.player_id = "
              "CASE WHEN f.player_a = ?1 THEN f.player_b ELSE f.player_a END "
              "WHERE f.player_a = ?1 OR f.player_b = ?1 ORDER BY u.nickname");
  s.Bind(1, playerId);
  return Names(s);
}

int SocialStore::FriendCount(const std::string& playerId) {
  Statement s(db_, "SELECT COUNT(*) FROM friends WHERE player_a = ?1 OR player_b = ?1");
  s.Bind(1, playerId);
  return s.Step() == SQLITE_ROW ? static_cast<int>(s.Int(0)) : 0;
}

bool SocialStore::AreFriends(const std::string& a, const std::string& b) {
  // One lookup is enough, because the ordered pair has only one possible row.
  auto [x, y] = Pair(a, b);
  Statement s(db_, "SELECT 1 FROM friends WHERE player_a = ?1 AND player_b = ?2");
  s.Bind(1, x).Bind(2, y);
  return s.Step() == SQLITE_ROW;
}

// The flag swaps the two sides: received filters on the addressee and names the sender, otherwise
// the reverse. Oldest invitations come first.
std::vector<PlayerName> SocialStore::FriendInvites(const std::string& playerId, bool received) {
  Statement s(db_, received ? "SELECT u.player_id, u.nickname FROM friend_invites i JOIN users u "
                              "ON u.player_id = i.from_id WHERE i.to_id = ?1 ORDER BY i.sent_at"
                            : "SELECT u.player_id, u.nickname FROM friend_invites i JOIN users u "
                              "ON u.player_id = i.to_id WHERE i.from_id = ?1 ORDER BY i.sent_at");
  s.Bind(1, playerId);
  return Names(s);
}

int SocialStore::SentFriendInvites(const std::string& playerId) {
  Statement s(db_, "SELECT COUNT(*) FROM friend_invites WHERE from_id = ?1");
  s.Bind(1, playerId);
  return s.Step() == SQLITE_ROW ? static_cast<int>(s.Int(0)) : 0;
}

// Looks in one direction only; InviteFriend asks twice, with the ids swapped, to find a crossing
// invitation.
bool SocialStore::FriendInviteExists(const std::string& from, const std::string& to) {
  Statement s(db_, "SELECT 1 FROM friend_invites WHERE from_id = ?1 AND to_id = ?2");
  s.Bind(1, from).Bind(2, to);
  return s.Step() == SQLITE_ROW;
}

// The primary key allows one invitation per direction, while the reverse direction is a row of its
// own.
bool SocialStore::AddFriendInvite(const std::string& from, const std::string& to, int64_t now) {
  Statement s(db_, "INSERT INTO friend_invites (from_id, to_id, sent_at) VALUES (?1, ?2, ?3)");
  s.Bind(1, from).Bind(2, to).Bind(3, now);
  return s.Run();
}

bool SocialStore::RemoveFriendInvite(const std::string& from, const std::string& to) {
  Statement s(db_, "DELETE FROM friend_invites WHERE from_id = ?1 AND to_id = ?2");
  s.Bind(1, from).Bind(2, to);
  // A DELETE that matches nothing still succeeds, so the row count is what tells whether there was
  // an invitation.
  return s.Run() && sqlite3_changes(db_) > 0;
}

bool SocialStore::AcceptFriendInvite(const std::string& from, const std::string& to, int64_t now) {
  Transaction t(db_);
  // The delete doubles as the check that the invitation still exists, so of two simultaneous
  // accepts only one goes on.
  if (!t.ok() || !RemoveFriendInvite(from, to)) return false;
  RemoveFriendInvite(to, from);  // one crossing the other is spent with it
  auto [x, y] = Pair(from, to);
  // If the two are already friends, IGNORE keeps the existing row and its "since", and the
  // invitation is still used up.
  Statement s(db_, "INSERT OR IGNORE INTO friends (player_a, player_b, since) VALUES (?1, ?2, ?3)");
  s.Bind(1, x).Bind(2, y).Bind(3, now);
  if (!s.Run() || !t.Commit()) return false;
  // Marked only after the commit, so a rolled-back accept notes nobody.
  changes_.Mark(from);
  changes_.Mark(to);
  return true;
}

bool SocialStore::RemoveFriend(const std::string& a, const std::string& b) {
  auto [x, y] = Pair(a, b);
  Statement s(db_, "DELETE FROM friends WHERE player_a = ?1 AND player_b = ?2");
  s.Bind(1, x).Bind(2, y);
  if (!s.Run() || sqlite3_changes(db_) == 0) return false;
  changes_.Mark(a);
  changes_.Mark(b);
  return true;
}

// ---- clans -----------------------------------------------------------------------------

std::optional<ClanRecord> SocialStore::FindClan(int64_t clanId) {
  // The member count is computed from clan_members on each call, so there is no stored total to
  // keep in step.
  Statement s(db_,
              "SELECT c.clan_id, c.name, c.badge, c.color, c.score, "
              "(SELECT COUNT(*) FROM clan_members m WHERE m.clan_id = c.clan_id) "
              "FROM clans c WHERE c.clan_id = ?1");
  s.Bind(1, clanId);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return ClanRecord{s.Int(0),
                    s.Text(1),
                    static_cast<int>(s.Int(2)),
                    static_cast<int>(s.Int(3)),
                    static_cast<int>(s.Int(4)),
                    static_cast<int>(s.Int(5))};
}

// The name column is declared NOCASE, so "Wolves" also finds "wolves". The UNIQUE constraint
// compares the same way and has the last word in CreateClan.
bool SocialStore::ClanNameTaken(const std::string& name) {
  Statement s(db_, "SELECT 1 FROM clans WHERE name = ?1");
  s.Bind(1, name);
  return s.Step() == SQLITE_ROW;
}

// A player has at most one clan, as player_id is the primary key of clan_members. clanId may be
// null when only the membership matters, and it is left untouched when there is none.
std::optional<ClanMemberRecord> SocialStore::Membership(const std::string& playerId,
                                                        int64_t* clanId) {
  Statement s(db_,
              "SELECT m.player_id, u.nickname, m.office, m.rank, m.clan_id FROM clan_members m "
              "JOIN users u ON u.player_id = m.player_id WHERE m.player_id = ?1");
  s.Bind(1, playerId);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  if (clanId) *clanId = s.Int(4);
  return ClanMemberRecord{s.Text(0), s.Text(1), static_cast<int>(s.Int(2)),
                          static_cast<int>(s.Int(3))};
}

std::vector<ClanMemberRecord> SocialStore::Members(int64_t clanId) {
  // Highest office first, so the leader heads the list, then by nickname.
  Statement s(db_,
              "SELECT m.player_id, u.nickname, m.office, m.rank FROM clan_members m "
              "JOIN users u ON u.player_id = m.player_id WHERE m.clan_id = ?1 "
              "ORDER BY m.office DESC, u.nickname");
  s.Bind(1, clanId);
  std::vector<ClanMemberRecord> out;
  while (s.Step() == SQLITE_ROW)
    out.push_back({s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), static_cast<int>(s.Int(3))});
  return out;
}

// Call it after clan_members has changed, since it copies what the tables say now. A player who
// has just left clan 7 gets '' for clan_id and clan_name, while COALESCE falls back to the old
// clan_color. The clans row must exist before a joining player is synced, or the name comes out
// empty.
bool SocialStore::SyncUserClan(const std::string& playerId) {
  Statement s(db_,
              "UPDATE users SET "
              "clan_id = COALESCE((SELECT CAST(m.clan_id AS TEXT) FROM clan_members m "
              "WHERE m.player_id = ?1), ''), "
              "clan_name = COALESCE((SELECT c.name FROM clan_members m JOIN clans c "
              "ON c.clan_id = m.clan_id WHERE m.player_id = ?1), ''), "
              "clan_color = COALESCE((SELECT c.color FROM clan_members m JOIN clans c "
              "ON c.clan_id = m.clan_id WHERE m.player_id = ?1), clan_color) "
              "WHERE player_id = ?1");
  s.Bind(1, playerId);
  // Noted also when a transaction around it fails: the game server only asks once more.
  changes_.Mark(playerId);
  return s.Run();
}

// Empty when the lock is not obtained, the name is taken or the leader already belongs to a clan;
// in the last case the rollback also removes the new clans row.
std::optional<int64_t> SocialStore::CreateClan(const std::string& leader, const std::string& name,
                                               int badge, int color, int leaderOffice,
                                               int64_t now) {
  Transaction t(db_);
  if (!t.ok()) return std::nullopt;
  Statement c(db_, "INSERT INTO clans (name, badge, color, created_at) VALUES (?1, ?2, ?3, ?4)");
  c.Bind(1, name).Bind(2, int64_t(badge)).Bind(3, int64_t(color)).Bind(4, now);
  if (c.RunUnique() != Stored::Done) return std::nullopt;
  // Read before AddMember, whose own insert would replace the connection's last row id.
  int64_t id = sqlite3_last_insert_rowid(db_);
  if (!AddMember(id, leader, leaderOffice) || !t.Commit()) return std::nullopt;
  return id;
}

bool SocialStore::DeleteClan(int64_t clanId) {
  Transaction t(db_);
  if (!t.ok()) return false;
  // Collected before the deletes, because afterwards nothing links these players to the clan and
  // their users rows could not be updated.
  std::vector<ClanMemberRecord> members = Members(clanId);
  Statement m(db_, "DELETE FROM clan_members WHERE clan_id = ?1");
  Statement i(db_, "DELETE FROM clan_invites WHERE clan_id = ?1");
  Statement c(db_, "DELETE FROM clans WHERE clan_id = ?1");
  m.Bind(1, clanId);
  i.Bind(1, clanId);
  c.Bind(1, clanId);
  if (!m.Run() || !i.Run() || !c.Run()) return false;
  // Runs once the member rows are gone, so each former member's clan id and name become empty.
  for (const auto& member : members)
    if (!SyncUserClan(member.playerId)) return false;
  return t.Commit();
}

// Opens no transaction: CreateClan and AcceptClanInvite hold one, so a failed sync also undoes the
// insert. A player who already has a clan is refused by the primary key.
bool SocialStore::AddMember(int64_t clanId, const std::string& playerId, int office) {
  Statement s(db_, "INSERT INTO clan_members (player_id, clan_id, office) VALUES (?1, ?2, ?3)");
  s.Bind(1, playerId).Bind(2, clanId).Bind(3, int64_t(office));
  return s.RunUnique() == Stored::Done && SyncUserClan(playerId);
}

bool SocialStore::RemoveMember(const std::string& playerId) {
  Statement s(db_, "DELETE FROM clan_members WHERE player_id = ?1");
  s.Bind(1, playerId);
  // The order matters: sqlite3_changes reports the latest statement, and the UPDATE in
  // SyncUserClan would overwrite the count of the DELETE.
  return s.Run() && sqlite3_changes(db_) > 0 && SyncUserClan(playerId);
}

// Stores any office it is given; ChangeOffice checks rank and range first. SyncUserClan copies no
// office, so marking the player is enough.
bool SocialStore::SetOffice(const std::string& playerId, int office) {
  Statement s(db_, "UPDATE clan_members SET office = ?2 WHERE player_id = ?1");
  s.Bind(1, playerId).Bind(2, int64_t(office));
  if (!s.Run() || sqlite3_changes(db_) == 0) return false;
  changes_.Mark(playerId);
  return true;
}

std::vector<ClanInviteRecord> SocialStore::ClanInvites(const std::string& toId) {
  // The LEFT JOIN keeps an invitation whose sender has no users row, with an empty name.
  Statement s(db_,
              "SELECT i.invite_id, i.clan_id, i.from_id, COALESCE(u.nickname, ''), i.to_id "
              "FROM clan_invites i LEFT JOIN users u ON u.player_id = i.from_id "
              "WHERE i.to_id = ?1 ORDER BY i.invite_id");
  s.Bind(1, toId);
  std::vector<ClanInviteRecord> out;
  while (s.Step() == SQLITE_ROW)
    out.push_back({s.Int(0), s.Int(1), s.Text(2), s.Text(3), s.Text(4)});
  return out;
}

// Does not look at who is asking; AnswerClanInvitation compares toId with the player.
std::optional<ClanInviteRecord> SocialStore::FindClanInvite(int64_t inviteId) {
  Statement s(db_,
              "SELECT i.invite_id, i.clan_id, i.from_id, COALESCE(u.nickname, ''), i.to_id "
              "FROM clan_invites i LEFT JOIN users u ON u.player_id = i.from_id "
              "WHERE i.invite_id = ?1");
  s.Bind(1, inviteId);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return ClanInviteRecord{s.Int(0), s.Int(1), s.Text(2), s.Text(3), s.Text(4)};
}

int SocialStore::ClanInviteCount(int64_t clanId) {
  Statement s(db_, "SELECT COUNT(*) FROM clan_invites WHERE clan_id = ?1");
  s.Bind(1, clanId);
  return s.Step() == SQLITE_ROW ? static_cast<int>(s.Int(0)) : 0;
}

// A clan can have one open invitation per player, whoever sends it: if one officer of clan 7 has
// invited p2, a second officer's attempt is a duplicate, while clan 8 may still invite p2. The
// flag separates that case from other failures, so InviteToClan can choose its reply.
bool SocialStore::AddClanInvite(int64_t clanId, const std::string& from, const std::string& to,
                                int64_t now, bool* duplicate) {
  Statement s(
      db_, "INSERT INTO clan_invites (clan_id, from_id, to_id, sent_at) VALUES (?1, ?2, ?3, ?4)");
  s.Bind(1, clanId).Bind(2, from).Bind(3, to).Bind(4, now);
  Stored r = s.RunUnique();
  if (duplicate) *duplicate = r == Stored::Duplicate;
  return r == Stored::Done;
}

bool SocialStore::RemoveClanInvite(int64_t inviteId) {
  Statement s(db_, "DELETE FROM clan_invites WHERE invite_id = ?1");
  s.Bind(1, inviteId);
  return s.Run() && sqlite3_changes(db_) > 0;
}

// Spends the invitation and adds the member as one step. If the player has joined another clan
// meanwhile, AddMember fails and the rollback restores the invitation. The member limit is the
// caller's to check.
bool SocialStore::AcceptClanInvite(int64_t inviteId, int officeOfNewMember) {
  Transaction t(db_);
  if (!t.ok()) return false;
  auto invite = FindClanInvite(inviteId);
  if (!invite || !RemoveClanInvite(inviteId) ||
      !AddMember(invite->clanId, invite->toId, officeOfNewMember))
    return false;
  return t.Commit();
}

}  // namespace backend
