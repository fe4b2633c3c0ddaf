/*
 * Tests the REST client with no network. The fixture gives the client a transport that stores each
 * request beside its completion callback, so a test can look at what would have gone out and then
 * answer by index, in whatever order it wants to try. Reply classification and URL joining are
 * static functions and are tested without the fixture. The login tests depend on answers arriving
 * out of order: a reply counts only if no newer login has been started since.
 */
#include "core/backend/DBConx.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/backend/AuthController.h"
#include "core/backend/DBControllers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/http/HttpRequest.h"

namespace {

using engine::HttpOutcome;
using engine::HttpResult;

HttpResult Reply(long status, std::string body) {
  HttpResult r;
  r.outcome = HttpOutcome::Replied;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// A REST client on a scene object whose requests are kept, not sent.
class DBConxTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so sent_ and pending_ start empty and request
  // indices count from 0.
  void SetUp() override {
    auto* o = world_.CreateObject("backend");
    conx_ = o->AddComponent<DBConx>();
    conx_->baseURL = "http://127.0.0.1:1/";
    // Both vectors grow together, so sent_[i] and pending_[i] belong to the same request. Nothing
    // is answered inside the send; a request stays open until Answer is called for it.
    conx_->SetTransport([this](engine::HttpRequest r, std::function<void(const HttpResult&)> cb) {
      sent_.push_back(std::move(r));
      pending_.push_back(std::move(cb));
    });
    auth_ = o->AddComponent<DBAuthController>();
    generics_ = o->AddComponent<DBGenericsController>();
    // The pointer is static and outlives a fixture, so it is set again for each test to the client
    // of that test's world.
    DBConx::instance = conx_;
  }
  // at() throws when no such request was sent, which fails the test. The callback stays in the
  // vector after the call, so the indices of other requests do not shift.
  void Answer(size_t i, const HttpResult& r) { pending_.at(i)(r); }

  // Declared first and so destroyed last, after the stored callbacks. The three pointers below
  // refer to components of this world and own nothing.
  engine::World world_;
  DBConx* conx_ = nullptr;
  DBAuthController* auth_ = nullptr;
  DBGenericsController* generics_ = nullptr;
  std::vector<engine::HttpRequest> sent_;
  std::vector<std::function<void(const HttpResult&)>> pending_;
};

// A readable refusal keeps its HTTP status in networkStatus; no reply, 404 and 500 give -1 there.
// 405 depends on the kind: a form gets -1, while query and raw requests go on to read the record.
TEST(DBConxClassify, RepliesBecomeSuccessOrTheRightFailureRecordPerKind) {
  using K = DBRequestKind;
  const std::string record =
      R"({"code":422,"message":"bad","errors":[{"field":"nickname","code":3}]})";
  // Form requests read the failure record from the whole body, query and raw requests from its
  // data member. The 405 rows show where each number comes from: networkStatus 405 is the HTTP
  // status, code 422 is from the record.
  const std::string wrapped = R"({"data":)" + record + "}";
  struct Case {
    const char* what;
    K kind;
    HttpResult result;
    bool success;
    int networkStatus, code;
    size_t errors;
  } cases[] = {
      {"no reply", K::PostForm, HttpResult{}, false, -1, 0, 0},
      {"200", K::GetQuery, Reply(200, "{}"), true, 0, 0, 0},
      {"204", K::PostRaw, Reply(204, ""), true, 0, 0, 0},
      {"304", K::GetSuffix, Reply(304, "{}"), true, 0, 0, 0},
      {"404 form", K::PostForm, Reply(404, record), false, -1, 404, 0},
      {"404 raw", K::PostRaw, Reply(404, wrapped), false, -1, 404, 0},
      {"405 form", K::PostForm, Reply(405, record), false, -1, 405, 0},
      {"405 query reads data", K::GetQuery, Reply(405, wrapped), false, 405, 422, 1},
      {"405 raw reads data", K::PostRaw, Reply(405, wrapped), false, 405, 422, 1},
      {"500 suffix", K::PostSuffix, Reply(500, ""), false, -1, 500, 0},
      {"422 form: whole body", K::PostForm, Reply(422, record), false, 422, 422, 1},
      {"422 query: data", K::GetQuery, Reply(422, wrapped), false, 422, 422, 1},
      {"422 query without data", K::GetQuery, Reply(422, record), false, 422, 422, 0},
      {"401 not json", K::PostForm, Reply(401, "<html>"), false, 401, 401, 0},
      {"422 list body", K::PostForm, Reply(422, "[1]"), false, 422, 422, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DBReply r = DBConx::Classify(c.kind, c.result);
    EXPECT_EQ(r.success, c.success);
    if (c.success) {
      // A success hands the body on unchanged. Its error fields are not checked, so the zeros in
      // those rows are fillers.
      EXPECT_EQ(r.body, c.result.body);
      continue;
    }
    EXPECT_EQ(r.error.networkStatus, c.networkStatus);
    EXPECT_EQ(r.error.code, c.code);
    EXPECT_EQ(r.error.errors.size(), c.errors);
  }
  // With an HTTP status but no body the message is the status as text, "404"; with no reply at all
  // it stays empty.
  DBReply plain = DBConx::Classify(K::PostForm, Reply(404, ""));
  EXPECT_EQ(plain.error.message, "404");
  DBReply none = DBConx::Classify(K::GetQuery, HttpResult{});
  EXPECT_EQ(none.error.message, "");
  // The lookup goes by field name and yields the field's own code, 3, not the record's 422.
  auto taken = DBConx::Classify(K::PostForm, Reply(422, record)).error.GetErrorParam("nickname");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->code, 3);
}

// The flag leaves out the question mark, so "u" and "a=1" join as "ua=1". Without it the mark is
// written even for an empty list, giving "u?".
TEST(DBConxClassify, GenerateURLJoinsParameters) {
  EXPECT_EQ(DBConx::GenerateURL("u", {"a=1", "b=2"}, false), "u?a=1&b=2");
  EXPECT_EQ(DBConx::GenerateURL("u", {"a=1", "b=2"}, true), "ua=1&b=2");
  EXPECT_EQ(DBConx::GenerateURL("u", {}, false), "u?");
}

TEST_F(DBConxTest, HeadersBodyAndQueryGoOutAsTheRequestKindSays) {
  conx_->PostRequest("auth/x", std::vector<DBForm>{{"b", "1 2"}, {"a", ""}}, nullptr, nullptr);
  conx_->GetRequest("patcher", std::vector<DBForm>{{"language", "28"}, {"q", "a b&c=d"}}, nullptr,
                    nullptr);
  conx_->GetRequest("news", std::vector<DBForm>{}, nullptr, nullptr);
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_EQ(sent_[0].url, "http://127.0.0.1:1/auth/x");
  EXPECT_EQ(sent_[0].method, engine::HttpMethod::Post);
  ASSERT_TRUE(sent_[0].form);
  // Fields go out in the order given, b before a, and an empty value still sends its name as "a=".
  EXPECT_EQ(engine::EncodeForm(*sent_[0].form), "b=1%202&a=");
  ASSERT_EQ(sent_[0].headers.size(), 2u);
  EXPECT_EQ(sent_[0].headers[0].name, "Content-Type");
  EXPECT_EQ(sent_[0].headers[1].name, "Accept");
  // Query values are escaped, so the & and = inside "a b&c=d" cannot split it into further
  // parameters.
  EXPECT_EQ(sent_[1].url, "http://127.0.0.1:1/patcher?language=28&q=a%20b%26c%3Dd");
  EXPECT_EQ(sent_[2].url, "http://127.0.0.1:1/news?");
}

// Three logins are open at once as requests 0, 1 and 2, and only request 2 may set the key.
// Request 1 is answered first with a good reply, to show that a 200 alone is not enough.
TEST_F(DBConxTest, LoginSetsTheKeyOnlyFromAGoodReplyOfTheLatestLogin) {
  std::vector<std::string> users;
  std::vector<int> failures;
  auto ok = [&](const DBUser& u) { users.push_back(u.nickname); };
  auto bad = [&](const DBRequestError& e) { failures.push_back(e.networkStatus); };

  auth_->Login("code1", ok, bad);
  EXPECT_EQ(sent_[0].headers.size(), 2u);  // no Authorization before a login
  auth_->Login("code2", ok, bad);
  auth_->Login("code3", ok, bad);
  ASSERT_EQ(engine::EncodeForm(*sent_[0].form), "token_google=code1");
  // Superseded logins answer late, one well and one badly: neither takes the key nor runs a
  // callback.
  Answer(1, Reply(200, R"({"userData":{"nickname":"Kael","tag":"BR"},"token":"t2"})"));
  Answer(0, Reply(500, "{}"));
  EXPECT_EQ(conx_->authorizationKey, "");
  EXPECT_TRUE(users.empty());
  EXPECT_TRUE(failures.empty());
  Answer(2, Reply(200, R"({"userData":{"nickname":"Mira"},"token":"t3"})"));
  EXPECT_EQ(conx_->authorizationKey, "Bearer t3");
  EXPECT_EQ(users, std::vector<std::string>{"Mira"});

  // Success bodies without the user or the token are failures, never silence.
  for (const char* body : {"", "{}", R"({"userData":{}})", R"({"token":"t"})",
                           R"({"userData":5,"token":"t"})", "not json"}) {
    SCOPED_TRACE(body);
    failures.clear();
    auth_->Login("code", ok, bad);
    Answer(pending_.size() - 1, Reply(200, body));
    // The failure carries the HTTP status even though that status was a good one: what failed was
    // reading the body.
    EXPECT_EQ(failures, std::vector<int>{200});
  }
  // The failed logins leave the earlier key in place, so the Register call below still sends it as
  // a third header.
  EXPECT_EQ(conx_->authorizationKey, "Bearer t3");

  auth_->Register("code", "Kael", nullptr, nullptr);
  ASSERT_EQ(sent_.back().headers.size(), 3u);
  EXPECT_EQ(sent_.back().headers[2].value, "Bearer t3");
  EXPECT_EQ(engine::EncodeForm(*sent_.back().form), "token_google=code&nickname=Kael");
}

// Three replies arrive in turn: a good one, one whose version has the wrong type, and an empty
// one. The last two count as failures and do not touch got, which still holds version 3 from the
// first.
TEST_F(DBConxTest, PatcherReplyIsReadWholeAndABadBodyFails) {
  std::optional<DBPatcher> got;
  int failures = 0;
  for (const char* body :
       {R"({"version":3,"news":[{"message":"m","created_at":"d"}]})", R"({"version":"x"})", ""}) {
    generics_->RequestPatcher(
        10, 8, [&](const DBPatcher& p) { got = p; }, [&](const DBRequestError&) { ++failures; });
    Answer(pending_.size() - 1, Reply(200, body));
  }
  EXPECT_EQ(sent_[0].url, "http://127.0.0.1:1/patcher?language=10&perPage=8");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->version, 3);
  ASSERT_EQ(got->news.size(), 1u);
  EXPECT_EQ(got->news[0].created_at, "d");
  EXPECT_EQ(failures, 2);
}

TEST_F(DBConxTest, NewsRepliesAreLoggedBySizeNotBody) {
  std::vector<std::string> lines;
  // The sink holds a reference to lines, so it must be removed before lines goes out of scope. The
  // text arrives as a view and is copied into a string to be kept.
  int sink =
      engine::log::AddSink([&](engine::log::Level, std::string_view l) { lines.emplace_back(l); });
  std::vector<DBNew> got;
  generics_->RequestNews(
      10, 8, [&](const std::vector<DBNew>& n) { got = n; }, nullptr);
  const std::string body = R"([{"message":"secret-looking news text","created_at":"d"}])";
  Answer(0, Reply(200, body));
  engine::log::RemoveSink(sink);
  ASSERT_EQ(got.size(), 1u);
  bool sized = false;
  for (const auto& l : lines) {
    EXPECT_EQ(l.find("secret-looking"), std::string::npos) << l;
    // One matching line is enough. The body here is 57 characters long, so some line must contain
    // "57 bytes".
    sized = sized || l.find(std::to_string(body.size()) + " bytes") != std::string::npos;
  }
  EXPECT_TRUE(sized);
}

}  // namespace

namespace {

// Here the newest login is answered first, so the old one fails after the key is already set. The
// failure must neither reach a callback nor clear "Bearer t2".
TEST_F(DBConxTest, TheRelayRunsOnlyTheLatestLoginsCallbacks) {
  auto* relay = auth_->gameObject()->AddComponent<AuthController>();
  std::vector<std::string> got;
  relay->Login(
      "old", [&](const DBUser* u) { got.push_back("old:" + u->nickname); },
      [&](const DBRequestError&) { got.push_back("old failed"); });
  relay->Login(
      "new", [&](const DBUser* u) { got.push_back("new:" + u->nickname); },
      [&](const DBRequestError&) { got.push_back("new failed"); });
  Answer(1, Reply(200, R"({"userData":{"nickname":"B"},"token":"t2"})"));
  Answer(0, Reply(422, R"({"code":422,"errors":[{"field":"nickname","code":1}]})"));
  EXPECT_EQ(got, (std::vector<std::string>{"new:B"}));  // the superseded failure stays silent
  EXPECT_EQ(conx_->authorizationKey, "Bearer t2");
}

}  // namespace
