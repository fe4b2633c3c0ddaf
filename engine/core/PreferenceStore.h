#pragma once
// The device's key-value preferences: bool, int, float and text values by key.
// Reads come from memory; every write is committed to SQLite before the call returns, so a
// killed process keeps every completed write and no half-written one.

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
  // Opens (or creates) the store file; null with error set when it cannot be opened.
  static std::unique_ptr<PreferenceStore> Open(const std::string& file,
                                               std::string* error = nullptr);
  static std::unique_ptr<PreferenceStore> OpenInMemory();
  ~PreferenceStore();

  bool HasKey(std::string_view key) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetBool(std::string_view key, bool value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes are durable when made; kept for callers that save explicitly.
  void Save() {}
  size_t size() const { return values_.size(); }

 private:
  using Value = std::variant<bool, int, float, std::string>;
  PreferenceStore() = default;
  bool Init(const std::string& file, std::string* error);
  void Put(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

}  // namespace engine
