/*
 * Runs sign-in, registration and login on the controllers themselves, without the patcher's
 * screens, against the fixture's backend. The sign-in comes first, because the later requests send
 * the code it provides. The Login and Register helpers step frames until a callback fires, so a
 * test reads as a plain sequence of calls. A successful login leaves a bearer key on the
 * connection, and the account requests after it depend on that key.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/backend/AuthController.h"
#include "engine/core/GameObject.h"
#include "tests/core/BackendFixture.h"

namespace {

class SignInFlowTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    PatcherGooglePlay::Status = GooglePlayLoginStatus::Waiting;
    // The components share one object, so destroying it takes the controller away together with
    // the others.
    auto* o = world_->CreateObject("Patcher");
    auth_ = o->AddComponent<AuthController>();
    generics_ = o->AddComponent<DBGenericsController>();
    google_ = o->AddComponent<PatcherGooglePlay>();
    account_ = o->AddComponent<DBAccountManager>();
  }

  // One request through the controller; the error when it failed.
  std::optional<DBRequestError> Login(std::optional<DBUser>& user) {
    std::optional<DBRequestError> failed;
    bool done = false;
    auth_->Login(
        Code(),
        [&](const DBUser* u) {
          // A success without a user leaves the caller's value as it was.
          if (u) user = *u;
          done = true;
        },
        [&](const DBRequestError& e) {
          failed = e;
          done = true;
        });
    StepUntil([&] { return done; });
    return failed;
  }
  std::optional<DBRequestError> Register(const std::string& nickname) {
    std::optional<DBRequestError> failed;
    bool done = false;
    // Registration succeeds with a null user. If an account came back, done would stay false and
    // the wait would not be met.
    auth_->Register(
        Code(), nickname, [&](const DBUser* u) { done = u == nullptr; },
        [&](const DBRequestError& e) {
          failed = e;
          done = true;
        });
    StepUntil([&] { return done; });
    return failed;
  }
  // Gives -1 for no error, 0 for an error that does not mention the field, and otherwise the
  // field's code, so an error on another field cannot pass for success.
  static int FieldCode(const std::optional<DBRequestError>& e, const char* field) {
    if (!e) return -1;
    auto p = e->GetErrorParam(field);
    return p ? p->code : 0;
  }

  AuthController* auth_ = nullptr;
  DBGenericsController* generics_ = nullptr;
  PatcherGooglePlay* google_ = nullptr;
  DBAccountManager* account_ = nullptr;
};

TEST_F(SignInFlowTest, VersionNewsSignInRegistrationAndLogin) {
  server_->WithStore([](backend::BackendStore& s) { s.AddNews(10, "Season one", "2026-12-01"); });
  std::optional<LoginStats> signedIn;
  google_->LogIn([&](LoginStats s) { signedIn = s; }, nullptr);
  std::optional<DBPatcher> patcher;
  generics_->RequestPatcher(
      10, 8, [&](const DBPatcher& p) { patcher = p; }, nullptr);
  // The two requests run side by side and may finish in either order.
  StepUntil([&] { return signedIn && patcher; });
  ASSERT_EQ(signedIn, LoginStats::Sucess);
  EXPECT_EQ(PatcherGooglePlay::Status, GooglePlayLoginStatus::LoginSucess);
  ASSERT_TRUE(patcher);
  EXPECT_EQ(patcher->version, 5);
  ASSERT_EQ(patcher->news.size(), 1u);
  EXPECT_EQ(patcher->news[0].message, "Season one");

  // A new player: no account, then a too-short, a taken and a good nickname.
  server_->WithStore([](backend::BackendStore& s) { s.CreateUser("someone", "Taken"); });
  std::optional<DBUser> user;
  // The refusals come on the nickname field: 1 when there is no account yet, 5 for a name that is
  // too short, 3 for one in use whatever its case.
  EXPECT_EQ(FieldCode(Login(user), "nickname"), 1);
  EXPECT_EQ(FieldCode(Register("ab"), "nickname"), 5);
  EXPECT_EQ(FieldCode(Register("taken"), "nickname"), 3);
  EXPECT_EQ(FieldCode(Register("Kaelthar"), "nickname"), -1);
  EXPECT_EQ(conx_->authorizationKey, "");  // registering does not authorize
  EXPECT_EQ(FieldCode(Login(user), "nickname"), -1);
  ASSERT_TRUE(user);
  EXPECT_EQ(user->nickname, "Kaelthar");
  EXPECT_EQ(conx_->authorizationKey.rfind("Bearer ", 0), 0u);

  // The key carries the account requests that follow.
  std::optional<std::string> tag;
  account_->ChangeTag(
      "BR", [&](const std::string& t) { tag = t; }, nullptr);
  StepUntil([&] { return tag.has_value(); });
  EXPECT_EQ(tag, "BR");
}

TEST_F(SignInFlowTest, AFailingSignInGivesNoCodeAndTheLoginIsRefused) {
  signIn_->SetFailing(true);
  int failures = 0;
  google_->LogIn(nullptr, [&] { ++failures; });
  StepUntil([&] { return failures > 0; });
  EXPECT_EQ(PatcherGooglePlay::Status, GooglePlayLoginStatus::LoginFail);
  std::optional<DBUser> user;
  // Without a code the refusal falls on the token and not on the nickname, so it cannot be
  // mistaken for a missing account.
  EXPECT_EQ(FieldCode(Login(user), "token_google"), 2);
  EXPECT_FALSE(user);
}

TEST_F(SignInFlowTest, RepliesAfterTheControllerIsGoneCallNothing) {
  google_->LogIn(nullptr, nullptr);
  // The sign-in has to succeed first, so that the login below is a real request with a reply to
  // come.
  StepUntil([&] { return PatcherGooglePlay::Status == GooglePlayLoginStatus::LoginSucess; });
  int calls = 0;
  auth_->Login(
      Code(), [&](const DBUser*) { ++calls; }, [&](const DBRequestError&) { ++calls; });
  // Destroyed before any frame is stepped, while the request is still open. The steps that follow
  // let the reply arrive; without them the count would be zero for no reason.
  world_->DestroyImmediate(auth_->gameObject());
  StepWhileBusy();
  EXPECT_EQ(calls, 0);
}

}  // namespace
