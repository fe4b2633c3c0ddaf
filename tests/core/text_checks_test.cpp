/*
 * Checks the rules for typed text against tables of inputs and results: which names pass, which
 * words are banned and which markup is replaced.
 */
#include "core/TextChecks.h"

#include <gtest/gtest.h>

namespace {

TEST(ValidateTest, LettersCodes) {
  struct Case {
    const char* text;
    int min;
    int code;
  };
  // The codes are 1 for empty, 2 for only spaces, 3 for only digits, 4 for a non-letter, 5 for too
  // short and 0 for accepted.
  const Case cases[] = {{"", 3, 1},    {"   ", 3, 2},  {"123", 3, 3}, {"ab1", 3, 4},
                        {"ab", 3, 5},  {"Joõa", 3, 0}, {"ab", 0, 0},  {"a b", 1, 4},
                        {"Ana", 3, 0}, {"\xff", 1, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(GameUtils::Others::Validate::Letters(c.text, c.min), c.code) << c.text;
}

TEST(AvoidWordsTest, MatchesInAnyLetterCase) {
  AvoidWords list{{"BOBO", "feio"}};
  EXPECT_TRUE(list.CheckWords("bobo"));
  EXPECT_TRUE(list.CheckWords("Que BoBo é você"));
  EXPECT_TRUE(list.CheckWords("FEIO"));  // a lower-case entry matches as well
  EXPECT_FALSE(list.CheckWords("bo"));
  EXPECT_FALSE(AvoidWords{}.CheckWords("bobo"));
}

TEST(ProtectedUtilsTest, ReplaceStringRemovesMarkupAndTheBannedWordAsWritten) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Each match becomes one "a": in "[b]x=y#" both brackets, "=" and "#" are replaced. Matching is
  // case-sensitive, so "<COLOR" stays.
  const Case cases[] = {{"[b]x=y#", "abaxaya"},
                        {"Player", "Player"},
                        {"", ""},
                        {"<color=red>Bob</color>", "aaredaBob<acolora"},
                        {"<COLOR=red>", "<COLORareda"},
                        {"GAYgay Gay", "agay Gay"}};
  for (const auto& c : cases) EXPECT_EQ(QRT::ProtectedUtils::ReplaceString(c.in), c.out) << c.in;
}

}  // namespace
