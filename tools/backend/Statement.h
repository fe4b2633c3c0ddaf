/*
 * Wraps SQLite's prepare, bind, step and read cycle. A failed prepare is logged and leaves a null
 * statement, which Bind skips and Step reports as SQLITE_ERROR, so a caller can chain the calls
 * and look only at the last result. Text and Int read the current row, so they belong after a Step
 * that returned SQLITE_ROW.
 */
#pragma once
// One prepared SQLite statement of the backend's stores, finalised on scope exit; values reach
// SQL only as bound parameters.

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "tools/backend/BackendStore.h"

namespace backend {

// One prepared statement, finalised on scope exit.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      engine::log::Error(engine::log::Cat("backend store: ", sqlite3_errmsg(db)));
      stmt_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // Parameter indexes count from 1, column indexes from 0. SQLITE_TRANSIENT makes SQLite copy the
  // bytes, so a temporary string may be gone before Step.
  Statement& Bind(int index, const std::string& text) {
    if (stmt_)
      sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() {
    if (!stmt_) return SQLITE_ERROR;
    int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != SQLITE_CONSTRAINT)
      engine::log::Error(engine::log::Cat("backend store: ", sqlite3_errmsg(db_)));
    return rc;
  }
  bool Run() { return Step() == SQLITE_DONE; }
  Stored RunUnique() {
    int rc = Step();
    if (rc == SQLITE_DONE) return Stored::Done;
    // The low byte of an extended code is its primary code: 2067 & 0xff is 19, SQLITE_CONSTRAINT.
    return (rc & 0xff) == SQLITE_CONSTRAINT ? Stored::Duplicate : Stored::Failed;
  }
  std::string Text(int column) const {
    // An SQL NULL reads as an empty string; taking the byte count keeps embedded zero bytes.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace backend
