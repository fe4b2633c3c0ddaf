#pragma once
// The device's key-value preferences: bool, int, float and text values by key.
//
// Reads come from memory. A write outside a group is committed to SQLite before the call
// returns true, so a killed process keeps every completed write and no half-written one; a
// write that cannot be committed (the file locked by another program past the bounded wait, a
// damaged page, a full disk) returns false, is logged, and leaves the value as it was, in
// memory as on disk.
//
// A group of writes lands together: Begin() opens a transaction, every write until its
// Commit() is part of it, reads see the group's own writes, and Commit() makes them durable at
// once or not at all. A write that fails fails the whole group: the later writes of the group
// are refused, Commit() returns false and nothing of it is kept, in memory as on disk. A group
// begun while another is open joins it; only the outermost Commit() lands, so code that may run
// inside another's group changes what it holds in memory in OnLanded, never after its own
// Commit().
//
// A file that is damaged at opening (not a database, malformed, cut short) is moved aside
// under a dated name, whole, and the store starts from every row still readable in it (see
// PreferenceRecovery.h), written to the fresh file in one group and logged; a file of another
// schema is moved aside and the store starts empty. A file that is only locked is left alone
// and the opening fails.
//
// For tests, InjectFault makes the Nth write from then on fail (Fail) or stops the store as a
// killed process stops (Abort: that write and every later one never reach the file, and an
// open group is lost). Every Set, Delete and outermost Commit counts as one write.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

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
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // One group of writes; rolled back when it ends without Commit(). A part of a joined group
  // that ends without Commit() fails the whole group.
  class Transaction {
   public:
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction();
    // True once the group is durable (for a joined part: the group has not failed so far).
    bool Commit();
    // False once a write of the group has failed.
    bool ok() const;
    // Runs once the outermost group has landed; dropped when it fails.
    void OnLanded(std::function<void()> run);
    // Runs when the group fails or is rolled back.
    void OnFailed(std::function<void()> run);

   private:
    friend class PreferenceStore;
    explicit Transaction(PreferenceStore* store) : store_(store) {}
    PreferenceStore* store_;
  };
  Transaction Begin();
  bool InTransaction() const { return depth_ > 0; }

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

  enum class Fault { None, Fail, Abort };
  // Arms the test switch: the atWrite-th write from now (1 for the next one) meets the fault.
  void InjectFault(Fault fault, int atWrite);
  // Whether the armed fault has been met.
  bool faultMet() const { return faultMet_; }

 private:
  using Value = std::variant<bool, int, float, std::string>;
  enum class Opened { Ok, Damaged, Foreign, Failed };
  PreferenceStore() = default;
  Opened Init(const std::string& file, int lockWaitMs, std::string& why);
  void Close();
  // Writes the rows readable in the damaged file aside into this fresh store.
  void Recover(const std::string& aside);
  bool Put(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;
  // False when the test switch stops this write; counts it.
  bool PassFault(std::string_view what);
  bool Exec(const char* sql);
  void EndGroup(bool landed);
  void FailGroup() { groupOk_ = false; }

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::string movedAside_;

  // The open group: its depth, its state, its writes (empty for a deleted key) and its hooks.
  int depth_ = 0;
  bool groupOk_ = true;
  bool groupCleared_ = false;
  std::unordered_map<std::string, std::optional<Value>, Hash, std::equal_to<>> pending_;
  std::vector<std::function<void()>> onLanded_, onFailed_;

  Fault fault_ = Fault::None;
  int faultCountdown_ = 0;
  bool faultMet_ = false;
  bool aborted_ = false;
};

}  // namespace engine
