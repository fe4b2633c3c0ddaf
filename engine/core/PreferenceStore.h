#pragma once
// The device's key-value preferences: bool, int, float and text values by key.
//
// Reads come from memory. A write is committed to SQLite before the call returns true, so a
// killed process keeps every completed write and no half-written one; a write that cannot be
// committed (the file locked by another program past the bounded wait, a damaged page, a full
// disk) returns false, is logged, and leaves the value as it was, in memory as on disk.
//
// A file that is damaged at opening (not a database, malformed, another schema) is moved
// aside under a dated name and the store starts empty; a file that is only locked is left
// alone and the opening fails.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
 public:
  // How long a write or the opening waits for a lock another program holds.
  static constexpr int kLockWaitMs = 2000;

  // Opens (or creates) the store file; null with error set when it cannot be opened.
  static std::unique_ptr<PreferenceStore> Open(const std::string& file,
                                               std::string* error = nullptr,
                                               int lockWaitMs = kLockWaitMs);
  static std::unique_ptr<PreferenceStore> OpenInMemory();
  ~PreferenceStore();

  bool HasKey(std::string_view key) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // True once the change is durable; false (logged, nothing changed) when it could not be saved.
  bool SetBool(std::string_view key, bool value);
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Writes are durable when made; kept for callers that save explicitly.
  void Save() {}
  size_t size() const { return values_.size(); }

  // Where the damaged file found at opening was moved; empty when there was none.
  const std::string& movedAside() const { return movedAside_; }

 private:
  using Value = std::variant<bool, int, float, std::string>;
  enum class Opened { Ok, Damaged, Failed };
  PreferenceStore() = default;
  Opened Init(const std::string& file, int lockWaitMs, std::string& why);
  void Close();
  bool Put(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::string movedAside_;
};

}  // namespace engine
