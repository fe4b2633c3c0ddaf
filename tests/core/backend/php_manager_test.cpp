/*
 * Tests the path of a form from its template to the reply: encoding in field order, reading the
 * reply text into a typed response, and looking up the text for its id and code. The tests with a
 * world cover callbacks, which run only if the owner passed with the request is still alive when
 * the answer comes. One of them makes real transfers and so steps the world until the HTTP service
 * has nothing in flight.
 */
#include "core/backend/PHPManager.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "core/backend/PHPRecords.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/http/HttpService.h"

namespace {

engine::HttpResult Reply(long status, std::string body) {
  engine::HttpResult r;
  r.outcome = engine::HttpOutcome::Replied;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// Escaping works on UTF-8 bytes, so one accented letter becomes two escapes: ç is %C3%A7.
TEST(PHPFormTest, BodyKeepsFieldOrderAndEncodesValues) {
  PHPForm form("forms/x", {{"userName", "Ação & co"}, {"userId", "p1"}, {"gameId", ""}});
  EXPECT_EQ(PHPManager::GetForm(form), "userName=A%C3%A7%C3%A3o%20%26%20co&userId=p1&gameId=");
  EXPECT_TRUE(form.UpdateParam("gameId", "7"));
  EXPECT_FALSE(form.UpdateParam("missing", "x"));
  form.UpdateRef("nothing", "y");
  // UpdateRef renames a field and keeps its value and position: userId=p1 becomes fromId=p1. A
  // name that is not in the form changes nothing.
  form.UpdateRef("userId", "fromId");
  EXPECT_EQ(PHPManager::GetForm(form), "userName=A%C3%A7%C3%A3o%20%26%20co&fromId=p1&gameId=7");
}

TEST(PHPFormTest, AComplexFormHandsOutCopiesSoValuesNeverLeak) {
  ComplexPHPForm templ{"forms/clan", {{{{"clanId", ""}, {"gameId", ""}}}, {{{"userId", ""}}}}};
  PHPForm first = templ.GetForm(0);
  first.UpdateParam("clanId", "42");
  EXPECT_EQ(PHPManager::GetForm(templ.GetForm(0)), "clanId=&gameId=");
  EXPECT_EQ(templ.GetForm(1).url, "forms/clan");
  // An index past the last form gives a form with no fields instead of failing.
  EXPECT_TRUE(templ.GetForm(5).formParams.empty());
}

// Reading and succeeding are separate. A reply without a type is read but is neither success nor
// error, while a type given as the string "2" makes the whole reply unreadable.
TEST(PHPFormTest, RepliesAndInterpreterLookups) {
  struct Case {
    const char* text;
    bool read, success, error;
  } cases[] = {
      {R"({"id":3,"code":1,"type":2,"message":"12"})", true, true, false},
      {R"({"id":3,"code":1,"type":1,"message":"x"})", true, false, true},
      {R"({"id":3,"code":1,"message":"sucess"})", true, false, false},
      {"", false, false, false},
      {"Usuario null", false, false, false},
      {R"({"type":"2"})", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = PHPResponse::Read(c.text);
    ASSERT_EQ(r.has_value(), c.read);
    if (!r) continue;
    EXPECT_EQ(r->IsSucess(), c.success);
    EXPECT_EQ(r->IsError(), c.error);
  }
  // The lookup goes by id, then by code: id 3 with code 2 finds "ok". An unknown id, or a known id
  // with an unknown code, gives null.
  InterpreterObject interp{{{3, {{1, "in use"}, {2, "ok"}}}}};
  const PHPInterpreter* hit = interp.GetData(PHPResponse(3, 2, PHPResponseType::Sucess, ""));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->hash, "ok");
  EXPECT_EQ(interp.GetData(9), nullptr);
  EXPECT_EQ(interp.GetData(PHPResponse(3, 9, PHPResponseType::Error, "")), nullptr);

  // Letters, digits, underscore and dot stay; spaces and the other marks here go.
  // RemoveAngleBrackets takes out just the brackets, so the slash of a closing tag remains.
  EXPECT_EQ(StripToNameCharacters("Ka el!_9.<b>"), "Kael_9.b");
  EXPECT_EQ(StripToNameCharacters(" !?"), "");
  EXPECT_EQ(RemoveAngleBrackets("<b>x</b>"), "bx/b");
  std::vector<DatabaseUser> friends;
  EXPECT_TRUE(engine::json::FromText(R"([{"userName":"a","userId":"1","userStatus":2}])", friends));
  EXPECT_EQ(friends.at(0).userStatus, UserStatus::Online);
}

TEST(PHPManagerTest, OnlyA2xxReplyPassesItsBody) {
  EXPECT_EQ(PHPManager::ReplyText(Reply(200, "ok")), "ok");
  // This body would read as a success by its type, so it must be dropped when the status is 500.
  EXPECT_EQ(PHPManager::ReplyText(Reply(500, R"({"type":2})")), "");
  EXPECT_EQ(PHPManager::ReplyText(Reply(404, "not found")), "");
  EXPECT_EQ(PHPManager::ReplyText(engine::HttpResult{}), "");
}

// Real transfers to a loopback port nobody listens on: each ends without a reply.
TEST(PHPManagerTest, ARequestWhoseOwnerIsDestroyedNeverCallsBack) {
  engine::World world;
  auto* php = world.CreateObject("php")->AddComponent<PHPManager>();
  auto* gone = world.CreateObject("caller")->AddComponent<PHPManager>();
  auto* kept = world.CreateObject("caller2")->AddComponent<PHPManager>();
  int goneCalls = 0;
  std::optional<std::string> keptText;
  // The first argument is the owner. The manager that sends outlives both requests, so the owner
  // alone decides whether the callback runs.
  php->downloadInfo(*gone, "http://127.0.0.1:1/forms/x", {{"a", "1"}},
                    [&](const std::string&) { ++goneCalls; });
  php->downloadInfo(*kept, "http://127.0.0.1:1/forms/x", {{"a", "1"}},
                    [&](const std::string& t) { keptText = t; });
  world.DestroyImmediate(gone->gameObject());
  auto& http = world.Service<engine::HttpService>();
  // The count bounds the wait: with 1 ms of sleep per turn, a transfer that never ends stops the
  // loop after 5000 turns instead of hanging the test.
  for (int i = 0; i < 5000 && http.InFlight() > 0; ++i) {
    world.Step(1.f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(goneCalls, 0);
  ASSERT_TRUE(keptText);
  EXPECT_EQ(*keptText, "");
}

TEST(PHPManagerTest, ARefusedFormCallsBackWithFailureWhileItsOwnerLives) {
  engine::World world;
  auto* php = world.CreateObject("php")->AddComponent<PHPManager>();
  auto* caller = world.CreateObject("caller")->AddComponent<PHPManager>();
  std::vector<std::string> texts;
  php->Refuse(*caller, "no field", [&](const std::string& t) { texts.push_back(t); });
  php->Refuse(*php, "no field", [&](const std::string& t) { texts.push_back(t); });
  // Refuse never calls back from inside the call. That leaves time to destroy the first owner
  // before the next frame, so just the second refusal is delivered, with an empty text.
  EXPECT_TRUE(texts.empty());
  world.DestroyImmediate(caller->gameObject());
  world.StepFrames(3, 1.f / 60);
  EXPECT_EQ(texts, std::vector<std::string>{""});
}

}  // namespace
