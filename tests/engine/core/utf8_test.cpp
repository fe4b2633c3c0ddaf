/*
 * Checks the UTF-8 helpers, often with literals whose byte and code point counts differ, so a
 * helper that counted bytes would fail here.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

using namespace engine;

TEST(Utf8, CountsAndCutsByCodePoint) {
  // Six bytes but four code points, since ç and ã take two bytes each.
  EXPECT_EQ(utf8::Length("ação"), 4u);
  EXPECT_EQ(utf8::Length("日本"), 2u);
  EXPECT_EQ(utf8::Truncate("ação!", 3), "açã");
  EXPECT_EQ(utf8::Truncate("ab", 5), "ab");
  EXPECT_FALSE(utf8::IsValid("\xC3"));
  EXPECT_FALSE(utf8::IsValid("\xC0\xAF"));        // overlong
  EXPECT_FALSE(utf8::IsValid("\xED\xA0\x80"));    // a surrogate
  EXPECT_TRUE(utf8::IsValid("ok \xEF\xBF\xBD"));  // a real replacement character
  EXPECT_EQ(utf8::Length("\xC3"), 1u);            // a broken byte counts as one replacement
  EXPECT_EQ(utf8::Encode(utf8::Decode("Ünïcødé 😀")), "Ünïcødé 😀");
}

TEST(Utf8, ClassifiesAndCases) {
  for (char32_t c : utf8::Decode("aZçÃé")) EXPECT_TRUE(utf8::IsLetter(c));
  // × is U+00D7, in the middle of the accented Latin letters, so a plain range check would take it
  // for a letter.
  for (char32_t c : utf8::Decode("1_- .!×")) EXPECT_FALSE(utf8::IsLetter(c));
  EXPECT_TRUE(utf8::IsDigit(U'7'));
  EXPECT_FALSE(utf8::IsDigit(U'a'));
  EXPECT_TRUE(utf8::IsWhiteSpace(U'\t'));
  EXPECT_TRUE(utf8::IsWhiteSpace(0xA0));
  EXPECT_EQ(utf8::ToUpper("ação"), "AÇÃO");
  EXPECT_EQ(utf8::ToLower("ÉGUA"), "égua");
  EXPECT_EQ(utf8::Trim("  x y \n"), "x y");
}
