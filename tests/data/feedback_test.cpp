/*
 * Checks how a feedback text is found: by identifier, then by variant code, then by text index. At
 * each level the first match wins and a miss gives an empty result. The second test puts
 * optionalFeedbacks in front of data and shows that an override hides a whole identifier.
 */
#include "data/Feedback.h"

#include <gtest/gtest.h>

namespace {

FeedbackParam Variant(int code, std::vector<std::string> texts) {
  return FeedbackParam{"", code, std::move(texts)};
}

TEST(FeedbackTest, CatalogueLooksUpByIdentifierThenCode) {
  FeedbackListObject catalogue;
  catalogue.data = {{"first", 3, {Variant(1, {"one", "um"}), Variant(1, {"later"})}},
                    {"second", 3, {Variant(2, {"hidden"})}},
                    {"other", 4, {Variant(0, {"zero"})}}};
  const FeedbackProperty* entry = catalogue.GetData(3);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->reference, "first");
  EXPECT_EQ(entry->GetFeedback(1, 0), "one");  // first variant, first text
  // Code 2 exists just in the second entry with identifier 3. The search stops at the first such
  // entry and does not go on when the code is missing there.
  EXPECT_EQ(entry->GetFeedback(2, 0), "");     // the earlier entry hides the later one
  EXPECT_EQ(entry->GetParam(9).feedback.size(), 0u);
  EXPECT_EQ(entry->GetFeedback(1, 5), "");
  EXPECT_EQ(catalogue.GetData(9), nullptr);
}

TEST(FeedbackTest, AnOverridingObjectReplacesTheWholeIdentifier) {
  Feedback feedback;
  feedback.optionalFeedbacks = {{7, {Variant(0, {"override"})}}};
  feedback.data = {{"", 7, {Variant(0, {"base"}), Variant(1, {"base one"})}},
                   {"", 8, {Variant(1, {"eight"})}}};
  EXPECT_EQ(feedback.GetFeedback({7, 0}, 0), "override");
  // The override for 7 has no code 1, and "base one" must not fill the gap. Identifier 8 has no
  // override, so it still reads from data.
  EXPECT_EQ(feedback.GetFeedback({7, 1}, 0), "");
  EXPECT_EQ(feedback.GetFeedback({8, 1}, 0), "eight");
  EXPECT_EQ(feedback.GetFeedback({9, 0}, 0), "");
}

}  // namespace
