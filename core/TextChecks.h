#pragma once
// Checks of nicknames, tags and clan names.

#include <string>
#include <vector>

namespace GameUtils::Others {
struct Validate {
  // 1 empty, 2 only blanks, 3 only digits, 4 a character that is not a letter, 5 shorter than
  // minLetters (in UTF-16 units) when minLetters is at least 1; 0 when it passes.
  static int Letters(const std::string& arg, int minLetters);
};
}  // namespace GameUtils::Others

// The forbidden-word list. Words match whatever their letter case in the list or the text.
struct AvoidWords {
  std::vector<std::string> words;
  bool CheckWords(const std::string& arg) const;
  template <class V>
  void Fields(V& v) {
    v("words", words);
  }
};

namespace QRT {
struct ProtectedUtils {
  // Replaces each of "<color", "/", ">", "[", "]", "=", "#" and "GAY" by "a", ignoring the
  // letter case.
  static std::string ReplaceString(const std::string& value);
};
}  // namespace QRT
