/*
 * Picks texts by record number and language, and logs a record number outside its list. The
 * getters answer in the language held in idioma, while Traduzir takes the language as an argument,
 * pushes the texts to the labels and then saves that number.
 */
#include "core/localisation/IdiomaConfig.h"

#include "data/LanguageRecords.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

std::string IdiomaConfig::GetTranslateFeedback(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= traducaoFeedback.size()) {
    lg::Warning(lg::Cat("no translation feedback ", index));
    return {};
  }
  return LanguageEntry(traducaoFeedback[index].traducoes, idioma, "translation feedback");
}

std::string IdiomaConfig::GetTranslate(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= traducao.size()) {
    lg::Warning(lg::Cat("no translation ", index));
    return {};
  }
  return LanguageEntry(traducao[index].traducoes, idioma, "translation");
}

void IdiomaConfig::Traduzir(int idiomaID) {
  for (const auto& t : traducao) {
    std::string text = LanguageEntry(t.traducoes, idiomaID, "translation");
    // A label can be an empty function, and calling one would throw, so it is skipped.
    for (const auto& label : t.traducaoText)
      if (label) label(text);
  }
  SaveLanguage(idiomaID);
}

void IdiomaConfig::SaveLanguage(int languageID) {
  // Language reads the same "Idioma" key at Awake, so a number must mean the same language in both
  // lists.
  engine::World::Current().prefs().SetInt("Idioma", languageID);
}
