#pragma once
// Texts indexed by the game language index, as data assets and screens carry them.
// A lookup with an index outside the record's list gives an empty text and a log line.

#include <string>
#include <vector>

struct LanguageParam {
  std::string languageRef;  // an editor label
  std::string description;
  const std::string& Description() const { return description; }
  void SetDescription(std::string d) { description = std::move(d); }
  template <class V>
  void Fields(V& v) {
    v("languageRef", languageRef);
    v("description", description);
  }
};

struct LanguageOptions {
  std::string nameRef;  // an editor label
  std::vector<LanguageParam> param;
  std::string replace;  // substitution for "xxx"

  // A copy of this record carrying the substitution arg, so that the caller writes the
  // substitution and the lookup in one expression; the shared record itself is not changed,
  // so one screen's substitution never reaches the next reader.
  LanguageOptions GetOptions(std::string arg) const;
  // The text at languageId, with every "xxx" replaced by `replace` when that is not empty.
  std::string GetDescription(int languageId) const;

  template <class V>
  void Fields(V& v) {
    v("nameRef", nameRef);
    v("param", param);
    v("replace", replace);
  }
};

struct LanguageSimpleItem {
  std::string languageRef;
  std::vector<std::string> translates;
  std::string GetTranslate(int languageId) const;
  template <class V>
  void Fields(V& v) {
    v("languageRef", languageRef);
    v("translates", translates);
  }
};

struct LanguageItem {
  std::string languageRef;
  std::vector<std::string> translates;
  void Translate(int /*languageId*/) {}  // translates nothing
  template <class V>
  void Fields(V& v) {
    v("languageRef", languageRef);
    v("translates", translates);
  }
};

struct MultipleString {
  std::vector<std::string> value;
  const std::vector<std::string>& Value() const { return value; }
  std::string GetDescription(int translateId) const;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
};

// The entry at index of a per-language list; empty (and logged, naming what) when outside.
std::string LanguageEntry(const std::vector<std::string>& list, int index, const char* what);
