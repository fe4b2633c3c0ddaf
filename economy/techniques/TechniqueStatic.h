#pragma once
// The techniques of one character at a time (the last one configured: the current character
// at start-up, the one the technique store browses, a reward's) and those the player owns of
// it, saved per character under "Technique" + the uniqueId of its alternative's first form as a
// JSON array of {"id": n} in the order they were gained, whichever form the store showed. Lists
// saved under another form of the alternative join it, once, when it is read. Every owned
// technique is available to the fighter.

#include <memory>
#include <string>
#include <vector>

#include "data/Configuration.h"
#include "data/Roster.h"
#include "economy/money/Landing.h"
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

  // The saved key of a character's techniques, by the id keyId gives.
  static std::string Key(const std::string& characterId);
  // The id the techniques of the form of that uniqueId are saved under: its alternative's first
  // form's (the id itself when the roster does not know it).
  std::string KeyId(const std::string& uniqueId) const;
  // That id for the character configured last.
  const std::string& HeldId() const { return heldId_; }

  virtual void Configure(const Character& character);
  void LoadData(const Character& character);
  // Adds a technique to those owned, in the preference store's open group; the list held here
  // changes once the group has landed. False when it could not be saved.
  bool Register(const BaseTechniqueProperty& property, const std::string& characterUniqueId);
  void Save(const std::string& characterUniqueId);
  // Gives a technique to the character of that unique id (made the held character); refused
  // (logged) when no character has that id.
  bool RewardTechnique(const std::shared_ptr<BaseTechniqueProperty>& property,
                       const std::string& uniqueId);
  bool TechniqueUnlocked(int index) const;
  // The first store entry of that technique; null (logged) when none.
  const TechniqueSelectionObject* GetTechniqueSelection(int techniqueId) const;
  const std::vector<TechniqueSelectionObject>& TecniqueSelection() const { return techniqueObject; }
  const std::vector<std::shared_ptr<BaseTechniqueProperty>>& TechniqueList() const {
    return techniqueList;
  }
  const std::vector<std::shared_ptr<BaseTechniqueProperty>>& UserTechniques() const {
    return userTechniques;
  }
  const std::vector<TechniqueData>& Data() const { return techniqueData; }

 private:
  const std::vector<TechniqueData>& Owned() const { return landing_.Current(techniqueData); }
  void MoveFormerKeys(const std::string& firstFormId);
  std::string heldId_;
  Landing<std::vector<TechniqueData>> landing_;
};
