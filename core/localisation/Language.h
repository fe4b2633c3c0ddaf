#pragma once
// The game language index (saved under "Idioma") and the objects re-translated when it
// changes. A saved index outside the language list is replaced by 0 at load; without a saved
// index the system's locale decides.
//
// One numbering holds for the game language index, the options' text language ("languageId")
// and the entries of every language-indexed record: 0 English, 1 Portuguese.

#include <map>
#include <string>
#include <vector>

#include "data/LanguageRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

inline constexpr const char* kLanguageCodes[] = {"en", "pt"};
inline constexpr int kLanguageCount = 2;

// The language the system's locale asks for, for a player who has not chosen one: the first
// entry of the priority list LANGUAGE, unless the locale is C or POSIX; else the locale (LC_ALL,
// else LC_MESSAGES, else LANG). "pt…" is Portuguese, anything else English.
int SystemLanguageIndex();
// The saved game language index, or the system's when none is saved (not checked against a
// list).
int SavedGameLanguage(engine::World& world);

class ITranslate {
 public:
  virtual ~ITranslate() = default;
  virtual void Translate(int languageId) = 0;
};

struct LanguageObject {
  std::string name;
  int id = 0;
  std::string icon;  // sprite path
  const std::string& Name() const { return name; }
  int Id() const { return id; }
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("id", id);
    v("icon", icon);
  }
};

// The language list as a data asset.
struct LanguageList {
  std::vector<LanguageObject> languageList;
  template <class V>
  void Fields(V& v) {
    v("languageList", languageList);
  }
};

class Language : public engine::Component {
 public:
  std::vector<ITranslate*> optionalTranslate;
  std::vector<LanguageObject> languageList;
  std::vector<LanguageSimpleItem> languageSimpleItem;
  int languageId = 0;
  std::vector<LanguageItem> languageItem;

  int LanguageId() const { return languageId; }
  // Sets the list and reads the saved index against it (a language object made before its
  // list was known reads the saved index again here).
  void SetLanguageList(std::vector<LanguageObject> list);
  const std::vector<LanguageObject>& LanguageList() const { return languageList; }
  // Sets and saves the index; an index outside the list is refused with a log line.
  void UpdateLanguage(int nLanguageId);
  void UpdateTranslate();
  void AddOptionalTranslate(ITranslate* translateObject);
  void RemoveOptionalTranslate(ITranslate* translateObject);
  std::string GetLanguageSimpleItem(int itemId) const;

  // The saved index (the system's when absent), 0 when outside a list of languageCount entries
  // (a saved index outside a non-empty list is rewritten as 0; with no list the saved value is
  // left alone).
  static int LoadSavedIndex(int languageCount);

  void Awake() override;
  void Start() override;

 private:
  // The world objects among the registered, so that a destroyed one is dropped, never called.
  std::map<ITranslate*, engine::Ref<engine::Object>> owners_;
};

struct LocalTranslate {
  std::vector<LanguageItem> translate;
  int lastLanguage = -1;
  bool IsLoaded(int languageId) const { return languageId == lastLanguage; }
  void Translate(int languageId) { lastLanguage = languageId; }
};
