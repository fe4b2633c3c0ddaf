#pragma once
// The techniques of the current character and those the player owns, saved per character
// under "Technique" + the character's uniqueId.

#include <memory>
#include <string>
#include <vector>

#include "data/Configuration.h"
#include "data/Roster.h"
#include "engine/core/Component.h"

struct TechniqueData {
  int id = 0;
  TechniqueData() = default;
  explicit TechniqueData(int techniqueId) : id(techniqueId) {}
  template <class V>
  void Fields(V& v) {
    v("id", id);
  }
};

class TechniqueStatic : public engine::Component {
 public:
  std::shared_ptr<const ConfiguracaoPelquin> configuration;
  std::vector<TechniqueSelectionObject> techniqueObject;
  std::vector<std::shared_ptr<BaseTechniqueProperty>> techniqueList;
  std::vector<std::shared_ptr<BaseTechniqueProperty>> userTechniques;
  std::vector<TechniqueData> techniqueData;

  virtual void Configure(const Character& character);
  void LoadData(const Character& character);
  void Register(const BaseTechniqueProperty& property, const std::string& characterUniqueId);
  void Save(const std::string& characterUniqueId);
  // Gives a technique to the character of that unique id (made the held character); refused
  // (logged) when no character has that id.
  bool RewardTechnique(const std::shared_ptr<BaseTechniqueProperty>& property,
                       const std::string& uniqueId);
  bool TechniqueUnlocked(int index) const;
  const std::vector<std::shared_ptr<BaseTechniqueProperty>>& UserTechniques() const {
    return userTechniques;
  }
};
