/*
 * Loads, merges and saves the list of technique ids owned by one character, and answers which of
 * its techniques are unlocked. Configure takes the character's lists, then LoadData works out the
 * shared id, merges lists saved under other forms and matches the saved ids to technique objects.
 * Register builds a new list and hands it to landing_ to be saved, and RewardTechnique wraps
 * Configure and Register in one call. Key and KeyId decide where a list is kept, so reads and
 * writes must both use them.
 */
#include "economy/techniques/TechniqueStatic.h"

#include <algorithm>

#include "characters/FormKeys.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

std::string TechniqueStatic::Key(const std::string& characterId) {
  return "Technique" + characterId;
}

// Register and Save pass their id through here, so the id of a later form still reaches the first
// form's list.
std::string TechniqueStatic::KeyId(const std::string& uniqueId) const {
  const Character* form = configuration ? configuration->GetCharacterByCode(uniqueId) : nullptr;
  return form ? FirstFormId(configuration.get(), *form) : uniqueId;
}

void TechniqueStatic::Configure(const Character& character) {
  techniqueList = character.GetTechniques(0);
  techniqueObject = character.GetTechniqueSelection(0);
  // Runs last because it looks up owned ids in the techniqueList set above.
  LoadData(character);
}

void TechniqueStatic::MoveFormerKeys(const std::string& id) {
  // Every other form of the alternative whose key is left; their techniques join the first
  // form's list in the order they were gained, and their keys go in the same step.
  engine::PreferenceStore& prefs = engine::World::Current().prefs();
  const CharacterAlternatives* alt =
      configuration ? configuration->GetAlternativeByCode(id) : nullptr;
  if (!alt) return;
  std::vector<std::string> former;
  for (const auto* forms : {&alt->character, &alt->characterBeats})
    for (const Character& form : *forms)
      if (!form.uniqueId.empty() && form.uniqueId != id && prefs.HasKey(Key(form.uniqueId)))
        former.push_back(form.uniqueId);
  // Usually ends here: once merged, the other forms' keys are gone and nothing is rewritten.
  if (former.empty()) return;
  std::vector<TechniqueData> merged;
  auto add = [&merged](const std::string& text, const std::string& from) {
    std::vector<TechniqueData> list;
    std::string error;
    if (text.empty()) return;
    // A list that cannot be parsed adds nothing, yet its key is still deleted or overwritten
    // below.
    if (!engine::json::FromText(text, list, &error, "saved techniques")) {
      lg::Error(error + " of '" + from + "'; its techniques are dropped");
      return;
    }
    for (const TechniqueData& d : list)
      if (std::none_of(merged.begin(), merged.end(), [&](const auto& m) { return m.id == d.id; }))
        merged.push_back(d);
  };
  // The first form's own list goes in first and duplicates are skipped: 3, 5 here and 5, 7 under
  // another form give 3, 5, 7.
  if (prefs.HasKey(Key(id))) add(prefs.GetString(Key(id)), id);
  for (const std::string& from : former) add(prefs.GetString(Key(from)), from);
  // One group covers the merged write and the deletions, so no key is removed without its
  // techniques being saved.
  auto group = prefs.Begin();
  prefs.SetString(Key(id), engine::json::ToText(merged));
  for (const std::string& from : former) prefs.DeleteKey(Key(from));
  if (group.Commit())
    for (const std::string& from : former)
      lg::Info(lg::Cat("techniques of '", id, "' moved from '", from, "'"));
}

void TechniqueStatic::LoadData(const Character& character) {
  techniqueData.clear();
  userTechniques.clear();
  heldId_ = FirstFormId(configuration.get(), character);
  // Must come before the read below, since it may rewrite that very key.
  MoveFormerKeys(heldId_);
  std::string text = engine::World::Current().prefs().GetString(Key(heldId_));
  if (text.empty()) return;
  std::string error;
  if (!engine::json::FromText(text, techniqueData, &error, "saved techniques")) {
    lg::Error(error + "; no techniques are kept");
    techniqueData.clear();
    // The empty list replaces the broken text, so the next load does not fail on it again.
    Save(heldId_);
    return;
  }
  // Follows the saved order. An id that matches no technique of this character stays in
  // techniqueData, so it is saved again, but gets no object here.
  for (const auto& owned : techniqueData)
    for (const auto& t : techniqueList)
      if (t && t->id == owned.id) userTechniques.push_back(t);
}

bool TechniqueStatic::Register(const BaseTechniqueProperty& property,
                               const std::string& characterUniqueId) {
  // Owned() asks landing_ for the current list, because techniqueData changes only after the group
  // lands. A technique already owned counts as success and writes nothing.
  for (const auto& d : Owned())
    if (d.id == property.id) {
      lg::Info("Already Registred!");
      return true;
    }
  // The whole list is written, not just the addition: 2, 4 plus 7 is saved as 2, 4, 7.
  std::vector<TechniqueData> next = Owned();
  next.emplace_back(property.id);
  const std::string key = Key(KeyId(characterUniqueId));
  return landing_.Save(
      techniqueData, std::move(next),
      [&key](engine::PreferenceStore& prefs, const std::vector<TechniqueData>& owned) {
        return prefs.SetString(key, engine::json::ToText(owned));
      });
}

void TechniqueStatic::Save(const std::string& characterUniqueId) {
  engine::World::Current().prefs().SetString(Key(KeyId(characterUniqueId)),
                                             engine::json::ToText(techniqueData));
}

bool TechniqueStatic::RewardTechnique(const std::shared_ptr<BaseTechniqueProperty>& property,
                                      const std::string& uniqueId) {
  const Character* character =
      configuration && property ? configuration->GetCharacterByCode(uniqueId) : nullptr;
  // A null property takes this path too, before the held character is changed.
  if (!character) {
    lg::Error("technique reward: no character has the id '" + uniqueId + "'");
    return false;
  }
  // Replaces the held character and its lists, and they stay replaced even if saving fails
  // afterwards.
  Configure(*character);
  auto group = engine::World::Current().prefs().Begin();
  if (!Register(*property, uniqueId)) return false;
  engine::Ref<TechniqueStatic> self(this);
  // Register leaves userTechniques alone, so the object is added here once the group lands. The
  // loop avoids a second copy when LoadData had already matched it, and self is tested because the
  // component may be gone by then.
  group.OnLanded([self, property] {
    if (!self) return;
    for (const auto& owned : self->userTechniques)
      if (owned && owned->id == property->id) return;
    self->userTechniques.push_back(property);
  });
  return group.Commit();
}

// Takes a position in techniqueList, not a technique id; a position out of range or an empty slot
// counts as locked.
bool TechniqueStatic::TechniqueUnlocked(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= techniqueList.size() || !techniqueList[index])
    return false;
  for (const auto& d : techniqueData)
    if (d.id == techniqueList[index]->id) return true;
  return false;
}

const TechniqueSelectionObject* TechniqueStatic::GetTechniqueSelection(int techniqueId) const {
  // The pointer leads into techniqueObject, which Configure replaces, so callers must copy the
  // entry to keep it.
  for (const auto& entry : techniqueObject)
    if (entry.id == techniqueId) return &entry;
  lg::Warning(lg::Cat("null: no store entry for technique ", techniqueId));
  return nullptr;
}
