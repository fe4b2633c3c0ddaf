/*
 * Checks the web backend from outside, through the replies to its HTTP routes, and reads or seeds
 * its store directly where a reply can't show enough. Most tests sign players up, keep their
 * bearer tokens and then try the accepted request beside its refused variants. Three styles of
 * refusal recur: a 422 with a field error, a 401 without a live token, and an empty body from the
 * form routes. Order matters within a test, since codes are spent, sessions replaced and scores
 * added up as it runs. One test runs the executable instead of the in-process server.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/http/HttpService.h"
#include "tests/tools/backend/BackendTest.h"

namespace backend {
namespace {

using engine::FormField;
using engine::HttpRequest;
using engine::HttpResult;
using signin::ServerAuthCode;

TEST_F(BackendTest, GoodCodeRegistersThenLogsInWithABearerToken) {
  // Registration and login share one route, and the fields decide which it is. A good code for an
  // unknown player lacks just the nickname, so the error names that field and not the code.
  ExpectFieldError(Post("auth/loginWithGoogle", {{"token_google", Code("p1")}}), 422, "nickname",
                   1);
  HttpResult reg =
      Post("auth/loginWithGoogle", {{"token_google", Code("p1")}, {"nickname", "Kael_99"}});
  ASSERT_EQ(reg.status, 200) << reg.body;
  EXPECT_EQ(nlohmann::json::parse(reg.body)["userData"]["nickname"], "Kael_99");
  EXPECT_FALSE(nlohmann::json::parse(reg.body).contains("token"));

  HttpResult login = Post("auth/loginWithGoogle", {{"token_google", Code("p1")}});
  ASSERT_EQ(login.status, 200) << login.body;
  auto body = nlohmann::json::parse(login.body);
  EXPECT_EQ(body["userData"]["nickname"], "Kael_99");
  EXPECT_EQ(body["userData"]["tag"], "");
  // The size is compared because the token is different for each login; 64 characters is also the
  // length of the made-up token in the unauthenticated test.
  EXPECT_EQ(body["token"].get<std::string>().size(), 64u);
}

TEST_F(BackendTest, ForgedExpiredReplayedAndMissingCodesAreRefused) {
  SignUp("p1", "Mira");
  // This code is spent by a successful login first, so the later replay fails for its reuse and
  // nothing else.
  std::string used = Code("p1");
  ASSERT_EQ(Post("auth/loginWithGoogle", {{"token_google", used}}).status, 200);
  std::string tampered = Code("p1");
  // The code holds the player id in readable form. Swapping p1 for p2 keeps the length but leaves
  // the rest as it was minted for p1, so the backend must notice the mismatch.
  tampered.replace(tampered.find("p1"), 2, "p2");
  // Field error codes for token_google: 1 for a code that doesn't verify or is out of date, 2 for
  // empty or absent, 3 for already used, 4 for too long. The expired case is minted 1000 seconds
  // in the past with a last argument of 60, so it ran out about 940 seconds ago.
  struct Case {
    const char* what;
    std::vector<FormField> fields;
    int code;
  } cases[] = {
      {"forged",
       {{"token_google", ServerAuthCode::Mint("someone-elses-key-000", "p1", "desk-1", WallNow())}},
       1},
      {"tampered", {{"token_google", tampered}}, 1},
      {"expired",
       {{"token_google", ServerAuthCode::Mint(kKey, "p1", "desk-1", WallNow() - 1000, 60)}},
       1},
      {"public id", {{"token_google", "p1"}}, 1},
      {"replayed", {{"token_google", used}}, 3},
      {"empty", {{"token_google", ""}}, 2},
      {"missing", {{"nickname", "Mira"}}, 2},
      {"too long", {{"token_google", std::string(300, 'a')}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectFieldError(Post("auth/loginWithGoogle", c.fields), 422, "token_google", c.code);
  }
  // Registering an identity that has an account is refused the same way.
  ExpectFieldError(
      Post("auth/loginWithGoogle", {{"token_google", Code("p1")}, {"nickname", "Other"}}), 422,
      "token_google", 3);
}

TEST_F(BackendTest, NicknameAndTagChangesAnswerFieldErrorsAsTheErrorRecord) {
  // The other player takes the name "Taken" first, so that "taken" in the table clashes with it
  // although the case differs.
  SignUp("p2", "Taken");
  std::string token = SignUp("p1", "Mine");
  // The same code numbers serve both fields: 1 for a forbidden character, 2 for empty, 3 for
  // taken, 4 for too long, 5 for too short. A nickname of 2 letters is too short and one of 17 too
  // long; a tag of 1 is too short and one of 5 too long. Several cases carry a space, an accent, a
  // quote or an underscore at an allowed length, so they test the characters alone.
  struct Case {
    const char* path;
    const char* field;
    std::string value;
    int code;
  } cases[] = {
      {"user/changeNickname", "nickname", "", 2},
      {"user/changeNickname", "nickname", "ab", 5},
      {"user/changeNickname", "nickname", std::string(17, 'a'), 4},
      {"user/changeNickname", "nickname", "two words", 1},
      {"user/changeNickname", "nickname", "Ação", 1},
      {"user/changeNickname", "nickname", "x' OR '1'='1", 1},
      {"user/changeNickname", "nickname", "taken", 3},
      {"user/changeTag", "tag", "", 2},
      {"user/changeTag", "tag", "A", 5},
      {"user/changeTag", "tag", "ABCDE", 4},
      {"user/changeTag", "tag", "A_B", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.value);
    ExpectFieldError(Post(c.path, {{c.field, c.value}}, token), 422, c.field, c.code);
  }
  HttpResult nick = Post("user/changeNickname", {{"nickname", "mine.2"}}, token);
  EXPECT_EQ(nick.status, 200);
  EXPECT_EQ(nick.body, R"({"nickname":"mine.2"})");
  HttpResult tag = Post("user/changeTag", {{"tag", "BR1"}}, token);
  EXPECT_EQ(tag.body, R"({"tag":"BR1"})");
  // A new login reads the account back, which shows that the changes were stored and not merely
  // echoed in the replies.
  auto login = nlohmann::json::parse(
      Post("auth/loginWithGoogle", {{"token_google", Code("p1")}}).body)["userData"];
  EXPECT_EQ(login["nickname"], "mine.2");
  EXPECT_EQ(login["tag"], "BR1");
}

TEST_F(BackendTest, AccountChangesWithoutALiveTokenAreUnauthenticated) {
  SignUp("p1", "Mine");
  // The empty string sends no header; the 64 letters have the length of a real token but were
  // never issued.
  for (const std::string& token : {std::string(), std::string(64, 'a')}) {
    for (const char* path : {"user/changeNickname", "user/changeTag"}) {
      // Both fields go to both routes, so neither can fail for a missing field and the token is
      // the one thing wrong.
      HttpResult r = Post(path, {{"nickname", "Fresh"}, {"tag", "AB"}}, token);
      EXPECT_EQ(r.status, 401) << path;
      EXPECT_EQ(r.body, R"({"code":1,"message":"Unauthenticated","errors":[]})");
    }
  }
}

TEST_F(BackendTest, PatcherAnswersVersionAndNewestNewsOfTheLanguage) {
  // Three items are in language 28 and one in 10. With perPage=2 the reply must drop "english" for
  // its language and "antiga" as the oldest, and list the newest first.
  server_->WithStore([](BackendStore& s) {
    s.AddNews(28, "antiga", "2026-01-01");
    s.AddNews(10, "english", "2026-01-02");
    s.AddNews(28, "nova", "2026-01-03");
    s.AddNews(28, "novíssima", "2026-01-04");
  });
  HttpResult r = Get("patcher?language=28&perPage=2");
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.body, R"({"version":7,"news":[{"message":"novíssima","created_at":"2026-01-04"},)"
                    R"({"message":"nova","created_at":"2026-01-03"}]})");

  // A missing parameter gives 2 and one that isn't a plain number gives 1, including "1e3". For
  // perPage, 0 is below the range (5) and 51 above it (4).
  struct Case {
    const char* query;
    const char* field;
    int code;
  } cases[] = {
      {"perPage=8", "language", 2},
      {"language=pt&perPage=8", "language", 1},
      {"language=10", "perPage", 2},
      {"language=10&perPage=0", "perPage", 5},
      {"language=10&perPage=51", "perPage", 4},
      {"language=10&perPage=1e3", "perPage", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    ExpectFieldError(Get(std::string("patcher?") + c.query), 422, c.field, c.code);
  }
}

TEST_F(BackendTest, FormLoginsAnswerOnlyTheLoggedInPlayer) {
  std::string token = SignUp("p1", "Torv");
  SignUp("p2", "Other");
  // The exact text a new player without tag or clan gets back; comparing whole strings also pins
  // the order of the fields.
  const std::string social =
      R"({"userName":"Torv","userTag":"","clanId":"","clanName":"","clanColor":0,"userP":0})";
  // Both routes must behave alike. The sign-in code is minted inside the loop because the first
  // pass spends its own.
  for (const char* path : {"forms/login", "forms/loginGooglePlay"}) {
    SCOPED_TRACE(path);
    HttpResult ok = Post(path, {{"userId", "p1"}, {"gameId", "3"}}, token);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, social);
    // Refusals are empty replies, the form callers' failure.
    EXPECT_EQ(Post(path, {{"userId", "p2"}, {"gameId", "3"}}, token).body, "");
    EXPECT_EQ(Post(path, {{"userId", "p1"}, {"gameId", "3"}}).body, "");
    EXPECT_EQ(Post(path, {{"userId", "p1"}, {"gameId", "x"}}, token).body, "");
    EXPECT_EQ(Post(path, {{"gameId", "3"}}, token).body, "");
    // Without a session, a fresh sign-in code of the same player stands in for the token.
    std::string code = Code("p1");
    // The first post spends the code, so the identical second one is refused. The third has a
    // fresh code, but of p2, which can't vouch for p1.
    EXPECT_EQ(Post(path, {{"userId", "p1"}, {"gameId", "3"}, {"token_google", code}}).body, social);
    EXPECT_EQ(Post(path, {{"userId", "p1"}, {"gameId", "3"}, {"token_google", code}}).body, "");
    EXPECT_EQ(Post(path, {{"userId", "p1"}, {"gameId", "3"}, {"token_google", Code("p2")}}).body,
              "");
  }
}

TEST_F(BackendTest, ScoresAreCreditedToTheBearerAndRankedByCharacter) {
  std::string kael = SignUp("p1", "Kael");
  std::string mira = SignUp("p2", "Mira");
  auto post = [&](const std::string& token, const char* userId, const char* score,
                  const char* uniqueId) {
    return Post("forms/setScore",
                {{"score", score}, {"userId", userId}, {"uniqueId", uniqueId}, {"gameId", "7"}},
                token)
        .body;
  };
  auto ranking = [&](const char* type, const char* uniqueId) {
    // rankType is sent twice with the same value, and the backend must accept the form with the
    // repeated field.
    return Post("forms/ranking",
                {{"rankType", type}, {"uniqueId", uniqueId}, {"rankType", type}, {"gameId", "7"}})
        .body;
  };
  // An empty list means a valid question without scores, unlike the empty body of a refusal.
  EXPECT_EQ(ranking("total", "global"), "[]");
  EXPECT_EQ(post(kael, "p1", "30", "kael"), "ok");
  EXPECT_EQ(post(kael, "p1", "20", "kael"), "ok");
  EXPECT_EQ(post(mira, "p2", "40", "mira"), "ok");
  EXPECT_EQ(post(mira, "p2", "8", "kael"), "ok");
  // Refused: another player's id, no login, out-of-bound scores, a bad character id.
  for (const std::string& refused :
       {post(mira, "p1", "900", "kael"), post("", "p1", "900", "kael"),
        post(kael, "p1", "1", "kael"), post(kael, "p1", "100001", "kael"),
        post(kael, "p1", "-5", "kael"), post(kael, "p1", "50", "kael'; DROP TABLE scores;--"),
        post(kael, "p1", "50", "")})
    EXPECT_EQ(refused, "");
  // Kael's total is 30 + 20 = 50 and Mira has 8 for this character. Had one of the refused posts
  // counted, these sums would differ.
  EXPECT_EQ(ranking("total", "kael"), R"([{"userId":"p1","userScore":"50","userName":"Kael"},)"
                                      R"({"userId":"p2","userScore":"8","userName":"Mira"}])");
  // The best ranking takes the highest single post, so Kael shows 30 here and not 50.
  EXPECT_EQ(ranking("best", "kael"), R"([{"userId":"p1","userScore":"30","userName":"Kael"},)"
                                     R"({"userId":"p2","userScore":"8","userName":"Mira"}])");
  // The global ranking adds up a player's characters: Mira has 40 as mira and 8 as kael, so 48,
  // still behind Kael's 50.
  EXPECT_EQ(ranking("total", "global"), R"([{"userId":"p1","userScore":"50","userName":"Kael"},)"
                                        R"({"userId":"p2","userScore":"48","userName":"Mira"}])");
  // A character without scores gives an empty list, while an unknown rank type or a missing gameId
  // is refused with an empty body.
  EXPECT_EQ(ranking("total", "torv"), "[]");
  EXPECT_EQ(ranking("worst", "kael"), "");
  EXPECT_EQ(Post("forms/ranking", {{"rankType", "total"}, {"uniqueId", "kael"}}).body, "");
}

TEST_F(BackendTest, NewsWheelsAndReports) {
  server_->WithStore([](BackendStore& s) {
    s.AddNews(10, "one", "2026-01-01");
    s.AddNews(10, "two", "2026-01-02");
    // Wheel 2 is added before wheel 1, so the reply below also shows that wheels come back ordered
    // by id and not by insertion.
    s.AddLuckyWheel(2, "gold", 10);
    s.AddLuckyWheel(1, "silver", 90);
  });
  EXPECT_EQ(Get("news?language=10&perPage=1").body,
            R"([{"message":"two","created_at":"2026-01-02"}])");
  ExpectFieldError(Get("news?language=10&perPage=0"), 422, "perPage", 5);
  // The two replace sample wheels 1 and 2; sample wheel 3 stays.
  EXPECT_EQ(Get("luckyWheel").body, R"([{"name":"silver","wheelId":1,"probability":90},)"
                                    R"({"name":"gold","wheelId":2,"probability":10},)"
                                    R"({"name":"Storm wheel","wheelId":3,"probability":3}])");

  SignUp("p2", "Cheater");
  std::string token = SignUp("p1", "Honest");
  // The name is matched without regard to case. The posts after it fail one by one: unknown player
  // 404, no login 401, malformed name 422.
  EXPECT_EQ(Post("ugc/report", {{"nickname", "cheater"}}, token).status, 200);
  EXPECT_EQ(Post("ugc/report", {{"nickname", "Nobody"}}, token).status, 404);
  EXPECT_EQ(Post("ugc/report", {{"nickname", "Cheater"}}).status, 401);
  ExpectFieldError(Post("ugc/report", {{"nickname", "x' OR 1=1 --"}}, token), 422, "nickname", 1);
  // Reports are counted under the reported player's id. Of the four posts one was accepted, so the
  // count is 1.
  int reports = 0;
  server_->WithStore([&](BackendStore& s) { reports = s.ReportCount("p2"); });
  EXPECT_EQ(reports, 1);
}

TEST_F(BackendTest, FormRegistrationNeedsAFreshCodeOfTheSamePlayer) {
  SignUp("p2", "Taken");
  auto reg = [&](const std::string& path, const std::string& userId, const std::string& code,
                 const std::string& name) {
    return Post(path,
                {{"userId", userId}, {"userName", name}, {"gameId", "7"}, {"token_google", code}})
        .body;
  };
  // Gives -1 when the body is no JSON object, such as an empty refusal, and 0 for an object
  // without a type, so neither passes for a real answer.
  auto type = [](const std::string& body) {
    auto j = nlohmann::json::parse(body, nullptr, false);
    return j.is_object() ? j.value("type", 0) : -1;
  };
  // A bad name is answered with a type 1 record whose code is the same 5 that nickname changes
  // give for too short; a bad sign-in code gets an empty body instead.
  EXPECT_EQ(reg("forms/register", "p1", Code("p1"), "ab"),
            R"({"id":0,"code":5,"type":1,"message":"bad name"})");
  EXPECT_EQ(type(reg("forms/register", "p1", Code("p1"), "taken")), 1);
  EXPECT_EQ(reg("forms/register", "p1", Code("p2"), "Fresh"), "");  // someone else's code
  EXPECT_EQ(reg("forms/register", "p1", "p1", "Fresh"), "");        // the public id is no code
  // Kept in a variable so that the same code can be sent twice: the first post registers with type
  // 2, the second finds it spent.
  std::string code = Code("p1");
  EXPECT_EQ(type(reg("forms/registerGooglePlay", "p1", code, "Fresh")), 2);
  EXPECT_EQ(reg("forms/registerGooglePlay", "p1", code, "Fresh"), "");   // spent
  EXPECT_EQ(type(reg("forms/register", "p1", Code("p1"), "Other")), 1);  // has an account
  // Both routes answer the version from SetUp as bare digits, without JSON around it.
  EXPECT_EQ(Get("forms/version").body, "7");
  EXPECT_EQ(Get("forms/downloadInfo").body, "7");
}

// The sign-in stand-in beside the backend: a device's secret names its player, and the codes
// it mints for that player log in at the backend, one live session per device.
TEST_F(BackendTest, TheSignInStandInSignsDevicesInAndItsCodesLogIn) {
  const std::string deviceA(64, 'a'), deviceB(64, 'b');
  // The device secret travels as the bearer token, and the reply names the player it belongs to.
  auto player = [&](const std::string& secret) {
    HttpResult r = Post("signin/authenticate", {}, secret);
    EXPECT_EQ(r.status, 200) << r.body;
    return nlohmann::json::parse(r.body, nullptr, false).value("playerId", "");
  };
  auto code = [&](const std::string& secret) {
    HttpResult r = Post("signin/serverAuthCode", {}, secret);
    return r.status == 200 ? nlohmann::json::parse(r.body).value("code", "") : "";
  };
  std::string first = player(deviceA);
  // rfind from position 0 can match at the start alone, so this is a prefix test.
  EXPECT_EQ(first.rfind("local_", 0), 0u) << first;
  EXPECT_EQ(player(deviceA), first);  // the same device, the same player
  EXPECT_NE(player(deviceB), first);

  // Nothing without a well-formed secret, and no code for a device never signed in.
  for (const std::string& bad : {std::string(), std::string(63, 'a'), std::string(64, 'A')}) {
    EXPECT_EQ(Post("signin/authenticate", {}, bad).status, 401) << bad;
    EXPECT_EQ(Post("signin/serverAuthCode", {}, bad).status, 401) << bad;
  }
  EXPECT_EQ(Post("signin/serverAuthCode", {}, std::string(64, 'c')).status, 401);

  // Its codes register and log the player in, and each login of the device ends the last.
  ASSERT_EQ(
      Post("auth/loginWithGoogle", {{"token_google", code(deviceA)}, {"nickname", "Mira"}}).status,
      200);
  // Each call asks the sign-in routes for a new code and spends it at the backend, so repeated
  // logins don't fail as replays.
  auto login = [&] {
    HttpResult r = Post("auth/loginWithGoogle", {{"token_google", code(deviceA)}});
    EXPECT_EQ(r.status, 200) << r.body;
    return nlohmann::json::parse(r.body, nullptr, false).value("token", "");
  };
  // Uses a tag change as the probe, since it needs a live token. Setting the same tag again still
  // succeeds, so one token can be probed repeatedly.
  auto live = [&](const std::string& token) {
    return Post("user/changeTag", {{"tag", "AB"}}, token).status == 200;
  };
  // The order counts: the second login on the same device must end the session of the first.
  std::string older = login();
  std::string newer = login();
  EXPECT_FALSE(live(older));
  EXPECT_TRUE(live(newer));
  // Another device of the same player keeps its own session beside it.
  std::string elsewhere =
      Post("auth/loginWithGoogle", {{"token_google", Code(first, "desk-9")}}).body;
  std::string third = nlohmann::json::parse(elsewhere, nullptr, false).value("token", "");
  EXPECT_TRUE(live(third));
  EXPECT_TRUE(live(newer));
}

// The executable: "--port 0" prints the port taken, it serves there, and stops on SIGTERM.
TEST(WebBackendProgram, PrintsItsPortServesAndStops) {
  // Runs without the fixture, because the server here is a separate process with its own settings
  // and store.
  pid_t pid = 0;
  // The key is handed over as a NAME=value entry in the child's environment.
  int port = SpawnWebBackend(pid, {std::string(ServerAuthCode::kKeySetting) + "=" + kKey});
  ASSERT_GT(port, 0);

  HttpResult result;
  {
    // The world lives in a block of its own so that the client is gone before the program is told
    // to stop; the result is declared outside to outlive it.
    engine::World world;
    auto& http = world.Service<engine::HttpService>();
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(port) + "/patcher?language=10&perPage=8";
    http.Send(r, [&](const HttpResult& got) { result = got; });
    for (int i = 0; i < 20000 && http.InFlight() > 0; ++i) {
      world.Step(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_EQ(result.status, 200);
  // The fixture's version 7 doesn't apply here, and no news was added, so the program answers
  // version 1 and an empty list.
  EXPECT_EQ(result.body, R"({"version":1,"news":[]})");

  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  // WIFEXITED is true only for a normal exit. A program that SIGTERM simply killed would fail
  // here, so it has to handle the signal and return 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(BackendTest, GiftCodesPayOncePerBearerAndTheDailyRewardOnceADay) {
  std::string kael = SignUp("p1", "Kael");
  std::string mira = SignUp("p2", "Mira");
  std::string torv = SignUp("p3", "Torv");
  auto code = [&](const std::string& token, const std::string& value,
                  const std::string& request = "") {
    return Post("forms/giftCode", {{"code", value}, {"gameId", "7"}, {"request", request}}, token)
        .body;
  };
  // The result field is itself JSON kept as a string, hence the escaped quotes inside it.
  const std::string welcome = R"({"type":1,"result":"{\"value\":\"100\",\"type\":0}"})";
  const std::string again =
      R"({"type":1,"result":"{\"value\":\"100\",\"type\":0}","spentBefore":true})";
  const std::string error = R"({"type":0,"result":""})";
  EXPECT_EQ(code(kael, "welcome100"), welcome);  // codes match without regard to case
  EXPECT_EQ(code(kael, "WELCOME100"), error);
  EXPECT_EQ(code(mira, "WELCOME100"), welcome);
  for (const std::string& refused : {code(kael, "NOSUCHCODE"), code(kael, ""),
                                     code(kael, "' OR 1=1 --"), code(kael, std::string(33, 'A'))})
    EXPECT_EQ(refused, error);
  // A missing login gives an empty body, whereas a bad or spent code from a logged-in player gives
  // the type 0 record.
  EXPECT_EQ(code("", "KAELXP"), "");  // no login: refused before the code is read
  EXPECT_EQ(code(kael, "KAELXP"), R"({"type":4,"result":"{\"value\":\"250\"}"})");

  // A retry of one asking answers the same reward, marked; another asking (another device, or
  // a malformed id) gets the error.
  EXPECT_EQ(code(torv, "WELCOME100", "a1b2"), welcome);
  // Spending is tied to the player and the request id: the same id gets the earlier reward back
  // with spentBefore, so the caller can tell a repeat from a new payment.
  EXPECT_EQ(code(torv, "WELCOME100", "a1b2"), again);
  EXPECT_EQ(code(torv, "WELCOME100", "c3d4"), error);
  EXPECT_EQ(code(torv, "WELCOME100", ""), error);
  // A malformed request id doesn't block the first payment, but it isn't recognised on a retry, so
  // the second post gets the error.
  EXPECT_EQ(code(torv, "KAELXP", "x'--"), R"({"type":4,"result":"{\"value\":\"250\"}"})");
  EXPECT_EQ(code(torv, "KAELXP", "x'--"), error);
  EXPECT_EQ(code(kael, "WELCOME100", "a1b2"), error);  // the asking is the player's own

  auto daily = [&](const std::string& token, const char* userId, const std::string& request = "") {
    return Post("forms/dailyReward", {{"userId", userId}, {"gameId", "7"}, {"request", request}},
                token)
        .body;
  };
  EXPECT_EQ(daily(kael, "p2"), "");  // another player's id
  // Type 2 is a granted reward and type 1 a refusal because today's was already taken; Mira's own
  // first request is still granted.
  const std::string first = daily(kael, "p1");
  EXPECT_NE(first.find(R"("type":2)"), std::string::npos) << first;
  EXPECT_NE(first.find(R"("message":"daily)"), std::string::npos) << first;
  EXPECT_NE(daily(kael, "p1").find(R"("type":1)"), std::string::npos);
  EXPECT_NE(daily(mira, "p2").find(R"("type":2)"), std::string::npos);
  const std::string torvs = daily(torv, "p3", "e5f6");
  // The first answer must be unmarked, or the expected text built from it below would carry the
  // marker twice.
  ASSERT_EQ(torvs.find("spentBefore"), std::string::npos) << torvs;
  std::string retried = daily(torv, "p3", "e5f6");
  // Cuts the closing brace off the first answer and appends the marker, so {"a":1} would become
  // {"a":1,"spentBefore":true}. The retry must otherwise match it byte for byte.
  EXPECT_EQ(retried, torvs.substr(0, torvs.size() - 1) + R"(,"spentBefore":true})");
  EXPECT_NE(daily(torv, "p3", "a7b8").find(R"("type":1)"), std::string::npos);
}

// One post is at most one match's score, and a player posts at most an hour of matches.
TEST_F(BackendTest, ScorePostsAreBoundedAndRateLimitedPerPlayer) {
  std::string kael = SignUp("p1", "Kael");
  std::string mira = SignUp("p2", "Mira");
  auto post = [&](const std::string& token, const char* userId, const char* score) {
    return Post("forms/setScore",
                {{"score", score}, {"userId", userId}, {"uniqueId", "kael"}, {"gameId", "7"}},
                token)
        .body;
  };
  // 1001 is just over the bound and 1000 just within it. This refused post doesn't use up the
  // allowance, since twenty more are accepted after it.
  EXPECT_EQ(post(kael, "p1", "1001"), "");
  EXPECT_EQ(post(kael, "p1", "1000"), "ok");
  // With the post before the loop these 19 make 20 accepted ones, and the next is refused although
  // its score is allowed.
  for (int i = 1; i < 20; ++i) EXPECT_EQ(post(kael, "p1", "1000"), "ok") << i;
  EXPECT_EQ(post(kael, "p1", "1000"), "");
  // Mira can still post after Kael's limit is reached, so the count is kept per player.
  EXPECT_EQ(post(mira, "p2", "5"), "ok");
  EXPECT_EQ(
      Post("forms/ranking", {{"rankType", "total"}, {"uniqueId", "kael"}, {"gameId", "7"}}).body,
      R"([{"userId":"p1","userScore":"20000","userName":"Kael"},)"
      R"({"userId":"p2","userScore":"5","userName":"Mira"}])");
}

TEST_F(BackendTest, ProfileChangesAreTheBearersOwnAndTakenNamesAreRefused) {
  std::string kael = SignUp("p1", "Kael");
  SignUp("p2", "Mira");
  // The field name is a parameter, so one helper sends either a name or a tag change.
  auto change = [&](const std::string& token, const char* userId, const char* field,
                    const char* value) {
    return Post("forms/profile", {{"userId", userId}, {"gameId", "7"}, {field, value}}, token).body;
  };
  EXPECT_EQ(change(kael, "p2", "name", "Thief"), "");  // another player's id
  EXPECT_EQ(change("", "p1", "name", "Thief"), "");    // no login
  // Refused values from the right player come back as a type 1 record: "MIRA" clashes with Mira
  // whatever the case, and "TOOLONG" exceeds the four letters a tag may have. Another player's id
  // gets an empty body instead.
  EXPECT_NE(change(kael, "p1", "name", "MIRA").find(R"("type":1)"), std::string::npos);
  EXPECT_NE(change(kael, "p1", "name", "x' OR 1=1").find(R"("type":1)"), std::string::npos);
  EXPECT_NE(change(kael, "p1", "tag", "TOOLONG").find(R"("type":1)"), std::string::npos);
  const std::string renamed = change(kael, "p1", "name", "Kaelen");
  EXPECT_NE(renamed.find(R"("type":2)"), std::string::npos) << renamed;
  EXPECT_NE(renamed.find("sucesso"), std::string::npos) << renamed;
  EXPECT_NE(change(kael, "p1", "tag", "Wolf").find("sucesso"), std::string::npos);
  // Looks at the stored users directly: Kael has the accepted name and tag, and Mira's account is
  // untouched by the attempt on her id.
  server_->WithStore([](BackendStore& s) {
    EXPECT_EQ(s.FindUser("p1")->nickname, "Kaelen");
    EXPECT_EQ(s.FindUser("p1")->tag, "Wolf");
    EXPECT_EQ(s.FindUser("p2")->nickname, "Mira");
  });
}

}  // namespace
}  // namespace backend
