/*
 * Ties a device's secret to a player through one SQLite table, keyed by the SHA-256 of the secret.
 * Open has to hand out the service first: it checks the signing key, opens the database and
 * creates the table. Authenticate and MintCode both start with Find, whose outcome decides what
 * follows: Authenticate turns an unknown device into a new row, while MintCode refuses it. A busy
 * or failing database ends in Unavailable, and lock conflicts are kept out of the error log.
 */
#include "tools/signin/SignInService.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "tools/signin/ServerAuthCode.h"

namespace signin {

namespace log = engine::log;

namespace {

// Extended result codes keep the primary code in their low byte, so 517 (SQLITE_BUSY_SNAPSHOT)
// masks to 5 (SQLITE_BUSY) and still counts as busy.
bool IsBusy(int rc) {
  return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

}  // namespace

// Upper-case digits are refused, since the same bytes written in another case would hash to a
// different row.
bool SignInService::IsWellFormedSecret(std::string_view secret) {
  if (secret.size() != kSecretLength) return false;
  for (char c : secret)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::unique_ptr<SignInService> SignInService::Open(const std::string& path, std::string key,
                                                   int busyTimeoutMs) {
  if (!ServerAuthCode::IsUsableKey(key)) {
    log::Error("sign-in: the signing key is unusable");
    return nullptr;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    log::Error(
        log::Cat("sign-in: cannot open ", path, ": ", db ? sqlite3_errmsg(db) : "out of memory"));
    // SQLite usually hands back a handle even when opening fails; it is closed only after its
    // message is read, and closing null does nothing.
    sqlite3_close(db);
    return nullptr;
  }
  // The service owns the handle from here on, so the early return below closes it through the
  // destructor.
  std::unique_ptr<SignInService> service(new SignInService(db, std::move(key)));
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // The UNIQUE columns make an insert with an id already taken fail instead of letting two devices
  // share it.
  const char* schema =
      "PRAGMA journal_mode=WAL;"
      "CREATE TABLE IF NOT EXISTS signin_devices ("
      "  secret_hash TEXT PRIMARY KEY,"
      "  device_id TEXT NOT NULL UNIQUE,"
      "  player_id TEXT NOT NULL UNIQUE);";
  char* error = nullptr;
  if (sqlite3_exec(db, schema, nullptr, nullptr, &error) != SQLITE_OK) {
    log::Error(log::Cat("sign-in: ", error ? error : "cannot set up"));
    sqlite3_free(error);
    return nullptr;
  }
  return service;
}

SignInService::~SignInService() {
  sqlite3_close(db_);
}

SignInService::Outcome SignInService::Find(std::string_view secret, Device& device) {
  if (!IsWellFormedSecret(secret)) return Outcome::BadSecret;
  sqlite3_stmt* q = nullptr;
  int rc = sqlite3_prepare_v2(
      db_, "SELECT player_id, device_id FROM signin_devices WHERE secret_hash = ?1", -1, &q,
      nullptr);
  if (rc == SQLITE_OK) {
    std::string hash = ServerAuthCode::Sha256Hex(secret);
    sqlite3_bind_text(q, 1, hash.data(), int(hash.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(q);
    // The column texts belong to the statement and are copied before it is finalised; rc keeps the
    // verdict for the lines after that.
    if (rc == SQLITE_ROW) {
      device.playerId = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      device.deviceId = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
    }
  }
  sqlite3_finalize(q);
  if (rc == SQLITE_ROW) return Outcome::Done;
  if (rc == SQLITE_DONE) return Outcome::UnknownDevice;
  if (!IsBusy(rc)) log::Error(log::Cat("sign-in: ", sqlite3_errmsg(db_)));
  return Outcome::Unavailable;
}

SignInService::Outcome SignInService::Authenticate(std::string_view secret, Device& device) {
  Outcome found = Find(secret, device);
  // Enrolment goes on only from a lookup that ran and found no row; a busy database is reported as
  // it is.
  if (found != Outcome::UnknownDevice) return found;
  Device fresh{"local_" + ServerAuthCode::RandomHex(10), ServerAuthCode::RandomHex(8)};
  std::string hash = ServerAuthCode::Sha256Hex(secret);
  // "local_" and 20 hexadecimal characters make 26, and 8 bytes make 16. Missing randomness gives
  // shorter texts, which stop here before anything is stored.
  if (fresh.playerId.size() != 26 || fresh.deviceId.size() != 16 || hash.empty())
    return Outcome::Unavailable;
  sqlite3_stmt* q = nullptr;
  int rc = sqlite3_prepare_v2(
      db_, "INSERT INTO signin_devices (secret_hash, device_id, player_id) VALUES (?1, ?2, ?3)", -1,
      &q, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(q, 1, hash.data(), int(hash.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(q, 2, fresh.deviceId.data(), int(fresh.deviceId.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(q, 3, fresh.playerId.data(), int(fresh.playerId.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(q);
  }
  sqlite3_finalize(q);
  // When another connection enrols the same secret first, the primary key refuses this insert, and
  // a repeated request then finds the stored row.
  if (rc != SQLITE_DONE) {
    if (!IsBusy(rc)) log::Error(log::Cat("sign-in: cannot enrol a device: ", sqlite3_errmsg(db_)));
    return Outcome::Unavailable;
  }
  log::Info("sign-in: a new device enrolled for player " + fresh.playerId);
  // The caller's device changes only once the row is stored.
  device = std::move(fresh);
  return Outcome::Done;
}

SignInService::Outcome SignInService::MintCode(std::string_view secret, int64_t nowSeconds,
                                               std::string& code) {
  Device device;
  Outcome found = Find(secret, device);
  if (found != Outcome::Done) return found;
  // With the default lifetime of 300 seconds, a code minted at 1000 expires at 1300.
  code = ServerAuthCode::Mint(key_, device.playerId, device.deviceId, nowSeconds);
  return code.empty() ? Outcome::Unavailable : Outcome::Done;
}

}  // namespace signin
