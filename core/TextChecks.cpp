/*
 * Validates names by letters and length, looks for forbidden words, and replaces markup characters
 * in text. The checks return a code or a flag and leave their input unchanged.
 */
#include "core/TextChecks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Utf8.h"

namespace utf8 = engine::utf8;

namespace GameUtils::Others {

int Validate::Letters(const std::string& arg, int minLetters) {
  // Must come first: all_of is true for an empty range, so the blank test would claim it.
  if (arg.empty()) return 1;
  auto cps = utf8::Decode(arg);
  if (std::all_of(cps.begin(), cps.end(), utf8::IsWhiteSpace)) return 2;
  // Tested before the letter rule, so "123" gives 3 while "ab1" gives 4.
  if (std::all_of(cps.begin(), cps.end(), utf8::IsDigit)) return 3;
  if (!std::all_of(cps.begin(), cps.end(), utf8::IsLetter)) return 4;
  size_t units = 0;
  for (char32_t c : cps) units += c >= 0x10000 ? 2 : 1;
  if (minLetters >= 1 && units < static_cast<size_t>(minLetters)) return 5;
  return 0;
}

}  // namespace GameUtils::Others

bool AvoidWords::CheckWords(const std::string& arg) const {
  std::string text = utf8::ToUpper(arg);
  for (const auto& w : words) {
    // An empty word is found in every text and would reject them all.
    if (w.empty()) continue;
    // Matches inside longer words too: "cat" is found in "Concatenate".
    if (text.find(utf8::ToUpper(w)) != std::string::npos) return true;
  }
  return false;
}

namespace QRT {

std::string ProtectedUtils::ReplaceString(const std::string& value) {
  if (value.empty()) return value;
  // Matched as written: the banned word only in capitals (names are escaped before they reach
  // any markup, whatever their case).
  static const std::array<std::string, 8> banned = {"<color", "/", ">", "[", "]", "=", "#", "GAY"};
  std::string out = value;
  // Each word is replaced in the result of the one before: "<color=red>" becomes "a=red>", then
  // "a=reda", then "aareda".
  for (const auto& word : banned) {
    std::string result;
    size_t from = 0;
    for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, from)) {
      result.append(out, from, at - from).append("a");
      from = at + word.size();
    }
    result.append(out, from, std::string::npos);
    out = std::move(result);
  }
  return out;
}

}  // namespace QRT
