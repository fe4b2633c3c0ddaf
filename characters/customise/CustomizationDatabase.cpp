/*
 * Looks options up by key: each getter passes its list, the key and the member to compare to one
 * linear search.
 */
#include "characters/customise/CustomizationDatabase.h"

namespace {
// Compares that member of each record with key in authored order, so of two records with the same
// key the earlier wins. The result points into list and is valid only while that vector is
// unchanged.
template <class T, class K, class F>
const T* First(const std::vector<T>& list, K key, F field) {
  for (const T& e : list)
    if (e.*field == key) return &e;
  return nullptr;
}
}  // namespace

const PersonalityConfiguration* RaceConfiguration::GetPersonalityConfiguration(
    UserTransformationType type) const {
  return First(personalityConfiguration, type, &PersonalityConfiguration::transformationType);
}

const BodyConfiguration* RaceConfiguration::GetBody(UserBodyType type) const {
  return First(bodyData, type, &BodyConfiguration::type);
}

const PersonalityVariation* RaceConfiguration::GetPersonalityVariation(
    const PersonalityConfiguration& configuration, UserPersonalityType personality) {
  return First(configuration.variationData, personality, &PersonalityVariation::personality);
}

const RaceConfiguration* CustomizationDatabase::GetRace(UserRace race) const {
  return First(raceDatabase, race, &RaceConfiguration::race);
}
