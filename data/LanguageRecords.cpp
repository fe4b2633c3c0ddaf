/*
 * Looks up texts by language index, checking the range before indexing, so a bad index costs a
 * warning and an empty text. LanguageOptions also fills in the "xxx" placeholder, on a copy of the
 * text.
 */
#include "data/LanguageRecords.h"

#include "engine/core/Log.h"

namespace lg = engine::log;

std::string LanguageEntry(const std::vector<std::string>& list, int index, const char* what) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) {
    lg::Warning(lg::Cat(what, ": no text for language ", index, " (", list.size(), " given)"));
    return {};
  }
  return list[index];
}

LanguageOptions LanguageOptions::GetOptions(std::string arg) const {
  LanguageOptions copy = *this;
  copy.replace = std::move(arg);
  return copy;
}

std::string LanguageOptions::GetDescription(int languageId) const {
  if (languageId < 0 || static_cast<size_t>(languageId) >= param.size()) {
    lg::Warning(lg::Cat("text '", nameRef, "': no text for language ", languageId));
    return {};
  }
  std::string text = param[languageId].description;
  // With no substitution set, "xxx" stays visible in the text.
  if (replace.empty()) return text;
  for (size_t at = text.find("xxx"); at != std::string::npos; at = text.find("xxx", at)) {
    text.replace(at, 3, replace);
    // Steps past the inserted text; otherwise a substitution containing "xxx" would be found again
    // and the loop would never end.
    at += replace.size();
  }
  return text;
}

std::string LanguageSimpleItem::GetTranslate(int languageId) const {
  return LanguageEntry(translates, languageId, "language item");
}

std::string MultipleString::GetDescription(int translateId) const {
  return LanguageEntry(value, translateId, "multiple string");
}
