#include "engine/platform/SignIn.h"

#include <gtest/gtest.h>

#include "engine/core/PreferenceStore.h"
#include "engine/platform/ServerAuthCode.h"

namespace engine {
namespace {

constexpr const char* kKey = "sign-in-test-key-0123456789";
constexpr int64_t kNow = 1'800'000'000;

SignIn& MakeSignIn(World& world) {
  auto& s = world.Service<SignIn>();
  s.SetKey(kKey);
  s.SetFailing(false);
  s.SetClock([] { return kNow; });
  return s;
}

TEST(SignInTest, AnswersOnALaterFrameAndKeepsThePlayerIdAcrossRuns) {
  std::string firstId;
  auto prefs = PreferenceStore::OpenInMemory();
  PreferenceStore* kept = prefs.get();
  {
    World world;
    world.SetPrefs(std::move(prefs));
    SignIn& s = MakeSignIn(world);
    EXPECT_EQ(s.ServerAuthCode(), "");
    std::vector<bool> answers;
    s.Authenticate([&](bool ok) { answers.push_back(ok); });
    s.Authenticate([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(s.activated());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(s.playerId(), "");
    world.Step(1.f / 60);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    firstId = s.playerId();
    EXPECT_TRUE(ServerAuthCode::IsValidPlayerId(firstId));
    EXPECT_EQ(kept->GetString(SignIn::kPlayerIdKey), firstId);
    prefs = nullptr;
  }
  // A second process with the same store gets the same player.
  World world;
  auto store = PreferenceStore::OpenInMemory();
  store->SetString(SignIn::kPlayerIdKey, firstId);
  world.SetPrefs(std::move(store));
  SignIn& s = MakeSignIn(world);
  s.Authenticate(nullptr);
  world.Step(1.f / 60);
  EXPECT_EQ(s.playerId(), firstId);
}

TEST(SignInTest, EveryCodeIsFreshAndNamesThePlayer) {
  World world;
  SignIn& s = MakeSignIn(world);
  s.Authenticate(nullptr);
  world.Step(1.f / 60);
  std::string a = s.ServerAuthCode(), b = s.ServerAuthCode();
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  auto check = ServerAuthCode::Verify(kKey, a, kNow);
  ASSERT_EQ(check.status, ServerAuthCodeStatus::Valid);
  EXPECT_EQ(check.claims.playerId, s.playerId());
  EXPECT_NE(check.claims.nonce, ServerAuthCode::Verify(kKey, b, kNow).claims.nonce);
  // Without a usable key there is no code rather than an unsigned one.
  s.SetKey("short");
  EXPECT_EQ(s.ServerAuthCode(), "");
}

TEST(SignInTest, SetToFailAnswersFailureWithNoIdentity) {
  World world;
  SignIn& s = MakeSignIn(world);
  s.SetFailing(true);
  int failures = 0;
  s.Authenticate([&](bool ok) { failures += ok ? 0 : 1; });
  world.Step(1.f / 60);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(s.authenticated());
  EXPECT_EQ(s.playerId(), "");
  EXPECT_EQ(s.ServerAuthCode(), "");
}

TEST(SignInTest, AnUnusableSavedIdIsReplaced) {
  World world;
  world.prefs().SetString(SignIn::kPlayerIdKey, "bad id; drop");
  SignIn& s = MakeSignIn(world);
  s.Authenticate(nullptr);
  world.Step(1.f / 60);
  EXPECT_TRUE(ServerAuthCode::IsValidPlayerId(s.playerId()));
  EXPECT_EQ(world.prefs().GetString(SignIn::kPlayerIdKey), s.playerId());
}

}  // namespace
}  // namespace engine
