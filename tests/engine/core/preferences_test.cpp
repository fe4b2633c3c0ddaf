#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/DataFolderLock.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Preferences : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("prefs-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string File(const char* name) const { return (dir_ / name).string(); }

  // The files in the folder whose names start with prefix.
  std::vector<fs::path> Files(const std::string& prefix) const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
  }

  fs::path dir_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The file's own verdict on itself, read without the store.
std::string IntegrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    verdict = "cannot check";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return verdict;
}

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

}  // namespace

TEST_F(Preferences, ValuesDefaultsAndDeletes) {
  auto file = File("basic.sqlite3");
  {
    auto p = PreferenceStore::Open(file);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetInt("missing", 7), 7);
    EXPECT_EQ(p->GetString("missing", "def"), "def");
    EXPECT_TRUE(p->SetInt("coins", 120));
    EXPECT_TRUE(p->SetFloat("buttonAlpha", 0.7f));
    EXPECT_TRUE(p->SetBool("isMuteSound", true));
    EXPECT_TRUE(p->SetString("userName", "Zé"));
    p->SetString("gone", "x");
    EXPECT_TRUE(p->DeleteKey("gone"));
    EXPECT_FALSE(p->HasKey("gone"));
    EXPECT_EQ(p->GetFloat("coins", -1), -1);  // a value of another kind reads as the default
  }
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  auto p = PreferenceStore::Open(file);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetInt("coins"), 120);
  EXPECT_FLOAT_EQ(p->GetFloat("buttonAlpha"), 0.7f);
  EXPECT_TRUE(p->GetBool("isMuteSound"));
  EXPECT_EQ(p->GetString("userName"), "Zé");
  EXPECT_FALSE(p->HasKey("gone"));
  EXPECT_TRUE(p->DeleteAll());
  EXPECT_EQ(p->size(), 0u);
  EXPECT_FALSE(PreferenceStore::Open(file)->HasKey("coins"));
}

TEST_F(Preferences, AWriteThatCannotBeSavedFailsInBoundedTimeAndChangesNothing) {
  auto file = File("locked.sqlite3");
  auto p = PreferenceStore::Open(file, nullptr, 100);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->SetString("signInPlayerId", "first"));

  // Another program (a second client, a backup tool) holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  Exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('probe', 1, 1);");
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(p->SetString("signInPlayerId", "second"));
  EXPECT_FALSE(p->SetInt("coins", 5));
  EXPECT_FALSE(p->DeleteKey("signInPlayerId"));
  EXPECT_FALSE(p->DeleteAll());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // Nothing that was not saved is read back, now or after a restart.
  EXPECT_EQ(p->GetString("signInPlayerId"), "first");
  EXPECT_FALSE(p->HasKey("coins"));
  EXPECT_EQ(PreferenceStore::Open(file)->GetString("signInPlayerId"), "first");

  Exec(other, "ROLLBACK;");
  EXPECT_TRUE(p->SetInt("coins", 5));
  sqlite3_close(other);
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("coins"), 5);
}

TEST_F(Preferences, ALockedFileIsLeftAloneAndTheOpeningFails) {
  auto file = File("held.sqlite3");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  Exec(other,
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
       "INSERT INTO prefs VALUES('coins', 1, 9); BEGIN EXCLUSIVE;");
  std::string error;
  EXPECT_FALSE(PreferenceStore::Open(file, &error, 100));
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  EXPECT_TRUE(Files("held.sqlite3.damaged").empty());
  Exec(other, "COMMIT;");
  sqlite3_close(other);
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("coins"), 9);
}

// A damaged file goes aside whole under a dated name, and the fresh store starts from every
// row still readable in it: the account and the wallet survive wherever their rows are whole,
// a replaced value comes back as last written, and nothing unreadable comes back as garbage.
TEST_F(Preferences, ADamagedFileIsMovedAsideAndWhatIsReadableOfItIsKept) {
  // A real store of several pages, to damage in place; the account is written first.
  const std::map<std::string, std::string> account = {{"signInDeviceSecret", "c2VjcmV0LW9mLWthZWw"},
                                                      {"signInPlayerId", "player-4411"}};
  auto good = File("good.sqlite3");
  std::map<std::string, std::string> written;
  {
    auto p = PreferenceStore::Open(good);
    for (auto& [key, value] : account) p->SetString(key, value);
    p->SetInt("moneyYellow", 100);
    p->SetInt("moneyYellow", 250);
    p->SetBool("isVip", true);
    p->SetFloat("musicVolume", 0.25f);
    for (int i = 0; i < 200; ++i) {
      written["key" + std::to_string(i)] = std::string(300, char('a' + i % 26));
      p->SetString("key" + std::to_string(i), written["key" + std::to_string(i)]);
    }
    for (auto& [key, value] : account) written[key] = value;
  }
  const std::string real = ReadFile(good);
  ASSERT_GT(real.size(), 8u * 4096);
  std::string badPage = real;
  for (size_t i = 4096; i < 3 * 4096; ++i) badPage[i] = char(0xA5);
  std::string badLeaf = real;
  for (size_t i = 10 * 4096; i < 11 * 4096; ++i) badLeaf[i] = char(0x5A);
  std::string badHeader = real;
  badHeader.replace(0, 16, "SQLite format 4");  // one byte short: everything after moves
  std::string badMagic = real;
  badMagic.replace(0, 16, std::string("SQLite format 4\0", 16));

  auto schemaFile = File("schema.sqlite3");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(schemaFile.c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE prefs(name TEXT, setting BLOB); INSERT INTO prefs VALUES('a', 'b');");
    sqlite3_close(db);
  }
  const std::string otherSchema = ReadFile(schemaFile);

  // The wallet's last change still in the journal, as a killed writer leaves it.
  auto journaled = File("journaled.sqlite3");
  fs::copy_file(good, journaled);
  std::string journal, beforeJournal;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(journaled.c_str(), &db), SQLITE_OK);
    Exec(db,
         "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET value = 900 WHERE key = 'moneyYellow';");
    journal = ReadFile(journaled + "-wal");
    beforeJournal = ReadFile(journaled);
    sqlite3_close(db);
  }
  ASSERT_GT(journal.size(), 32u);
  for (size_t i = 10 * 4096; i < 11 * 4096; ++i) beforeJournal[i] = char(0x5A);

  // What must come back: nothing, every row, the account and wallet with some rows lost, or
  // only rows as they were written (maybe none).
  enum Kept { kNothing, kAll, kAccount, kNoGarbage };
  struct Case {
    const char* what;
    std::string bytes;
    Kept kept;
    std::string journal = {};
  } cases[] = {
      {"not a database", "coins=120\nuserName=Kael\n" + std::string(600, 'x'), kNothing},
      {"a broken header", badHeader, kNoGarbage},
      {"a wrong format name", badMagic, kAll},
      {"damaged pages of its index", badPage, kAll},
      {"a damaged page of rows", badLeaf, kAccount},
      {"cut short", real.substr(0, real.size() / 2), kAccount},
      {"a damaged page and a journal", beforeJournal, kAccount, journal},
      {"another schema", otherSchema, kNothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = File("damaged.sqlite3");
    for (auto& old : Files("damaged.sqlite3")) fs::remove(old);
    std::ofstream(file, std::ios::binary) << c.bytes;
    if (!c.journal.empty()) std::ofstream(file + "-wal", std::ios::binary) << c.journal;
    const int wallet = c.journal.empty() ? 250 : 900;

    std::vector<std::string> lines;
    int sink = log::AddSink([&](log::Level, std::string_view l) { lines.emplace_back(l); });
    std::string error;
    auto p = PreferenceStore::Open(file, &error);
    log::RemoveSink(sink);
    ASSERT_TRUE(p) << error;

    // Aside, whole, under the name the log gives: "damaged-YYYYMMDD-HHMMSS".
    auto aside = Files("damaged.sqlite3.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(p->movedAside(), aside[0].string());
    EXPECT_EQ(aside[0].filename().string().size(), std::string("damaged.sqlite3.damaged-").size() +
                                                       std::string("20250101-120000").size());
    if (c.journal.empty()) {
      EXPECT_TRUE(ReadFile(aside[0]) == c.bytes);
    }
    bool said = false;
    for (auto& l : lines) said = said || l.find(aside[0].string()) != std::string::npos;
    EXPECT_TRUE(said);

    // What was kept is what was written, and the account and wallet where they were whole.
    if (c.kept == kNothing) {
      EXPECT_EQ(p->size(), 0u);
    } else {
      size_t kept = 0;
      for (auto& [key, value] : written)
        if (p->HasKey(key)) {
          ++kept;
          EXPECT_EQ(p->GetString(key), value) << key;
        }
      if (p->HasKey("moneyYellow")) {
        EXPECT_EQ(p->GetInt("moneyYellow"), wallet);
      }
      if (p->HasKey("isVip")) {
        EXPECT_TRUE(p->GetBool("isVip"));
      }
      if (p->HasKey("musicVolume")) {
        EXPECT_EQ(p->GetFloat("musicVolume"), 0.25f);
      }
      EXPECT_EQ(p->size(),
                kept + p->HasKey("moneyYellow") + p->HasKey("isVip") + p->HasKey("musicVolume"));
      if (c.kept != kNoGarbage) {
        for (auto& [key, value] : account) EXPECT_TRUE(p->HasKey(key)) << key;
        EXPECT_EQ(p->size(), kept + 3);
        EXPECT_GT(kept, written.size() / 3);
      }
      if (c.kept == kAll) {
        EXPECT_EQ(kept, written.size());
      }
      if (c.kept == kAccount) {
        EXPECT_LT(kept, written.size());
      }
    }

    // The fresh store keeps what is written to it, and what it recovered, as its own.
    EXPECT_TRUE(p->SetString("signInPlayerId", "fresh"));
    p.reset();
    auto again = PreferenceStore::Open(file);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetString("signInPlayerId"), "fresh");
    if (c.kept == kAll || c.kept == kAccount) {
      EXPECT_EQ(again->GetInt("moneyYellow"), wallet);
    }
    EXPECT_TRUE(again->movedAside().empty());
  }
}

// A writer killed at random moments, from its first opening of a missing file to the middle
// of a stream of writes: after every kill the file passes SQLite's own integrity check and
// holds every write that was acknowledged, and the store never takes it for damaged.
TEST_F(Preferences, EveryCompletedWriteSurvivesKillsAtRandomMoments) {
  auto file = File("kill.sqlite3");
  std::mt19937 random(std::random_device{}());
  std::map<std::string, std::string> acknowledged;
  int duringOpening = 0;
  constexpr int kKills = 40;
  for (int round = 0; round < kKills; ++round) {
    if (round % 10 == 0) {  // now and then from no file at all
      for (auto& f : Files("kill.sqlite3")) fs::remove(f);
      acknowledged.clear();
    }
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipefd[0]);
      char c = 'o';  // opening
      if (write(pipefd[1], &c, 1) != 1) _exit(1);
      auto p = PreferenceStore::Open(file);
      if (!p) _exit(2);
      c = 'O';  // open
      if (write(pipefd[1], &c, 1) != 1) _exit(1);
      for (int i = 0;; ++i) {
        std::string key = std::to_string(round) + "." + std::to_string(i);
        if (!p->SetInt("n" + key, i) ||
            !p->SetString("t" + key, std::string(200 + i % 300, char('a' + i % 26))))
          _exit(3);
        c = 'w';
        if (write(pipefd[1], &c, 1) != 1) _exit(1);
      }
    }
    close(pipefd[1]);
    char c = 0;
    ASSERT_EQ(read(pipefd[0], &c, 1), 1);  // the child is about to open
    // Half the kills land within the first few milliseconds: in the opening or its recovery.
    int maxMicros = round % 2 ? 3000 : 30000;
    usleep(std::uniform_int_distribution<int>(0, maxMicros)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    bool opened = false;
    int writes = 0;
    while (read(pipefd[0], &c, 1) == 1) {
      if (c == 'O') opened = true;
      if (c == 'w') {
        std::string key = std::to_string(round) + "." + std::to_string(writes);
        acknowledged["n" + key] = std::to_string(writes);
        acknowledged["t" + key] = std::string(200 + writes % 300, char('a' + writes % 26));
        ++writes;
      }
    }
    close(pipefd[0]);
    if (!opened) ++duringOpening;

    if (fs::exists(file)) {
      ASSERT_EQ(IntegrityCheck(file), "ok") << "after kill " << round;
    }
    auto p = PreferenceStore::Open(file);
    ASSERT_TRUE(p) << "after kill " << round;
    ASSERT_TRUE(p->movedAside().empty()) << "after kill " << round;
    for (auto& [key, value] : acknowledged) {
      std::string read = key[0] == 'n' ? std::to_string(p->GetInt(key, -1)) : p->GetString(key);
      ASSERT_TRUE(read == value) << key << " after kill " << round;
    }
    // Whatever else made it is whole: a text is there only with its full value.
    for (int i = writes; p->HasKey("t" + std::to_string(round) + "." + std::to_string(i)); ++i)
      EXPECT_EQ(p->GetString("t" + std::to_string(round) + "." + std::to_string(i)).size(),
                size_t(200 + i % 300));
  }
  RecordProperty("killsDuringOpening", duringOpening);
}

// A group lands whole: its reads see its writes, the file sees nothing of it until the commit,
// the landed hooks run only then, and a group begun inside it is part of it.
TEST_F(Preferences, AGroupOfWritesLandsTogether) {
  auto file = File("group.sqlite3");
  auto p = PreferenceStore::Open(file);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->SetInt("coins", 10));
  std::vector<std::string> hooks;
  {
    auto group = p->Begin();
    group.OnLanded([&] { hooks.push_back("landed"); });
    group.OnFailed([&] { hooks.push_back("failed"); });
    EXPECT_TRUE(p->SetInt("coins", 4));
    EXPECT_TRUE(p->SetBool("paid", true));
    EXPECT_TRUE(p->DeleteKey("coins.old"));
    {
      auto part = p->Begin();  // joins the open group
      EXPECT_TRUE(p->SetString("owned", "Kael"));
      EXPECT_EQ(p->GetInt("coins"), 4);
      EXPECT_TRUE(part.Commit());
    }
    EXPECT_EQ(p->GetString("owned"), "Kael");
    EXPECT_TRUE(p->InTransaction());
    // Another reader of the file sees the state before the group.
    auto other = PreferenceStore::Open(file, nullptr, 100);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetInt("coins"), 10);
    EXPECT_FALSE(other->HasKey("paid"));
    other.reset();
    EXPECT_TRUE(hooks.empty());
    EXPECT_TRUE(group.Commit());
  }
  EXPECT_EQ(hooks, std::vector<std::string>{"landed"});
  EXPECT_FALSE(p->InTransaction());
  p.reset();
  p = PreferenceStore::Open(file);
  EXPECT_EQ(p->GetInt("coins"), 4);
  EXPECT_TRUE(p->GetBool("paid"));
  EXPECT_EQ(p->GetString("owned"), "Kael");
}

// Whatever write of a group fails (a fault, or a part left unfinished), and whether the
// process goes on or dies there, the group leaves the state before it, in memory and on disk;
// a fault past the group's last write leaves the state after it.
TEST_F(Preferences, AGroupThatFailsAnywhereLeavesTheStateBefore) {
  auto file = File("faults.sqlite3");
  // The group's writes, in order; its commit is the fourth write.
  auto run = [](PreferenceStore& p, std::vector<std::string>& hooks) {
    auto group = p.Begin();
    group.OnLanded([&] { hooks.push_back("landed"); });
    group.OnFailed([&] { hooks.push_back("failed"); });
    p.SetInt("coins", 4);
    p.SetBool("paid", true);
    p.DeleteKey("offer");
    return group.Commit();
  };
  for (auto fault : {PreferenceStore::Fault::Fail, PreferenceStore::Fault::Abort}) {
    for (int at = 1; at <= 5; ++at) {
      SCOPED_TRACE(testing::Message() << (fault == PreferenceStore::Fault::Fail ? "fail" : "abort")
                                      << " at write " << at);
      for (auto& old : Files("faults.sqlite3")) fs::remove(old);
      auto p = PreferenceStore::Open(file);
      ASSERT_TRUE(p->SetInt("coins", 10) && p->SetString("offer", "x"));
      p->InjectFault(fault, at);
      std::vector<std::string> hooks;
      bool landed = run(*p, hooks);
      bool after = at > 4;
      EXPECT_EQ(landed, after);
      EXPECT_EQ(p->faultMet(), !after);
      EXPECT_EQ(hooks, std::vector<std::string>{after ? "landed" : "failed"});
      if (fault == PreferenceStore::Fault::Fail) {  // the process goes on: memory as the file
        EXPECT_EQ(p->GetInt("coins"), after ? 4 : 10);
        EXPECT_EQ(p->HasKey("offer"), !after);
        if (!after) {
          EXPECT_TRUE(p->SetInt("later", 1));  // a later write is not refused
        }
      }
      p.reset();
      p = PreferenceStore::Open(file);
      EXPECT_EQ(p->GetInt("coins"), after ? 4 : 10);
      EXPECT_EQ(p->GetBool("paid"), after);
      EXPECT_EQ(p->HasKey("offer"), !after);
    }
  }

  // A part that ends without its commit fails the group it joined.
  auto p = PreferenceStore::Open(file);
  {
    auto group = p->Begin();
    p->SetInt("coins", 1);
    { auto part = p->Begin(); }
    EXPECT_FALSE(group.ok());
    EXPECT_FALSE(p->SetInt("coins", 2));  // refused: its group has failed
    EXPECT_FALSE(group.Commit());
  }
  EXPECT_NE(p->GetInt("coins"), 1);
}

// Another program holding the file's write lock fails a group in bounded time, whole.
TEST_F(Preferences, AGroupThatCannotBeginFailsInBoundedTime) {
  auto file = File("busy.sqlite3");
  auto p = PreferenceStore::Open(file, nullptr, 100);
  ASSERT_TRUE(p->SetInt("coins", 10));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  Exec(other, "BEGIN IMMEDIATE;");
  auto start = std::chrono::steady_clock::now();
  {
    auto group = p->Begin();
    EXPECT_FALSE(group.ok());
    EXPECT_FALSE(p->SetInt("coins", 4));
    EXPECT_FALSE(group.Commit());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(p->GetInt("coins"), 10);
  Exec(other, "ROLLBACK;");
  sqlite3_close(other);
}

// Groups written by a process killed at random moments: each is in the file whole or not at
// all.
TEST_F(Preferences, AGroupSurvivesKillsWholeOrNotAtAll) {
  auto file = File("groups.sqlite3");
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto p = PreferenceStore::Open(file);
      if (!p) _exit(2);
      for (int n = p->GetInt("n0") + 1;; ++n) {
        auto group = p->Begin();
        for (int k = 0; k < 5; ++k) p->SetInt("n" + std::to_string(k), n);
        if (!group.Commit()) _exit(3);
      }
    }
    usleep(std::uniform_int_distribution<int>(2000, 30000)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    auto p = PreferenceStore::Open(file);
    ASSERT_TRUE(p);
    for (int k = 1; k < 5; ++k)
      ASSERT_EQ(p->GetInt("n" + std::to_string(k)), p->GetInt("n0")) << "after kill " << round;
  }
  EXPECT_GT(PreferenceStore::Open(file)->GetInt("n0"), 0);  // groups landed between the kills
}

TEST_F(Preferences, AnUnopenableFileIsAnErrorNotACrash) {
  std::string err;
  EXPECT_EQ(PreferenceStore::Open("/proc/definitely/not/here.sqlite3", &err), nullptr);
  EXPECT_FALSE(err.empty());
}

TEST_F(Preferences, OneHolderOfADataFolderAtATime) {
  bool held = true;
  std::string error;
  auto first = DataFolderLock::Take(dir_.string(), &held, &error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(held);
  EXPECT_FALSE(DataFolderLock::Take(dir_.string(), &held, &error));
  EXPECT_TRUE(held);
  first.reset();
  EXPECT_TRUE(DataFolderLock::Take(dir_.string(), &held));
  EXPECT_FALSE(DataFolderLock::Take((dir_ / "missing").string(), &held, &error));
  EXPECT_FALSE(held);
  EXPECT_FALSE(error.empty());
}
