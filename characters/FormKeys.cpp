/*
 * Ties the forms of one character alternative to a single storage id and finds data saved under
 * another form's id. FirstFormId turns a form into that id; FindFormerFormKey takes it and probes
 * the other forms through the caller's key builder. Both leave the preferences unchanged.
 */
#include "characters/FormKeys.h"

#include <vector>

#include "data/Configuration.h"
#include "engine/core/PreferenceStore.h"

std::string FindFormerFormKey(const engine::PreferenceStore& prefs,
                              const ConfiguracaoPelquin* configuration,
                              const std::string& firstFormId, const std::string& shownFormId,
                              const std::function<std::string(const std::string& id)>& key) {
  // Only forms of the character's own alternative are looked at; the roster knows them.
  const CharacterAlternatives* alt =
      configuration ? configuration->GetAlternativeByCode(firstFormId) : nullptr;
  if (!alt) return {};
  std::vector<std::string> ids;
  // The shown id is tried first, and only if this alternative holds it; its repeat in the next
  // loops changes no result.
  for (const auto* forms : {&alt->character, &alt->characterBeats})
    for (const Character& form : *forms)
      if (form.uniqueId == shownFormId) ids.push_back(shownFormId);
  for (const auto* forms : {&alt->character, &alt->characterBeats})
    for (const Character& form : *forms) ids.push_back(form.uniqueId);
  for (const std::string& id : ids)
    if (!id.empty() && id != firstFormId && prefs.HasKey(key(id))) return id;
  return {};
}

std::string FirstFormId(const ConfiguracaoPelquin* configuration, const Character& form) {
  // A copy of a roster form matches by uniqueId; a form with an empty id can match by address
  // alone.
  if (configuration)
    for (const CharacterList& list : configuration->gameCharacterList)
      for (const CharacterTree& tree : list.characterTree)
        for (const CharacterAlternatives& alt : tree.characterAlternatives) {
          // front() below needs a normal form, so an alternative with beast forms alone is passed
          // over.
          if (alt.character.empty()) continue;
          for (const auto* forms : {&alt.character, &alt.characterBeats})
            for (const Character& c : *forms)
              if (&c == &form || (!form.uniqueId.empty() && c.uniqueId == form.uniqueId))
                return alt.character.front().uniqueId;
        }
  return form.uniqueId;
}
