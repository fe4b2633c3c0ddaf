#include "engine/core/PreferenceStore.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
enum Kind { kBool = 0, kInt = 1, kFloat = 2, kString = 3 };
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& file,
                                                       std::string* error) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  if (!store->Init(file, error)) return nullptr;
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  store->Init(":memory:", nullptr);
  return store;
}

PreferenceStore::~PreferenceStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  if (db_) sqlite3_close(db_);
}

bool PreferenceStore::Init(const std::string& file, std::string* error) {
  auto fail = [&](const std::string& what) {
    std::string msg = "preferences '" + file + "': " + what +
                      (db_ ? std::string(": ") + sqlite3_errmsg(db_) : std::string());
    if (error) *error = msg;
    log::Error(msg);
    return false;
  };
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    return fail("cannot open");
  sqlite3_busy_timeout(db_, 2000);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);";
  if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot set up");
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) !=
          SQLITE_OK)
    return fail("cannot prepare");
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &q, nullptr) != SQLITE_OK)
    return fail("cannot read");
  while (sqlite3_step(q) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)),
                    size_t(sqlite3_column_bytes(q, 0)));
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
  return true;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

bool PreferenceStore::GetBool(std::string_view key, bool d) const {
  const Value* v = Find(key);
  if (!v) return d;
  if (auto* b = std::get_if<bool>(v)) return *b;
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

void PreferenceStore::Put(std::string_view key, Value value) {
  if (upsert_) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, bool>) {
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
    if (sqlite3_step(upsert_) != SQLITE_DONE)
      log::Error(log::Cat("preferences: cannot save '", key, "': ", sqlite3_errmsg(db_)));
    sqlite3_reset(upsert_);
  }
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void PreferenceStore::SetBool(std::string_view key, bool value) {
  Put(key, value);
}
void PreferenceStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (remove_) {
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE)
      log::Error(log::Cat("preferences: cannot delete '", key, "': ", sqlite3_errmsg(db_)));
    sqlite3_reset(remove_);
  }
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() {
  if (db_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    log::Error(std::string("preferences: cannot delete all: ") + sqlite3_errmsg(db_));
  values_.clear();
}

}  // namespace engine
