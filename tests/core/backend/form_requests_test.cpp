/*
 * Tests how replies to forms are read and when a form is sent at all. Outcomes, ranking rows and
 * code results are read from plain text, while the sending test gives the manager a transport that
 * stores requests. A form that lacks a field is not sent, and its callback gets an empty text on a
 * later frame, so the test must step the world before checking.
 */
#include "core/backend/FormRequests.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

// The type number decides, not the message: a reply saying "sucess" with no type is a failure.
// Type 1 is a refusal, and the unlisted type 3 a failure.
TEST(FormRequestsTest, OnlyTypeTwoIsSuccess) {
  struct Case {
    const char* text;
    formrequests::Outcome outcome;
  } cases[] = {
      {R"({"id":1,"code":2,"type":2,"message":"7"})", formrequests::Outcome::Success},
      {R"({"id":1,"code":2,"type":1,"message":"no"})", formrequests::Outcome::Refused},
      {R"({"id":1,"code":2,"message":"sucess"})", formrequests::Outcome::Failure},
      {R"({"type":3})", formrequests::Outcome::Failure},
      {"", formrequests::Outcome::Failure},
      {"Server error: sucess", formrequests::Outcome::Failure},
  };
  for (const auto& c : cases) EXPECT_EQ(formrequests::Read(c.text).outcome, c.outcome) << c.text;
}

TEST(FormRequestsTest, RankingAndCodeReplies) {
  std::vector<RankingUser> rows;
  EXPECT_EQ(formrequests::ReadRanking("", rows), formrequests::RankingOutcome::Failure);
  // An empty list is a valid ranking with no rows, unlike an empty body, which is a failure.
  EXPECT_EQ(formrequests::ReadRanking("[]", rows), formrequests::RankingOutcome::Empty);
  EXPECT_EQ(formrequests::ReadRanking("{oops", rows), formrequests::RankingOutcome::Failure);
  EXPECT_EQ(formrequests::ReadRanking(R"([{"userId":"1","userScore":"9","userName":"a"}])", rows),
            formrequests::RankingOutcome::List);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].userScore, "9");
  // The result member is itself JSON held in a string, so it is parsed a second time. The type
  // checked below is the inner 0, not the outer 1.
  auto code =
      formrequests::ReadCodeResult(R"({"type":1,"result":"{\"value\":\"10\",\"type\":0}"})");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->type, CodeType::money);
  EXPECT_FALSE(formrequests::ReadCodeResult(""));
  EXPECT_FALSE(formrequests::ReadCodeResult("[1]"));
}

TEST(FormRequestsTest, AFormLackingAFieldIsNotSentAndStillAnswers) {
  engine::World world;
  auto* o = world.CreateObject("caller");
  auto* php = o->AddComponent<PHPManager>();
  std::vector<engine::HttpRequest> sent;
  // The transport drops the callback, so a sent form never answers here and an entry in answers
  // can only come from a refusal.
  php->SetTransport([&](engine::HttpRequest r, engine::Ref<engine::Object>,
                        std::function<void(const engine::HttpResult&)>) { sent.push_back(r); });
  PHPForm form("http://127.0.0.1:1/forms/clan", {{"userId", "old"}, {"gameId", ""}});
  std::vector<std::string> answers;
  formrequests::Send(*php, *php, form, {{"userId", "p1"}, {"gameId", "7"}},
                     [&](const std::string& t) { answers.push_back(t); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(engine::EncodeForm(*sent[0].form), "userId=p1&gameId=7");
  EXPECT_EQ(form.formParams[0].fieldValue, "old");  // the template is untouched
  formrequests::Send(*php, *php, form, {{"clanId", "3"}},
                     [&](const std::string& t) { answers.push_back("refused:" + t); });
  EXPECT_EQ(sent.size(), 1u);
  world.StepFrames(2, 1.f / 60);
  EXPECT_EQ(answers, std::vector<std::string>{"refused:"});

  auto* score = o->AddComponent<StaticPHP>();
  score->_php = php;
  PHPForm scoreForm("http://127.0.0.1:1/forms/score",
                    {{"score", ""}, {"userId", ""}, {"uniqueId", ""}, {"gameId", ""}});
  // Score 1 and an empty user id each stop the send, so the accepted call becomes sent[1], right
  // after the clan form.
  EXPECT_FALSE(formrequests::SendScore(*score, scoreForm, 1, "p1", "u", 7));
  EXPECT_FALSE(formrequests::SendScore(*score, scoreForm, 5, "", "u", 7));
  EXPECT_TRUE(formrequests::SendScore(*score, scoreForm, 5, "p1", "u", 7));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(engine::EncodeForm(*sent[1].form), "score=5&userId=p1&uniqueId=u&gameId=7");
}

}  // namespace
