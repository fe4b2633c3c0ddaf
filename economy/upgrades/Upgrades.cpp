/*
 * Stores attribute levels in the preferences and turns them into bonus factors. Both public loads
 * of UpgradeItemStart end in LoadLevels, which overwrites the level of each track, so loading
 * another form replaces the one before. GetUpgrades writes levels out by position and
 * GetUpgradesFactor reads them back the same way, so sender and receiver need their tracks in the
 * same order.
 */
#include "economy/upgrades/Upgrades.h"

#include "characters/PlayerInfo.h"
#include "core/DeveloperComponents.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace Zelvor::UpgradeSave {

// For example, "Power", character 3, alternative 1 gives "Power31", and the beast form in list 2
// gives "Power31b2". Under a changed format, levels already saved would no longer be found and
// would read as 0.
std::string UpgradeItemSave::Key(const std::string& upgradeName, int characterID, int alternativeID,
                                 bool isBeast, int selectedListId) {
  std::string key = upgradeName + std::to_string(characterID) + std::to_string(alternativeID);
  if (isBeast) key += "b";
  if (selectedListId != 0) key += std::to_string(selectedListId);
  return key;
}

bool UpgradeItemSave::SaveUpgradeItem(const std::string& upgradeName, int currentUpgrade,
                                      int characterID, int alternativeID, bool isBeast,
                                      int selectedListId, UpgradeType) {
  return engine::World::Current().prefs().SetInt(
      Key(upgradeName, characterID, alternativeID, isBeast, selectedListId), currentUpgrade);
}

// A form with nothing saved reads as level 0. The type is not part of the key: tracks are told
// apart by upgradeName alone.
int UpgradeItemSave::GetUpgradeSave(const std::string& upgradeName, int characterID,
                                    int alternativeID, bool isBeast, int selectedListId,
                                    UpgradeType) {
  return engine::World::Current().prefs().GetInt(
      Key(upgradeName, characterID, alternativeID, isBeast, selectedListId), 0);
}

}  // namespace Zelvor::UpgradeSave

int UpgradeAttribute::abc = 0;

// The developer component `Ignore` lives beside the one counter it touches, so that core/
// needs nothing of the economy.
void Ignore::XXX() {
  ++UpgradeAttribute::abc;
}

// The first match wins. The pointer leads into upgradeList, so it must not be kept across a change
// to that list.
UpgradeAttribute* UpgradeAttributesManager::GetUpgradeByType(UpgradeType type) {
  for (auto& u : upgradeList)
    if (u.GetUpgradeType() == type) return &u;
  return nullptr;
}

std::vector<int> UpgradeAttributesManager::GetUpgrades() const {
  std::vector<int> out;
  for (const auto& u : upgradeList) out.push_back(u.ClampLevel(u.upgrade));
  return out;
}

std::vector<float> UpgradeAttributesManager::GetUpgradesFactor(
    const std::vector<int>& upgrades) const {
  std::vector<float> out;
  // With three tracks of maximum 5 and factor 0.1, the levels {3, 9} give 0.3, 0.5 and 0. Surplus
  // entries are ignored.
  for (size_t i = 0; i < upgradeList.size(); ++i)
    out.push_back(upgradeList[i].ConvertUpgradeToFactor(i < upgrades.size() ? upgrades[i] : 0));
  return out;
}

std::vector<float> UpgradeAttributesManager::GetUpgradesFactor() const {
  std::vector<float> out;
  for (const auto& u : upgradeList) out.push_back(u.GetUpgradeValue());
  return out;
}

void UpgradeItemStart::Load() {
  LoadAttributes();
}

void UpgradeItemStart::LoadAttributes() {
  // Without player info the tracks keep the levels they hold.
  if (!playerInfo) return;
  const PlayerProperties& p = playerInfo->PlayerProperties;
  LoadLevels(p.selectedCharacterID, p.selectedAlternative, p.selectedCharacterList);
}

void UpgradeItemStart::LoadAttributesOfCharacterStore(int characterSelectedIDMenu,
                                                      int characterAlternativeIDMenu,
                                                      int characterSelectionMenu) {
  LoadLevels(characterSelectedIDMenu, characterAlternativeIDMenu, characterSelectionMenu);
}

void UpgradeItemStart::LoadLevels(int characterId, int alternativeId, int listId) {
  if (!upgradeAttributesManager) return;
  // Reads the keys without the beast mark. Levels are stored as saved and clamped only when they
  // are used.
  for (auto& track : upgradeAttributesManager->upgradeList)
    track.SetUpgrade(Zelvor::UpgradeSave::UpgradeItemSave::GetUpgradeSave(
        track.upgradeObject.upgradeName, characterId, alternativeId, false, listId,
        track.GetUpgradeType()));
}
