#include "economy/techniques/TechniqueStatic.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace lg = engine::log;

void TechniqueStatic::Configure(const Character& character) {
  techniqueList = character.GetTechniques(0);
  techniqueObject = character.GetTechniqueSelection(0);
  LoadData(character);
}

void TechniqueStatic::LoadData(const Character& character) {
  techniqueData.clear();
  userTechniques.clear();
  std::string text = engine::World::Current().prefs().GetString("Technique" + character.uniqueId);
  if (text.empty()) return;
  std::string error;
  if (!engine::json::FromText(text, techniqueData, &error, "saved techniques")) {
    lg::Error(error + "; no techniques are kept");
    techniqueData.clear();
    Save(character.uniqueId);
    return;
  }
  for (const auto& owned : techniqueData)
    for (const auto& t : techniqueList)
      if (t && t->id == owned.id) userTechniques.push_back(t);
}

bool TechniqueStatic::Register(const BaseTechniqueProperty& property,
                               const std::string& characterUniqueId) {
  for (const auto& d : Owned())
    if (d.id == property.id) {
      lg::Info("Already Registred!");
      return true;
    }
  std::vector<TechniqueData> next = Owned();
  next.emplace_back(property.id);
  return landing_.Save(techniqueData, std::move(next),
                       [&characterUniqueId](engine::PreferenceStore& prefs,
                                            const std::vector<TechniqueData>& owned) {
                         return prefs.SetString("Technique" + characterUniqueId,
                                                engine::json::ToText(owned));
                       });
}

void TechniqueStatic::Save(const std::string& characterUniqueId) {
  engine::World::Current().prefs().SetString("Technique" + characterUniqueId,
                                             engine::json::ToText(techniqueData));
}

bool TechniqueStatic::RewardTechnique(const std::shared_ptr<BaseTechniqueProperty>& property,
                                      const std::string& uniqueId) {
  const Character* character =
      configuration && property ? configuration->GetCharacterByCode(uniqueId) : nullptr;
  if (!character) {
    lg::Error("technique reward: no character has the id '" + uniqueId + "'");
    return false;
  }
  Configure(*character);
  auto group = engine::World::Current().prefs().Begin();
  if (!Register(*property, uniqueId)) return false;
  engine::Ref<TechniqueStatic> self(this);
  group.OnLanded([self, property] {
    if (!self) return;
    for (const auto& owned : self->userTechniques)
      if (owned && owned->id == property->id) return;
    self->userTechniques.push_back(property);
  });
  return group.Commit();
}

bool TechniqueStatic::TechniqueUnlocked(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= techniqueList.size() || !techniqueList[index])
    return false;
  for (const auto& d : techniqueData)
    if (d.id == techniqueList[index]->id) return true;
  return false;
}

const TechniqueSelectionObject* TechniqueStatic::GetTechniqueSelection(int techniqueId) const {
  for (const auto& entry : techniqueObject)
    if (entry.id == techniqueId) return &entry;
  lg::Warning(lg::Cat("null: no store entry for technique ", techniqueId));
  return nullptr;
}
