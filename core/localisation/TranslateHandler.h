#pragma once
// Keyed string tables, one per language ("Localization/<code>" assets: an object from key to
// text), and the lookup that expands the client's "#" escapes for accented characters.

#include <map>
#include <memory>
#include <string>

#include "engine/core/World.h"

class LocalizationTables : public engine::WorldService {
 public:
  explicit LocalizationTables(engine::World& world) : world_(world) {}
  // Makes code ("pt", "en") the current table; false (and the old table kept) when its asset
  // is missing.
  bool SetLanguage(const std::string& code);
  const std::string& language() const { return code_; }
  // When no table is chosen yet: the player's text language ("languageId": 0 English,
  // 1 Portuguese), or the system locale's until the player has chosen one.
  void EnsurePlayerLanguage();
  // The text of key; the key itself (logged) when the table lacks it.
  std::string Lookup(const std::string& key) const;
  // A text written in English in the data or the code, in the current language: the table's
  // entry under that English text when it has one, the text itself otherwise (names, texts
  // from outside).
  std::string Translate(const std::string& text) const;

 private:
  engine::World& world_;
  std::string code_;
  std::shared_ptr<std::map<std::string, std::string>> table_;
};

class TranslateHandler {
 public:
  static std::string GetMessage(const std::string& hash);
  // Expands "#1" … "#n-" in this order.
  static std::string ExpandEscapes(std::string text);
};
