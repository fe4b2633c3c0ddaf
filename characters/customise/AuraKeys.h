#pragma once
// The saved unlock progress of an aura for one character, named by the uniqueId of the
// character's first form: "auraStep" + piece id + "aura" + id (adverts watched toward it) and
// "auraUnlocked" + piece id + "aura" + id. A key absent under the first form's id is looked
// for once under the character's other forms (the one shown first) and moved.

#include <string>

struct ConfiguracaoPelquin;

namespace engine {
class PreferenceStore;
}

struct AuraKeys {
  engine::PreferenceStore& prefs;
  const ConfiguracaoPelquin* configuration = nullptr;
  std::string shownFormId;  // where older data was most likely saved

  static std::string Step(int pieceId, const std::string& characterId);
  static std::string Unlocked(int pieceId, const std::string& characterId);
  int ReadStep(int pieceId, const std::string& characterId) const;
  bool ReadUnlocked(int pieceId, const std::string& characterId) const;
};
