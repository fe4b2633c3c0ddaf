/*
 * Chooses the game's language and pushes it to the registered translators. The index comes from
 * the saved "Idioma" preference or else from the system locale, and is checked against the
 * language list at Awake and when that list is replaced. UpdateLanguage just stores a choice;
 * texts change when UpdateTranslate runs, which Start does once. Translators are raw pointers, and
 * owners_ holds a reference for those that are engine objects, so that destroyed ones can be
 * dropped.
 */
#include "core/localisation/Language.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

namespace {

// Tests the prefix alone: "pt_BR.UTF-8" and "pt" give 1, while "en_US" and an empty text give 0.
int IndexOf(std::string_view locale) {
  return locale.starts_with("pt") ? 1 : 0;
}

// The C locale ("C", "C.UTF-8", "POSIX", or none set), in which the priority list is not read.
bool IsCLocale(std::string_view locale) {
  return locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX";
}

}  // namespace

int SystemLanguageIndex() {
  std::string_view locale;
  // The POSIX order of precedence: the first variable with a value wins, and one set to an empty
  // text counts as unset.
  for (const char* setting : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(setting);
    if (value && *value) {
      locale = value;
      break;
    }
  }
  // The priority list ("pt_BR:en") comes first: its first entry decides.
  if (const char* list = std::getenv("LANGUAGE"); list && !IsCLocale(locale)) {
    std::string_view entries(list);
    // Empty entries are skipped, so ":pt_BR:en" gives 1. The first real entry decides even when it
    // is another language: "fr:pt" gives 0. A list of nothing but colons falls back to the locale.
    while (!entries.empty()) {
      const size_t end = entries.find(':');
      std::string_view first = entries.substr(0, end);
      if (!first.empty()) return IndexOf(first);
      if (end == std::string_view::npos) break;
      entries.remove_prefix(end + 1);
    }
  }
  return IndexOf(locale);
}

int SavedGameLanguage(engine::World& world) {
  engine::PreferenceStore& prefs = world.prefs();
  // HasKey tells a saved 0 from no choice at all. The system's language is not written back, so it
  // is worked out anew until a choice is saved.
  return prefs.HasKey("Idioma") ? prefs.GetInt("Idioma", 0) : SystemLanguageIndex();
}

int Language::LoadSavedIndex(int languageCount) {
  engine::World& world = engine::World::Current();
  bool chosen = world.prefs().HasKey("Idioma");
  int saved = SavedGameLanguage(world);
  // A system language beyond the list is no error, so nothing is logged or saved: with one
  // language listed, a Portuguese system's 1 becomes 0.
  if (!chosen && (saved < 0 || saved >= languageCount)) return 0;
  if (languageCount <= 0) {
    // Nothing to check against: use 0 here but keep the player's saved choice.
    if (saved != 0) lg::Warning("no languages listed; the saved language is kept, 0 is used");
    return 0;
  }
  // The count is at least 1 here. With two languages a saved 5 is out of range, and the store is
  // corrected to 0 as well, so the warning does not return at the next load.
  if (saved != 0 && (saved < 0 || saved >= languageCount)) {
    lg::Warning(lg::Cat("saved language ", saved, " is not listed; using 0"));
    engine::World::Current().prefs().SetInt("Idioma", 0);
    return 0;
  }
  return saved;
}

void Language::SetLanguageList(std::vector<LanguageObject> list) {
  // The list must be in place first, since its size is the bound for the check. Texts already
  // shown stay as they are until UpdateTranslate.
  languageList = std::move(list);
  languageId = LoadSavedIndex(static_cast<int>(languageList.size()));
}

void Language::Awake() {
  languageId = LoadSavedIndex(static_cast<int>(languageList.size()));
}

void Language::Start() {
  UpdateTranslate();
}

void Language::UpdateLanguage(int nLanguageId) {
  // A refused number leaves both languageId and the saved preference as they were.
  if (nLanguageId < 0 || static_cast<size_t>(nLanguageId) >= languageList.size()) {
    lg::Warning(lg::Cat("language ", nLanguageId, " is not listed"));
    return;
  }
  languageId = nLanguageId;
  gameObject()->world().prefs().SetInt("Idioma", languageId);
}

void Language::UpdateTranslate() {
  // Entries without a reference in owners_ are kept, because nothing here can tell whether they
  // still exist; they must be taken out with RemoveOptionalTranslate before they are destroyed.
  std::erase_if(optionalTranslate, [this](ITranslate* t) {
    auto it = owners_.find(t);
    if (it == owners_.end() || !it->second.IsGoneOrDestroying()) return false;
    // The reference goes along with the pointer, or a new translator at the same address could be
    // taken for the destroyed one.
    owners_.erase(it);
    return true;
  });
  // Walks a copy because a Translate call may add or remove translators, which would invalidate
  // iterators into the member list.
  auto list = optionalTranslate;
  for (ITranslate* t : list) {
    auto it = owners_.find(t);
    if (it != owners_.end() && it->second.IsGoneOrDestroying()) continue;  // gone meanwhile
    t->Translate(languageId);
  }
}

void Language::AddOptionalTranslate(ITranslate* translateObject) {
  if (!translateObject) return;
  // Adding the same object twice has no effect, so one pass does not translate it twice.
  if (std::find(optionalTranslate.begin(), optionalTranslate.end(), translateObject) ==
      optionalTranslate.end()) {
    optionalTranslate.push_back(translateObject);
    // The cast gives null for a translator that is not an engine object; it then gets no entry in
    // owners_ and its lifetime is not watched.
    if (auto* object = dynamic_cast<engine::Object*>(translateObject))
      owners_[translateObject] = engine::Ref<engine::Object>(object);
  }
}

void Language::RemoveOptionalTranslate(ITranslate* translateObject) {
  std::erase(optionalTranslate, translateObject);
  owners_.erase(translateObject);
}

std::string Language::GetLanguageSimpleItem(int itemId) const {
  if (itemId < 0 || static_cast<size_t>(itemId) >= languageSimpleItem.size()) {
    lg::Warning(lg::Cat("no language item ", itemId));
    return {};
  }
  // Uses languageId as it stands, so the answer follows UpdateLanguage at once, before
  // UpdateTranslate has run.
  return languageSimpleItem[itemId].GetTranslate(languageId);
}
