/*
 * Keeps the backend's users, sessions, spent codes, news, wheels, scores, gifts and reports in one
 * SQLite file. Open creates or upgrades the tables, and every other method then runs its own short
 * statements on the single connection db_. Rules such as one use per code, one grant per player
 * and unique nicknames rest on the tables' keys: a method inserts and reads the conflict as the
 * answer, instead of looking first. There is no locking here, and sqlite3_changes reads state of
 * the connection, so callers must take turns.
 */
#include "tools/backend/BackendStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "tools/backend/Statement.h"

namespace backend {

namespace log = engine::log;

namespace {

// Runs in full at every Open, so each statement has to be harmless on a file that already has its
// tables. The seeded rows use INSERT OR IGNORE: a changed gift code or wheel keeps its changes,
// while a deleted one comes back at the next Open. NOCASE on nicknames and gift codes makes "Kael"
// and "KAEL" the same key; it folds ASCII letters only.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  player_id TEXT PRIMARY KEY,
  nickname TEXT NOT NULL UNIQUE COLLATE NOCASE,
  tag TEXT NOT NULL DEFAULT '',
  clan_id TEXT NOT NULL DEFAULT '',
  clan_name TEXT NOT NULL DEFAULT '',
  clan_color INTEGER NOT NULL DEFAULT 0,
  privilege INTEGER NOT NULL DEFAULT 0,
  enable INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  device_id TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS spent_codes (
  nonce TEXT PRIMARY KEY,
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS news (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  language INTEGER NOT NULL,
  message TEXT NOT NULL,
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS lucky_wheels (
  wheel_id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  probability INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS scores (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL,
  unique_id TEXT NOT NULL,
  score INTEGER NOT NULL,
  posted_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS scores_by_character ON scores (unique_id, player_id);
CREATE TABLE IF NOT EXISTS gift_codes (
  code TEXT PRIMARY KEY COLLATE NOCASE,
  kind INTEGER NOT NULL,
  result TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS gift_redemptions (
  code TEXT NOT NULL COLLATE NOCASE,
  player_id TEXT NOT NULL,
  request TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (code, player_id));
CREATE TABLE IF NOT EXISTS daily_claims (
  player_id TEXT NOT NULL,
  day INTEGER NOT NULL,
  request TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (player_id, day));
CREATE INDEX IF NOT EXISTS scores_by_player ON scores (player_id, posted_at);
INSERT OR IGNORE INTO gift_codes (code, kind, result) VALUES
  ('WELCOME100', 1, '{"value":"100","type":0}'),
  ('KAELXP', 4, '{"value":"250"}'),
  ('MIRAVIP', 3, '{}');
INSERT OR IGNORE INTO lucky_wheels (wheel_id, name, probability) VALUES
  (1, 'Ember wheel', 10),
  (2, 'Tide wheel', 5),
  (3, 'Storm wheel', 3);
CREATE TABLE IF NOT EXISTS reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  reporter TEXT NOT NULL,
  reported TEXT NOT NULL,
  created_at INTEGER NOT NULL);
)sql";

}  // namespace

std::unique_ptr<BackendStore> BackendStore::Open(const std::string& path, int busyTimeoutMs) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails; it carries the error text and
    // must still be closed. It is null only when memory ran out, and closing null does nothing.
    log::Error(log::Cat("backend store: cannot open ", path, ": ",
                        db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return nullptr;
  }
  // The store owns the handle from here on, so every later failure return closes it.
  std::unique_ptr<BackendStore> store(new BackendStore(db));
  // Set before the first statements, since switching the journal mode and creating tables may
  // already have to wait for another connection.
  sqlite3_busy_timeout(db, busyTimeoutMs);
  if (!store->Exec("PRAGMA journal_mode=WAL;") || !store->Exec(kSchema)) return nullptr;
  // Files made before sessions were kept per device, or grants per request.
  struct Added {
    const char* table;
    const char* column;
    const char* add;
  };
  // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so columns added to the schema
  // later need an ALTER of their own. SQLite has no ADD COLUMN IF NOT EXISTS, hence the look at
  // the table's columns first. A NOT NULL column can be added only with a non-null default, which
  // the existing rows then take.
  for (const Added& a : {
           Added{"sessions", "device_id",
                 "ALTER TABLE sessions ADD COLUMN device_id TEXT NOT NULL DEFAULT ''"},
           Added{"gift_redemptions", "request",
                 "ALTER TABLE gift_redemptions ADD COLUMN request TEXT NOT NULL DEFAULT ''"},
           Added{"daily_claims", "request",
                 "ALTER TABLE daily_claims ADD COLUMN request TEXT NOT NULL DEFAULT ''"},
       }) {
    Statement columns(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2");
    columns.Bind(1, std::string(a.table)).Bind(2, std::string(a.column));
    if (columns.Step() != SQLITE_ROW && !store->Exec(a.add)) return nullptr;
  }
  return store;
}

BackendStore::~BackendStore() {
  sqlite3_close(db_);
}

// Runs SQL that takes no parameters and returns no rows of interest. SQLite allocates the error
// text, so it is released here with sqlite3_free.
bool BackendStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    log::Error(log::Cat("backend store: ", error ? error : "error"));
    sqlite3_free(error);
    return false;
  }
  return true;
}

// The indexes below follow the order of the SELECT list, so a column added in the middle shifts
// all those after it.
std::optional<UserRecord> BackendStore::FindUser(const std::string& playerId) {
  Statement s(db_,
              "SELECT player_id, nickname, tag, clan_id, clan_name, clan_color, privilege, enable "
              "FROM users WHERE player_id = ?1");
  s.Bind(1, playerId);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  UserRecord u;
  u.playerId = s.Text(0);
  u.nickname = s.Text(1);
  u.tag = s.Text(2);
  u.clanId = s.Text(3);
  u.clanName = s.Text(4);
  u.clanColor = static_cast<int>(s.Int(5));
  u.privilege = static_cast<int>(s.Int(6));
  u.enable = static_cast<int>(s.Int(7));
  return u;
}

// The column's NOCASE collation applies to the comparison. Leaving out the player's own row lets
// them change only the case of their name, as from "kael" to "Kael". The UNIQUE constraint still
// decides at the write, also when this query fails and answers false.
bool BackendStore::NicknameTaken(const std::string& nickname, const std::string& exceptPlayerId) {
  Statement s(db_, "SELECT 1 FROM users WHERE nickname = ?1 AND player_id <> ?2");
  s.Bind(1, nickname).Bind(2, exceptPlayerId);
  return s.Step() == SQLITE_ROW;
}

// The remaining columns take the schema's defaults. A conflict may come from the player id or from
// the nickname, and the result does not tell which.
Stored BackendStore::CreateUser(const std::string& playerId, const std::string& nickname) {
  Statement s(db_, "INSERT INTO users (player_id, nickname) VALUES (?1, ?2)");
  return s.Bind(1, playerId).Bind(2, nickname).RunUnique();
}

// A successful UPDATE may match no row, so the change count is what tells an unknown player from a
// known one. Setting the name it already has still counts as one change. A nickname held by
// someone else breaks the UNIQUE constraint and gives false.
bool BackendStore::SetNickname(const std::string& playerId, const std::string& nickname) {
  Statement s(db_, "UPDATE users SET nickname = ?2 WHERE player_id = ?1");
  return s.Bind(1, playerId).Bind(2, nickname).Run() && sqlite3_changes(db_) == 1;
}

bool BackendStore::SetTag(const std::string& playerId, const std::string& tag) {
  Statement s(db_, "UPDATE users SET tag = ?2 WHERE player_id = ?1");
  return s.Bind(1, playerId).Bind(2, tag).Run() && sqlite3_changes(db_) == 1;
}

// The nonce is the primary key, so a second insertion of the same code conflicts instead of
// succeeding, with no separate lookup to race against. Rows are kept until their code has expired:
// one with expires_at 1000 survives a call at 1000 and goes at 1001. A failed prune only leaves
// old rows behind, so its result is ignored.
Stored BackendStore::SpendCode(const std::string& nonce, int64_t expiresAt, int64_t now) {
  Statement prune(db_, "DELETE FROM spent_codes WHERE expires_at < ?1");
  prune.Bind(1, now).Run();
  Statement s(db_, "INSERT INTO spent_codes (nonce, expires_at) VALUES (?1, ?2)");
  return s.Bind(1, nonce).Bind(2, expiresAt).RunUnique();
}

// Replacing a device's session is one transaction, so a failed insertion does not cost the player
// the old session. Sessions on the player's other devices stay. Logins with the same device id, an
// empty one included, share one slot, and the latest wins.
bool BackendStore::CreateSession(const std::string& tokenHash, const std::string& playerId,
                                 const std::string& deviceId, int64_t expiresAt, int64_t now) {
  // IMMEDIATE takes the write lock at once, so any wait for another connection happens here and
  // not halfway through the deletions.
  if (!Exec("BEGIN IMMEDIATE")) return false;
  Statement prune(db_, "DELETE FROM sessions WHERE expires_at < ?1");
  Statement revoke(db_, "DELETE FROM sessions WHERE player_id = ?1 AND device_id = ?2");
  Statement s(db_,
              "INSERT INTO sessions (token_hash, player_id, device_id, expires_at) "
              "VALUES (?1, ?2, ?3, ?4)");
  bool done = prune.Bind(1, now).Run() && revoke.Bind(1, playerId).Bind(2, deviceId).Run() &&
              s.Bind(1, tokenHash).Bind(2, playerId).Bind(3, deviceId).Bind(4, expiresAt).Run();
  if (done) return Exec("COMMIT");
  Exec("ROLLBACK");
  return false;
}

// A session is still good in the second it expires, which matches the strict comparison used when
// pruning. The expiry has to be tested here as well, because old rows are removed only when some
// session is created.
std::optional<std::string> BackendStore::SessionPlayer(const std::string& tokenHash, int64_t now) {
  Statement s(db_, "SELECT player_id FROM sessions WHERE token_hash = ?1 AND expires_at >= ?2");
  s.Bind(1, tokenHash).Bind(2, now);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return s.Text(0);
}

bool BackendStore::AddNews(int language, const std::string& message, const std::string& createdAt) {
  Statement s(db_, "INSERT INTO news (language, message, created_at) VALUES (?1, ?2, ?3)");
  return s.Bind(1, int64_t{language}).Bind(2, message).Bind(3, createdAt).Run();
}

// Newest means last inserted: the order follows the id, not the created_at text. SQLite treats a
// negative limit as no limit.
std::vector<NewsRecord> BackendStore::News(int language, int limit) {
  Statement s(db_,
              "SELECT message, created_at FROM news WHERE language = ?1 ORDER BY id DESC LIMIT ?2");
  s.Bind(1, int64_t{language}).Bind(2, int64_t{limit});
  std::vector<NewsRecord> out;
  while (s.Step() == SQLITE_ROW) out.push_back({s.Text(0), s.Text(1)});
  return out;
}

// An existing wheel with this id is replaced whole. The replacement lasts across restarts, because
// the schema's seeding skips ids that are present.
bool BackendStore::AddLuckyWheel(int wheelId, const std::string& name, int probability) {
  Statement s(
      db_, "INSERT OR REPLACE INTO lucky_wheels (wheel_id, name, probability) VALUES (?1, ?2, ?3)");
  return s.Bind(1, int64_t{wheelId}).Bind(2, name).Bind(3, int64_t{probability}).Run();
}

std::vector<LuckyWheelRecord> BackendStore::LuckyWheels() {
  Statement s(db_, "SELECT wheel_id, name, probability FROM lucky_wheels ORDER BY wheel_id");
  std::vector<LuckyWheelRecord> out;
  while (s.Step() == SQLITE_ROW)
    out.push_back({static_cast<int>(s.Int(0)), s.Text(1), static_cast<int>(s.Int(2))});
  return out;
}

// The key ignores case, so adding "kaelxp" replaces "KAELXP", spelling included. Redemptions live
// in their own table and stay, so replacing a code does not let a player redeem it again.
bool BackendStore::AddGiftCode(const GiftCodeRecord& code) {
  Statement s(db_, "INSERT OR REPLACE INTO gift_codes (code, kind, result) VALUES (?1, ?2, ?3)");
  return s.Bind(1, code.code).Bind(2, int64_t{code.kind}).Bind(3, code.result).Run();
}

// The record carries the code as it was stored, which may differ in case from the one asked for.
std::optional<GiftCodeRecord> BackendStore::FindGiftCode(const std::string& code) {
  Statement s(db_, "SELECT code, kind, result FROM gift_codes WHERE code = ?1");
  s.Bind(1, code);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return GiftCodeRecord{s.Text(0), static_cast<int>(s.Int(1)), s.Text(2)};
}

namespace {

// The outcome of a grant's insertion; for one already there, whether it was taken under the
// same request (read by taken, which selects the request stored).
Claimed Claim(Stored inserted, Statement& taken, const std::string& request) {
  if (inserted == Stored::Done) return Claimed::Now;
  if (inserted == Stored::Failed || taken.Step() != SQLITE_ROW) return Claimed::Failed;
  // Tells a repeated request from a second attempt. If "r1" made the grant, "r1" again gives
  // Before and "r2" gives Taken. An empty request never matches, because rows that predate the
  // column hold an empty one too.
  return !request.empty() && taken.Text(0) == request ? Claimed::Before : Claimed::Taken;
}

}  // namespace

// Records the redemption only; whether the code exists and what it grants is for the caller to
// settle with FindGiftCode. The insertion comes first, so of two attempts by the same player just
// one gets Now.
Claimed BackendStore::RedeemGiftCode(const std::string& code, const std::string& playerId,
                                     const std::string& request) {
  Statement s(db_, "INSERT INTO gift_redemptions (code, player_id, request) VALUES (?1, ?2, ?3)");
  const Stored inserted = s.Bind(1, code).Bind(2, playerId).Bind(3, request).RunUnique();
  Statement taken(db_, "SELECT request FROM gift_redemptions WHERE code = ?1 AND player_id = ?2");
  taken.Bind(1, code).Bind(2, playerId);
  return Claim(inserted, taken, request);
}

// Works like RedeemGiftCode, with the player and day as the key. The day is stored as given, so
// callers must number days the same way each time or a player could claim twice.
Claimed BackendStore::ClaimDaily(const std::string& playerId, int64_t day,
                                 const std::string& request) {
  Statement s(db_, "INSERT INTO daily_claims (player_id, day, request) VALUES (?1, ?2, ?3)");
  const Stored inserted = s.Bind(1, playerId).Bind(2, day).Bind(3, request).RunUnique();
  Statement taken(db_, "SELECT request FROM daily_claims WHERE player_id = ?1 AND day = ?2");
  taken.Bind(1, playerId).Bind(2, day);
  return Claim(inserted, taken, request);
}

// The bound is inclusive: a score posted exactly at since is counted. The scores_by_player index
// covers both conditions.
int BackendStore::ScorePostsSince(const std::string& playerId, int64_t since) {
  Statement s(db_, "SELECT COUNT(*) FROM scores WHERE player_id = ?1 AND posted_at >= ?2");
  s.Bind(1, playerId).Bind(2, since);
  return s.Step() == SQLITE_ROW ? static_cast<int>(s.Int(0)) : 0;
}

// Nicknames are unique without regard to case, so at most one row can match.
std::optional<std::string> BackendStore::PlayerByNickname(const std::string& nickname) {
  Statement s(db_, "SELECT player_id FROM users WHERE nickname = ?1 COLLATE NOCASE");
  s.Bind(1, nickname);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  return s.Text(0);
}

// Each call adds a row, even for the same pair of players, and neither name is checked against the
// users table.
bool BackendStore::AddReport(const std::string& reporter, const std::string& reportedPlayer,
                             int64_t now) {
  Statement s(db_, "INSERT INTO reports (reporter, reported, created_at) VALUES (?1, ?2, ?3)");
  return s.Bind(1, reporter).Bind(2, reportedPlayer).Bind(3, now).Run();
}

// Counts reports, not reporters: three from one player and one from another make 4.
int BackendStore::ReportCount(const std::string& reportedPlayer) {
  Statement s(db_, "SELECT COUNT(*) FROM reports WHERE reported = ?1");
  s.Bind(1, reportedPlayer);
  return s.Step() == SQLITE_ROW ? static_cast<int>(s.Int(0)) : 0;
}

int BackendStore::ReportsBy(const std::string& reporter, int64_t since) {
  Statement s(db_, "SELECT COUNT(*) FROM reports WHERE reporter = ?1 AND created_at >= ?2");
  s.Bind(1, reporter).Bind(2, since);
  return s.Step() == SQLITE_ROW ? static_cast<int>(s.Int(0)) : 0;
}

// Every post is kept as a row of its own, since Ranking needs them all for its totals and
// ScorePostsSince counts them.
bool BackendStore::AddScore(const std::string& playerId, const std::string& uniqueId, int score,
                            int64_t now) {
  Statement s(
      db_, "INSERT INTO scores (player_id, unique_id, score, posted_at) VALUES (?1, ?2, ?3, ?4)");
  return s.Bind(1, playerId).Bind(2, uniqueId).Bind(3, int64_t{score}).Bind(4, now).Run();
}

// Gives one row per player, from the highest score or from the sum: posts of 30, 50 and 20 rank as
// 50 when best is set and as 100 otherwise. An empty uniqueId takes in the scores of all
// characters. The join leaves out scores whose player has no users row, and equal points are
// ordered by nickname, so the limit cuts ties the same way each time.
std::vector<RankingRecord> BackendStore::Ranking(const std::string& uniqueId, bool best,
                                                 int limit) {
  Statement s(db_, best ? "SELECT s.player_id, u.nickname, MAX(s.score) AS points FROM scores s "
                          "JOIN users u ON u.player_id = s.player_id "
                          "WHERE ?1 = '' OR s.unique_id = ?1 GROUP BY s.player_id "
                          "ORDER BY points DESC, u.nickname LIMIT ?2"
                        : "SELECT s.player_id, u.nickname, SUM(s.score) AS points FROM scores s "
                          "JOIN users u ON u.player_id = s.player_id "
                          "WHERE ?1 = '' OR s.unique_id = ?1 GROUP BY s.player_id "
                          "ORDER BY points DESC, u.nickname LIMIT ?2");
  s.Bind(1, uniqueId).Bind(2, int64_t{limit});
  std::vector<RankingRecord> out;
  while (s.Step() == SQLITE_ROW) out.push_back({s.Text(0), s.Text(1), s.Int(2)});
  return out;
}

}  // namespace backend
