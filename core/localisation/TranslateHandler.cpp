/*
 * Keeps one string table at a time and answers two kinds of lookup from it: by key, where a miss
 * is logged and gives the key back, and by English source text, where a miss quietly gives the
 * text back. Until a table has been loaded, both return their input. GetMessage reads the current
 * world's tables and expands the "#" escapes afterwards, since the tables' own lookups leave them
 * in place.
 */
#include "core/localisation/TranslateHandler.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "core/localisation/Language.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace lg = engine::log;

bool LocalizationTables::SetLanguage(const std::string& code) {
  auto text = world_.resources().LoadText("Localization/" + code);
  if (!text) {
    lg::Error(lg::Cat("no string table for language '", code, "'"));
    return false;
  }
  // Parsed into a fresh table and swapped in only on success, so bad JSON leaves the old table and
  // code untouched.
  auto table = std::make_shared<std::map<std::string, std::string>>();
  std::string error;
  if (!engine::json::FromText(*text, *table, &error, "Localization/" + code)) {
    lg::Error(error);
    return false;
  }
  table_ = std::move(table);
  code_ = code;
  return true;
}

// After a failed load code_ stays empty, so the next call tries again. An index other than 1 gives
// English.
void LocalizationTables::EnsurePlayerLanguage() {
  if (!code_.empty()) return;
  engine::PreferenceStore& prefs = world_.prefs();
  int index = prefs.HasKey("languageId") ? prefs.GetInt("languageId", 0) : SystemLanguageIndex();
  SetLanguage(kLanguageCodes[index == 1 ? 1 : 0]);
}

std::string LocalizationTables::Lookup(const std::string& key) const {
  if (table_)
    if (auto it = table_->find(key); it != table_->end()) return it->second;
  lg::Warning(lg::Cat("string table '", code_, "' has no key '", key, "'"));
  return key;
}

std::string LocalizationTables::Translate(const std::string& text) const {
  if (!table_ || text.empty()) return text;
  if (auto it = table_->find(text); it != table_->end()) return it->second;
  // An amount in the text ("40 yellow coins"): the entry with blanks in its place.
  std::string pattern;
  // "40 yellow coins" becomes the pattern "{0} yellow coins" with numbers = {"40"}; each run of
  // digits takes the next blank.
  std::vector<std::string> numbers;
  for (size_t i = 0; i < text.size();) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      size_t end = i;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      pattern += "{" + std::to_string(numbers.size()) + "}";
      numbers.push_back(text.substr(i, end - i));
      i = end;
    } else {
      pattern += text[i++];
    }
  }
  if (numbers.empty()) return text;
  auto it = table_->find(pattern);
  if (it == table_->end()) return text;
  std::string out = it->second;
  // Blanks are found by number, so a translation may put them in another order or leave one out.
  for (size_t n = 0; n < numbers.size(); ++n) {
    const std::string blank = "{" + std::to_string(n) + "}";
    if (size_t at = out.find(blank); at != std::string::npos)
      out.replace(at, blank.size(), numbers[n]);
  }
  return out;
}

std::string TranslateHandler::GetMessage(const std::string& hash) {
  return ExpandEscapes(engine::World::Current().Service<LocalizationTables>().Lookup(hash));
}

std::string TranslateHandler::ExpandEscapes(std::string text) {
  static const std::array<std::pair<const char*, const char*>, 14> escapes = {{
      {"#1", "é"},
      {"#2", "ã"},
      {"#3", "Í"},
      {"#4", "ó"},
      {"#5", "á"},
      {"#6", "ê"},
      {"#7", "ç"},
      {"#8", "í"},
      {"#9", "õ"},
      {"#0", "ú"},
      {"#-", "ñ"},
      {"#,", "¡"},
      {"#.", "¿"},
      {"#n-", "\n"},
  }};
  for (const auto& [from, to] : escapes) {
    std::string f = from, t = to;
    // The search resumes after the inserted text, so a replacement is never expanded again.
    for (size_t at = text.find(f); at != std::string::npos; at = text.find(f, at + t.size()))
      text.replace(at, f.size(), t);
  }
  return text;
}
