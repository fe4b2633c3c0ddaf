/*
 * Drives the sign-in service against a web backend started on loopback, with each test stepping a
 * World by hand until a callback has delivered its answer. The fixture gives the backend a known
 * key, so a test can verify an issued code itself, and counts the backend's device rows to learn
 * how many devices it has recorded. A preference file carries a device's identity from one World
 * to the next, while a World without that file counts as another device. The service URL has to be
 * set before the first request, which Make does.
 */
#include "engine/platform/SignIn.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "engine/core/PreferenceStore.h"
#include "engine/http/HttpService.h"
#include "tests/tools/backend/LocalBackend.h"
#include "tools/signin/ServerAuthCode.h"

namespace engine {
namespace {

// The backend gets this as its authKey and the tests verify codes with it, so both sides must hold
// the same text.
constexpr const char* kKey = "sign-in-test-key-0123456789";

// The sign-in stand-in beside a web backend on a loopback port of its own.
class SignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(local_.Start([](backend::BackendSettings& s) { s.authKey = kKey; }));
  }
  // Each temporary database goes together with the -wal and -shm files SQLite may keep beside it;
  // removing one that was never made just fails, and the result is ignored.
  void TearDown() override {
    local_.Stop();
    for (const auto& f : files_)
      for (const char* suffix : {"", "-wal", "-shm"}) std::remove((f + suffix).c_str());
  }

  std::string Url() const { return local_.Url("signin/"); }
  SignIn& Make(World& world) {
    auto& s = world.Service<SignIn>();
    s.SetServiceUrl(Url());
    s.SetFailing(false);
    return s;
  }
  // Steps until the sign-in answered.
  static bool SignInNow(World& world, SignIn& s) {
    std::optional<bool> got;
    s.Authenticate([&](bool ok) { got = ok; });
    Until(world, [&] { return got.has_value(); });
    return got.value_or(false);
  }
  static std::string Code(World& world, SignIn& s) {
    std::optional<std::string> got;
    s.RequestServerAuthCode([&](const std::string& code) { got = code; });
    Until(world, [&] { return got.has_value(); });
    // A wait that runs out gives "?", which differs from the empty string of a refusal, so a test
    // expecting "" still fails when no answer comes.
    return got.value_or("?");
  }
  // Gives up after 5000 steps, which is at least five seconds of real time. The sleep leaves the
  // backend real time to reply, since the World's own clock moves 1/60 s a step however fast the
  // loop runs.
  static void Until(World& world, const std::function<bool()>& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      world.Step(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Reads the backend's database over a separate connection. The result stays -1 when the query
  // cannot be prepared or gives no row, so a missing table is not mistaken for a count of zero.
  int Devices() {
    int n = -1;
    sqlite3* db = nullptr;
    sqlite3_open(local_.dbPath().c_str(), &db);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM signin_devices", -1, &q, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW)
      n = sqlite3_column_int(q, 0);
    sqlite3_finalize(q);
    sqlite3_close(db);
    return n;
  }
  // mkstemp claims a unique name, then the empty file is removed so that the store opens a path
  // where nothing exists yet.
  std::string TempFile() {
    char name[] = "/tmp/sign-in-prefs-XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    std::remove(name);
    files_.push_back(name);
    return name;
  }

  LocalBackend local_;
  std::vector<std::string> files_;
};

TEST_F(SignInTest, AnswersOnALaterFrameAndKeepsTheDevicesPlayerAcrossRuns) {
  const std::string file = TempFile();
  std::string firstId;
  {
    World world;
    world.SetPrefs(PreferenceStore::Open(file));
    SignIn& s = Make(world);
    std::vector<bool> answers;
    s.Authenticate([&](bool ok) { answers.push_back(ok); });
    s.Authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(s.activated());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(s.playerId(), "");
    // The wait stops at the first answer, so the next comparison also requires both callbacks to
    // run within the same step.
    Until(world, [&] { return !answers.empty(); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    firstId = s.playerId();
    EXPECT_TRUE(signin::ServerAuthCode::IsValidId(firstId));
    EXPECT_EQ(world.prefs().GetString(SignIn::kPlayerIdKey), firstId);
    EXPECT_EQ(world.prefs().GetString(SignIn::kDeviceSecretKey).size(), 64u);
  }
  // The same device in a second run is the same player; another device is another.
  World again;
  again.SetPrefs(PreferenceStore::Open(file));
  SignIn& same = Make(again);
  ASSERT_TRUE(SignInNow(again, same));
  EXPECT_EQ(same.playerId(), firstId);
  World other;
  SignIn& elsewhere = Make(other);
  ASSERT_TRUE(SignInNow(other, elsewhere));
  EXPECT_NE(elsewhere.playerId(), firstId);
  // The first device signed in during both runs, yet it must hold one row: two devices, two rows.
  EXPECT_EQ(Devices(), 2);
}

TEST_F(SignInTest, EveryCodeIsFreshAndNamesThePlayerOfTheDevice) {
  World world;
  SignIn& s = Make(world);
  EXPECT_EQ(Code(world, s), "");  // not signed in: no code, on a later frame
  ASSERT_TRUE(SignInNow(world, s));
  std::string a = Code(world, s), b = Code(world, s);
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  auto now = std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  auto check = signin::ServerAuthCode::Verify(kKey, a, now);
  ASSERT_EQ(check.status, signin::ServerAuthCodeStatus::Valid);
  EXPECT_EQ(check.claims.playerId, s.playerId());
  EXPECT_NE(check.claims.nonce, signin::ServerAuthCode::Verify(kKey, b, now).claims.nonce);
}

TEST_F(SignInTest, FailuresAreAnsweredWithNoIdentity) {
  struct Case {
    const char* what;
    std::string url;
    bool failing;
  } cases[] = {
      {"set to fail", Url(), true},
      {"no service there", "http://127.0.0.1:1/signin/", false},
      {"a service that refuses", local_.Url("nosuch/"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    SignIn& s = world.Service<SignIn>();
    s.SetServiceUrl(c.url);
    s.SetFailing(c.failing);
    EXPECT_FALSE(SignInNow(world, s));
    EXPECT_FALSE(s.authenticated());
    EXPECT_EQ(s.playerId(), "");
    EXPECT_EQ(Code(world, s), "");
  }
  // An unusable saved secret is replaced: the device starts afresh.
  World world;
  // These 12 characters stand where a stored secret has 64.
  world.prefs().SetString(SignIn::kDeviceSecretKey, "not a secret");
  SignIn& s = Make(world);
  ASSERT_TRUE(SignInNow(world, s));
  EXPECT_EQ(world.prefs().GetString(SignIn::kDeviceSecretKey).size(), 64u);
}

// A secret that cannot be kept is never shown to the service: it would make a player that
// this device could never sign in as again.
TEST_F(SignInTest, ASecretThatCannotBeSavedIsNeverUsed) {
  std::string file = TempFile();
  World world;
  world.SetPrefs(PreferenceStore::Open(file, nullptr, 50));
  SignIn& s = Make(world);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock, so the store cannot save its secret while this
  // transaction is open.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM prefs;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_FALSE(SignInNow(world, s));
  EXPECT_EQ(Devices(), 0);
  // Rolling back frees the lock and undoes the DELETE, so the same service can succeed on its next
  // attempt.
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_TRUE(SignInNow(world, s));
  std::string secret = world.prefs().GetString(SignIn::kDeviceSecretKey);
  // Takes the store from the World first, so the secret compared below is the one read back
  // through a newly opened store.
  world.SetPrefs(nullptr);
  EXPECT_EQ(PreferenceStore::Open(file)->GetString(SignIn::kDeviceSecretKey), secret);
  EXPECT_EQ(Devices(), 1);
}

}  // namespace
}  // namespace engine
