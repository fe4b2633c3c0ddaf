/*
 * Keeps typed preferences in one SQLite table and mirrors them in memory, so the getters never
 * touch the file. Open checks the file through Init, which also loads the values; a damaged or
 * foreign file is moved aside and a new one made, refilled by Recover when the old one was
 * damaged. A write goes to the file first and reaches memory only if that succeeded. Inside a
 * group, changes wait in pending_, where Find already sees them, until the outermost Transaction
 * ends and EndGroup merges or drops them. Nested groups share one SQLite transaction, counted by
 * depth_.
 */
#include "engine/core/PreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/PreferenceRecovery.h"

namespace engine {
namespace {

using namespace preference_file;  // the kinds of the table's rows

// A file that is damaged goes aside beside itself with the time it was found, its journal
// files with it (a journal must never meet the fresh file); empty when it cannot be moved.
std::string MoveAside(const std::string& file, std::string& why) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string aside = file + ".damaged-" + stamp;
  std::error_code ec;
  // Two files set aside within the same second would share a name, so the later one gets "-2",
  // then "-3" and so on.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n)
    aside = file + ".damaged-" + stamp + "-" + std::to_string(n);
  // The main file moves first: if that fails, the journals have not been touched and still lie
  // beside it. They later take the new name plus their suffix, which is where ReadableRows looks
  // for the journal.
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (std::filesystem::exists(file + suffix, ignored))
      std::filesystem::rename(file + suffix, aside + suffix, ignored);
  }
  return aside;
}

// SQLite's extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

// Tries Init at most twice. The second try works on a fresh file, and if it fails too, whatever
// the reason, the result is null with the reason in error.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& file, std::string* error,
                                                       int lockWaitMs) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  std::string why;
  Opened opened = store->Init(file, lockWaitMs, why);
  if (opened == Opened::Damaged || opened == Opened::Foreign) {
    const bool ours = opened == Opened::Damaged;
    // The handle and statements are released before the file is renamed, and the store is emptied
    // for the second Init.
    store->Close();
    std::string moveError;
    std::string aside = MoveAside(file, moveError);
    if (aside.empty()) {
      // opened still holds the damaged or foreign result, so the check below returns null and the
      // message carries both reasons.
      why += "; it cannot be moved aside: " + moveError;
    } else {
      log::Warning(
          log::Cat("preferences '", file, "' were damaged (", why, "); moved to '", aside,
                   ours ? "', recovering what is readable of them" : "', starting afresh"));
      store->movedAside_ = aside;
      opened = store->Init(file, lockWaitMs, why);
      // A recovery that fails does not fail the opening: Recover logs it and the store goes on
      // empty. A foreign file is never searched for rows.
      if (opened == Opened::Ok && ours) store->Recover(aside);
    }
  }
  if (opened != Opened::Ok) {
    std::string msg = "preferences '" + file + "': " + why;
    if (error) *error = msg;
    log::Error(msg);
    return nullptr;
  }
  // The file holds the device's sign-in secret: the player's own, nobody else's to read.
  std::error_code ignored;
  std::filesystem::permissions(
      file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
  return store;
}

void PreferenceStore::Recover(const std::string& aside) {
  std::string note;
  const std::vector<Row> rows = ReadableRows(aside, note);
  if (!note.empty()) log::Warning(log::Cat("preferences '", aside, "': ", note));
  if (rows.empty()) {
    log::Warning(log::Cat("preferences: nothing was readable in '", aside, "'; starting afresh"));
    return;
  }
  // One group makes the recovery all or nothing. The results of the setters are not looked at
  // here, because a write that fails also fails the group and Commit then returns false.
  auto group = Begin();
  for (const Row& row : rows) {
    switch (row.kind) {
      case kBool:
        SetBool(row.key, std::get<int>(row.value) != 0);
        break;
      case kInt:
        SetInt(row.key, std::get<int>(row.value));
        break;
      case kFloat:
        // Put widened the float to a double when it was saved, so narrowing it gives the same
        // float back.
        SetFloat(row.key, float(std::get<double>(row.value)));
        break;
      case kString:
        SetString(row.key, std::get<std::string>(row.value));
        break;
    }
  }
  if (!group.Commit()) {
    log::Error(log::Cat("preferences: the ", rows.size(), " values readable in '", aside,
                        "' could not be saved; starting afresh, the damaged file stays there"));
    return;
  }
  log::Warning(log::Cat("preferences: ", rows.size(), " values were recovered from '", aside,
                        "'; the damaged file stays there with whatever could not be read"));
}

// Unlike Open, this returns a store even when Init fails, and only logs the reason. Each call gets
// a separate database.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  std::string why;
  if (store->Init(":memory:", kLockWaitMs, why) != Opened::Ok)
    log::Error("preferences in memory: " + why);
  return store;
}

PreferenceStore::~PreferenceStore() {
  Close();
}

void PreferenceStore::Close() {
  // The order matters: an open transaction is rolled back, then the statements are finalized,
  // because sqlite3_close refuses a connection that still has some. The pointers are cleared so
  // that a second Close, such as the destructor's after the one in Open, does nothing.
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  values_.clear();
}

PreferenceStore::Opened PreferenceStore::Init(const std::string& file, int lockWaitMs,
                                              std::string& why) {
  // Takes the message from db_, so it must run before Close. Even a failed open usually leaves a
  // handle, which Close releases later; errstr serves when there is none.
  auto failed = [&](int rc, const char* what) {
    why = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return IsDamage(rc) ? Opened::Damaged : Opened::Failed;
  };
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return failed(rc, "cannot open");
  sqlite3_busy_timeout(db_, lockWaitMs);

  // Read only until the file is known to be ours.

  sqlite3_stmt* q = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &q, nullptr)) != SQLITE_OK)
    return failed(rc, "cannot check");
  rc = sqlite3_step(q);
  // The text belongs to the statement, so it is copied before the finalize. A sound file gives the
  // single row "ok", others a description of what is wrong.
  std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(q, 0)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0))
                            : "";
  sqlite3_finalize(q);
  if (rc != SQLITE_ROW) return failed(rc, "cannot check");
  if (verdict != "ok") {
    why = "malformed: " + verdict.substr(0, 160);
    return Opened::Damaged;
  }

  // The one table, with exactly its own columns; anything else is not a preference file.
  std::string columns;
  // A table that does not exist gives no rows, so empty columns means that prefs is still to be
  // created below. Column 1 of each row is the name.
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &q, nullptr)) != SQLITE_OK)
    return failed(rc, "cannot read the schema");
  while ((rc = sqlite3_step(q)) == SQLITE_ROW)
    columns += std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 1))) + " ";
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) return failed(rc, "cannot read the schema");
  if (!columns.empty() && columns != "key kind value ") {
    why = "another schema: prefs(" + columns + ")";
    return Opened::Foreign;
  }
  // Switching the journal mode can write to the file, so it waits until the checks above have
  // passed.
  if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                         nullptr)) != SQLITE_OK)
    return failed(rc, "cannot set up");
  if (columns.empty()) {
    // The columns and their order must agree with the string compared above and with Decode in the
    // recovery code; changing them makes existing files count as foreign. value has no declared
    // type, so each value keeps the type it was bound with.
    rc =
        sqlite3_exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);",
                     nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc, "cannot set up");
  }
  // Prepared once and reused by Put and DeleteKey until Close. The numbers ?1 to ?3 are the
  // positions those methods bind.
  if ((rc = sqlite3_prepare_v2(db_,
                               "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                               -1, &upsert_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr)) !=
          SQLITE_OK)
    return failed(rc, "cannot prepare");
  if ((rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &q, nullptr)) !=
      SQLITE_OK)
    return failed(rc, "cannot read");
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(q, 0);
    // SQLite allows null in a primary key that is not an integer one, so a row can lack its key.
    if (!k) {
      log::Warning("preferences: a value without a key was skipped");
      continue;
    }
    // The length comes from SQLite rather than from a terminating zero, so a key containing a zero
    // byte stays whole.
    std::string key(reinterpret_cast<const char*>(k), size_t(sqlite3_column_bytes(q, 0)));
    switch (sqlite3_column_int(q, 1)) {
      case kBool:
        values_[key] = sqlite3_column_int(q, 2) != 0;
        break;
      case kInt:
        values_[key] = sqlite3_column_int(q, 2);
        break;
      case kFloat:
        values_[key] = float(sqlite3_column_double(q, 2));
        break;
      case kString: {
        const unsigned char* t = sqlite3_column_text(q, 2);
        values_[key] =
            t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(q, 2)))
              : std::string();
        break;
      }
      default:
        log::Warning("preferences: a value of unknown kind under '" + key + "' was skipped");
    }
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) {
    // A read that breaks off must not leave half of the values behind. If the cause is damage,
    // Open goes on to set the file aside.
    values_.clear();
    return failed(rc, "cannot read");
  }
  return Opened::Ok;
}

// Inside a group the pending changes win, and an entry without a value is a deletion. After
// DeleteAll and then a write of "a", "a" is found in pending_, while a "b" present only in values_
// reads as missing. The pointer leads into one of the maps, so it should be used before the next
// write.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  if (depth_ > 0) {
    auto p = pending_.find(key);
    if (p != pending_.end()) return p->second ? &*p->second : nullptr;
    if (groupCleared_) return nullptr;
  }
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// ---- groups ----

PreferenceStore::Transaction::Transaction(Transaction&& other) noexcept : store_(other.store_) {
  // The source gives up the store, so its destructor does not end the group a second time.
  other.store_ = nullptr;
}

// Reached with a store only when Commit was not called. An unfinished inner part fails the whole
// group, since SQLite holds just one transaction for all of it; the outermost one rolls back.
PreferenceStore::Transaction::~Transaction() {
  if (!store_) return;
  PreferenceStore* store = store_;
  store_ = nullptr;
  if (store->depth_ > 1) {
    store->FailGroup();  // a part that did not finish
    --store->depth_;
  } else {
    store->EndGroup(false);
  }
}

bool PreferenceStore::Transaction::Commit() {
  if (!store_) return false;
  PreferenceStore* store = store_;
  store_ = nullptr;
  // An inner commit writes nothing to the file. It only steps out one level and tells whether the
  // group is still good; a later failure can still undo its writes.
  if (store->depth_ > 1) {
    --store->depth_;
    return store->groupOk_;
  }
  // COMMIT is tried only if no part has failed, and it counts as one write for an injected fault.
  // If any step says no, EndGroup rolls back. A second Commit on the same object returns false
  // above.
  bool landed = store->groupOk_ && store->PassFault("the group") && store->Exec("COMMIT");
  store->EndGroup(landed);
  return landed;
}

bool PreferenceStore::Transaction::ok() const {
  return store_ && store_->groupOk_;
}

// The hooks go into lists on the store, so one added by an inner part waits for the outermost
// group to end. Once this Transaction has ended, the call does nothing.
void PreferenceStore::Transaction::OnLanded(std::function<void()> run) {
  if (store_) store_->onLanded_.push_back(std::move(run));
}

void PreferenceStore::Transaction::OnFailed(std::function<void()> run) {
  if (store_) store_->onFailed_.push_back(std::move(run));
}

PreferenceStore::Transaction PreferenceStore::Begin() {
  // The depth grows even when the group cannot start, so that every Transaction has a level to
  // give back. The failure is kept in groupOk_, which ok() shows and the writes check.
  if (depth_++ == 0) {
    groupOk_ = true;
    groupCleared_ = false;
    if (!db_ || aborted_) {
      groupOk_ = false;
    } else if (!Exec("BEGIN IMMEDIATE")) {
      groupOk_ = false;
    }
  }
  return Transaction(this);
}

bool PreferenceStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  log::Error(log::Cat("preferences: ", sql, " failed: ", message ? message : sqlite3_errmsg(db_)));
  sqlite3_free(message);
  return false;
}

// Ends the outermost group: keeps its writes in memory when it landed, rolls the file back
// otherwise, then runs the hooks of the outcome with no group open.
void PreferenceStore::EndGroup(bool landed) {
  if (!landed) {
    // SQLite can end a transaction by itself after some errors; autocommit is then on again, and a
    // ROLLBACK would only report an error.
    if (db_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  } else {
    // The clearing comes before the merge: DeleteAll emptied pending_, so what is there now was
    // written after it and must survive.
    if (groupCleared_) values_.clear();
    for (auto& [key, value] : pending_) {
      if (!value) {
        values_.erase(key);
        continue;
      }
      auto it = values_.find(key);
      if (it == values_.end())
        values_.emplace(key, std::move(*value));
      else
        it->second = std::move(*value);
    }
  }
  depth_ = 0;
  groupOk_ = true;
  groupCleared_ = false;
  pending_.clear();
  // The hooks are moved out and both lists emptied before any of them runs, so a hook can open a
  // new group and add its own hooks without disturbing this loop. Those of the other outcome are
  // dropped.
  auto run = std::move(landed ? onLanded_ : onFailed_);
  onLanded_.clear();
  onFailed_.clear();
  for (auto& hook : run) hook();
}

// atWrite counts from 1, the next write. With 3, two writes pass as the countdown goes to 2 and 1,
// and the third meets the fault at 0.
void PreferenceStore::InjectFault(Fault fault, int atWrite) {
  fault_ = fault;
  faultCountdown_ = atWrite;
  faultMet_ = false;
}

bool PreferenceStore::PassFault(std::string_view what) {
  if (aborted_) return false;
  if (fault_ == Fault::None || --faultCountdown_ > 0) return true;
  faultMet_ = true;
  Fault met = fault_;
  // A fault strikes once. After Fail, later writes go through again; any other kind sets aborted_,
  // and from then on each write and each new group is refused.
  fault_ = Fault::None;
  if (met == Fault::Fail) {
    log::Error(log::Cat("preferences: cannot save ", what, ": a fault injected for a test"));
    return false;
  }
  // As a killed process: nothing more reaches the file, and the open group is lost.
  aborted_ = true;
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

bool PreferenceStore::GetBool(std::string_view key, bool d) const {
  const Value* v = Find(key);
  if (!v) return d;
  if (auto* b = std::get_if<bool>(v)) return *b;
  // Bool and int read as each other: any nonzero int is true, and GetInt gives 1 or 0 for a bool.
  if (auto* i = std::get_if<int>(v)) return *i != 0;
  return d;
}

int PreferenceStore::GetInt(std::string_view key, int d) const {
  const Value* v = Find(key);
  if (!v) return d;
  if (auto* i = std::get_if<int>(v)) return *i;
  if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
  return d;
}

// There is no conversion here: a key saved as an int gives the default d, not its number.
float PreferenceStore::GetFloat(std::string_view key, float d) const {
  const Value* v = Find(key);
  if (auto* f = v ? std::get_if<float>(v) : nullptr) return *f;
  return d;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view d) const {
  const Value* v = Find(key);
  if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
  return std::string(d);
}

// Writes to the file first and changes memory only after SQLite reports success, so outside a
// group a failed save leaves the old value readable.
bool PreferenceStore::Put(std::string_view key, Value value) {
  if (!upsert_) {
    log::Error(log::Cat("preferences: cannot save '", key, "': the store is not open"));
    return false;
  }
  if (depth_ > 0 && !groupOk_) {
    log::Error(log::Cat("preferences: '", key, "' is not saved: its group has failed"));
    return false;
  }
  if (!PassFault(log::Cat("'", key, "'"))) {
    FailGroup();
    return false;
  }
  {
    // A statement must be reset before it can be bound again. SQLITE_TRANSIENT makes SQLite copy
    // the text, so it does not depend on how long the caller's view lives.
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, bool>) {
            // The kind is saved beside the value because bool and int are both stored as integers;
            // without it Init could not tell them apart.
            sqlite3_bind_int(upsert_, 2, kBool);
            sqlite3_bind_int(upsert_, 3, v ? 1 : 0);
          } else if constexpr (std::is_same_v<V, int>) {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int(upsert_, 3, v);
          } else if constexpr (std::is_same_v<V, float>) {
            sqlite3_bind_int(upsert_, 2, kFloat);
            sqlite3_bind_double(upsert_, 3, double(v));
          } else {
            sqlite3_bind_int(upsert_, 2, kString);
            sqlite3_bind_text(upsert_, 3, v.data(), int(v.size()), SQLITE_TRANSIENT);
          }
        },
        value);
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    // Bindings outlive a reset, so they are cleared to release the copied text.
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
      log::Error(log::Cat("preferences: cannot save '", key, "': ", sqlite3_errmsg(db_)));
      FailGroup();
      return false;
    }
  }
  if (depth_ > 0) {
    // The row can still be rolled back, so it stays out of values_ until EndGroup.
    pending_[std::string(key)] = std::move(value);
    return true;
  }
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  return true;
}

bool PreferenceStore::SetBool(std::string_view key, bool value) {
  return Put(key, value);
}
bool PreferenceStore::SetInt(std::string_view key, int value) {
  return Put(key, value);
}
bool PreferenceStore::SetFloat(std::string_view key, float value) {
  return Put(key, value);
}
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // The text is copied, as the stored value must own it after the caller's view is gone.
  return Put(key, std::string(value));
}

// Removing a key that does not exist succeeds too: the statement finishes without touching a row.
bool PreferenceStore::DeleteKey(std::string_view key) {
  if (!remove_) return false;
  if (depth_ > 0 && !groupOk_) return false;
  if (!PassFault(log::Cat("the removal of '", key, "'"))) {
    FailGroup();
    return false;
  }
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(remove_);
  sqlite3_reset(remove_);
  if (rc != SQLITE_DONE) {
    log::Error(log::Cat("preferences: cannot delete '", key, "': ", sqlite3_errmsg(db_)));
    FailGroup();
    return false;
  }
  if (depth_ > 0) {
    // An empty entry, rather than none, records the deletion: Find stops at it instead of falling
    // through to values_, and EndGroup erases the key if the group lands.
    pending_[std::string(key)] = std::nullopt;
    return true;
  }
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return true;
}

bool PreferenceStore::DeleteAll() {
  if (!db_) return false;
  if (depth_ > 0 && !groupOk_) return false;
  if (!PassFault("the removal of every value")) {
    FailGroup();
    return false;
  }
  if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
    log::Error(std::string("preferences: cannot delete all: ") + sqlite3_errmsg(db_));
    FailGroup();
    return false;
  }
  if (depth_ > 0) {
    // Earlier writes of this group are deleted as well, so they are forgotten. values_ is kept,
    // only hidden by groupCleared_, so that a rollback brings the old values back.
    pending_.clear();
    groupCleared_ = true;
    return true;
  }
  values_.clear();
  return true;
}

}  // namespace engine
