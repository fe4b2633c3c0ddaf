/*
 * Builds the preference keys for an aura's advert count and unlock flag, and reads both with a
 * fallback to the character's other forms. A value found there is copied under the requested id,
 * so the next read is direct.
 */
#include "characters/customise/AuraKeys.h"

#include "characters/FormKeys.h"
#include "data/Outfit.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

namespace {
const std::string kAura = OutfitTypeName(OutfitType::aura);
}

// The text between the two ids keeps them apart: piece 1 of "23" gives "auraStep1aura23", piece 12
// of "3" gives "auraStep12aura3".
std::string AuraKeys::Step(int pieceId, const std::string& characterId) {
  return "auraStep" + std::to_string(pieceId) + kAura + characterId;
}

std::string AuraKeys::Unlocked(int pieceId, const std::string& characterId) {
  return "auraUnlocked" + std::to_string(pieceId) + kAura + characterId;
}

int AuraKeys::ReadStep(int pieceId, const std::string& characterId) const {
  auto key = [pieceId](const std::string& id) { return Step(pieceId, id); };
  if (!prefs.HasKey(key(characterId))) {
    std::string former = FindFormerFormKey(prefs, configuration, characterId, shownFormId, key);
    if (former.empty()) return 0;
    engine::log::Info(
        engine::log::Cat("aura progress of '", characterId, "' moved from '", former, "'"));
    // This read can write to the preferences although the method is const; the older key remains.
    prefs.SetInt(key(characterId), prefs.GetInt(key(former), 0));
  }
  return prefs.GetInt(key(characterId), 0);
}

bool AuraKeys::ReadUnlocked(int pieceId, const std::string& characterId) const {
  auto key = [pieceId](const std::string& id) { return Unlocked(pieceId, id); };
  // Presence decides, not value: a stored false under the first form's id ends the search.
  if (!prefs.HasKey(key(characterId))) {
    std::string former = FindFormerFormKey(prefs, configuration, characterId, shownFormId, key);
    if (former.empty()) return false;
    engine::log::Info(
        engine::log::Cat("aura unlock of '", characterId, "' moved from '", former, "'"));
    prefs.SetBool(key(characterId), prefs.GetBool(key(former), false));
  }
  return prefs.GetBool(key(characterId), false);
}
