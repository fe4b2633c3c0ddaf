/*
 * Keeps the active missions in two lists, loadedMissions with the definitions and saveData with
 * the progress, matched by id and type. Load fills both, RegisterMission adds to both, and Forget
 * removes from both. The whole of saveData is stored as one text under "MissionData", while each
 * mission's step index has a key of its own and outlives the mission. FinishMission writes the
 * step, the rewards and the shortened list in one group and changes the lists in memory only after
 * it lands.
 */
#include "social/MissionManager.h"

#include <algorithm>

#include "economy/money/Amounts.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "ui/NotSaved.h"

namespace lg = engine::log;

// The count stops at the objective: 8 plus 5 against an objective of 10 is stored as 10 and
// Complete.
void MissionDefeatSlot::IncreaseScore(int value, int objective) {
  defeatCount = AddAmounts(defeatCount, value);
  if (defeatCount >= objective) {
    defeatCount = objective;
    status = MissionDefeatSlotStatus::Complete;
  }
}

namespace QRT {

// One open slot per objective, in the same order, so a slot belongs to the objective at its index.
MissionLoadData::MissionLoadData(int missionId, MissionType missionType,
                                 const std::vector<MissionObjective>& objectives)
    : id(missionId), type(missionType), DefeatSlots(objectives.size()) {}

void MissionManager::Load() {
  std::string text = engine::World::Current().prefs().GetString("MissionData");
  if (!text.empty()) {
    // Parsed into a local list, so a failed read cannot leave half-read records in saveData.
    std::vector<MissionLoadData> loaded;
    std::string error;
    if (!engine::json::FromText(text, loaded, &error, "saved MissionData")) {
      lg::Error(error + "; it is kept aside under \"" + kDamagedKey +
                "\" and no missions are kept");
      // Cleared before SaveMissionProgress, which writes whatever saveData holds. The copy aside
      // and the emptied list share one group, so the unreadable text is not replaced without its
      // copy being kept.
      saveData.clear();
      engine::PreferenceStore& prefs = engine::World::Current().prefs();
      auto group = prefs.Begin();
      if (!prefs.SetString(kDamagedKey, text) || !SaveMissionProgress() || !group.Commit())
        lg::Error("the damaged MissionData could not be set aside; it stays as it was");
      return;
    }
    saveData = std::move(loaded);
  }
  if (!configuration) return;
  // A record whose mission is no longer in the configuration gets no definition but stays in
  // saveData, and is written back with the others.
  for (const auto& record : saveData)
    if (const MissionProperty* p = FindProperty(*configuration, record.type, record.id))
      loadedMissions.push_back(*p);
}

// The result points into configuration, so it is valid only while that object lives.
const MissionProperty* MissionManager::FindProperty(const ConfiguracaoPelquin& configuration,
                                                    MissionType type, int id) {
  if (const MissionProperty* p = configuration.gameMission.GetProperty(type, id)) return p;
  // A character's own missions (its store page) are kept in the roster.
  for (const auto& list : configuration.gameCharacterList)
    for (const auto& tree : list.characterTree)
      for (const auto& alternative : tree.characterAlternatives)
        for (const auto& character : alternative.character)
          for (const auto& m : character.missions)
            if (m.type == type && m.id == id) return &m;
  return nullptr;
}

// Gives the first mission of that type. The pointer goes into loadedMissions, so registering or
// dropping a mission can invalidate it.
const MissionProperty* MissionManager::GetMission(MissionType type) const {
  for (const auto& m : loadedMissions)
    if (m.type == type) return &m;
  return nullptr;
}

MissionLoadData* MissionManager::GetData(const MissionProperty& property) {
  for (auto& d : saveData)
    if (d.id == property.id && d.type == property.type) return &d;
  return nullptr;
}

void MissionManager::RegisterMission(int step, const MissionProperty& property,
                                     const std::string& optionalValue) {
  // Looked up before either list is touched, so an unknown step leaves the board unchanged.
  const MissionStep* s = property.GetStep(step);
  if (!s) {
    lg::Error(lg::Cat("mission ", property.id, " has no step ", step));
    return;
  }
  loadedMissions.push_back(property);
  MissionLoadData record(property.id, property.type, s->objective);
  record.optionalValue = optionalValue;
  saveData.push_back(std::move(record));
  SaveMissionProgress();
}

namespace {

// The records without the one of property's mission.
std::vector<MissionLoadData> Without(const std::vector<MissionLoadData>& records,
                                     const MissionProperty& property) {
  // Works on a copy, so the text to be stored can lose the mission while saveData still holds it.
  std::vector<MissionLoadData> rest;
  for (const auto& record : records)
    if (record.id != property.id || record.type != property.type) rest.push_back(record);
  return rest;
}

}  // namespace

void MissionManager::DeclineMission(const MissionProperty& property) {
  // Nothing is written when no saved record was removed, since the stored text would be the same.
  if (Forget(property)) SaveMissionProgress();
}

bool MissionManager::Forget(const MissionProperty& property) {
  // property may be the active entry itself, which the first erase frees.
  auto same = [id = property.id, type = property.type](const auto& m) {
    return m.id == id && m.type == type;
  };
  if (auto it = std::find_if(loadedMissions.begin(), loadedMissions.end(), same);
      it != loadedMissions.end())
    loadedMissions.erase(it);
  auto it = std::find_if(saveData.begin(), saveData.end(), same);
  if (it == saveData.end()) return false;
  saveData.erase(it);
  return true;
}

std::string MissionManager::StepKey(const MissionProperty& property, const std::string& targetId) {
  // With the same type, id 1 with target "23" and id 12 with target "3" both end in "123".
  // Changing the format would lose the steps already stored.
  return "Mission Step" + MissionTypeName(property.type) + std::to_string(property.id) + targetId;
}

int MissionManager::GetMissionStep(const MissionProperty& property,
                                   const std::string& targetId) const {
  return engine::World::Current().prefs().GetInt(StepKey(property, targetId), 0);
}

bool MissionManager::SaveMissionStep(const MissionProperty& property, int step,
                                     const std::string& targetId) {
  return engine::World::Current().prefs().SetInt(StepKey(property, targetId), step);
}

std::vector<std::shared_ptr<BaseRewardItem>> MissionManager::FinishMission(
    const MissionProperty& property, const std::string& optionalValue) {
  // Only missions with setCharacterId count steps per target; the others share one index, though
  // PayReward still receives optionalValue.
  const std::string target = property.setCharacterId ? optionalValue : std::string();
  int step = GetMissionStep(property, target);
  const MissionStep* current = property.GetStep(step);
  if (!current) {
    lg::Error(lg::Cat("mission ", property.id, " has no step ", step, "; nothing is paid"));
    return {};
  }
  // Copied because current points into property, which may be freed once the group lands.
  std::vector<std::shared_ptr<BaseRewardItem>> rewards = current->reward;
  // The step, its rewards and the mission leaving the board land together.
  engine::PreferenceStore& prefs = engine::World::Current().prefs();
  auto group = prefs.Begin();
  // A looping mission keeps its step, so the same rewards are due next time. Otherwise, after the
  // last step, the index equals the number of steps, and a later call finds no step and pays
  // nothing.
  if (!property.loop && !SaveMissionStep(property, step + 1, target)) return NotSaved();
  PayReward(rewards, optionalValue);
  if (!prefs.SetString("MissionData", engine::json::ToText(Without(saveData, property))))
    return NotSaved();
  const MissionProperty finished = property;  // property may be an entry the decline frees
  engine::Ref<MissionManager> self(this);
  // The board changes only on landing, so a failed save leaves the mission in memory to be
  // collected again.
  group.OnLanded([self, finished] {
    if (self) self->Forget(finished);
  });
  if (!group.Commit()) return NotSaved();
  return rewards;
}

std::vector<std::shared_ptr<BaseRewardItem>> MissionManager::NotSaved() {
  ShowNotSaved();
  return {};
}

void MissionManager::OverrideMissionStep(const MissionProperty& property) {
  // This index is one past the last step, so FinishMission finds nothing to pay. Step keys with a
  // target are not touched.
  SaveMissionStep(property, static_cast<int>(property.steps.size()));
}

void MissionManager::PayReward(const std::vector<std::shared_ptr<BaseRewardItem>>& rewardList,
                               const std::string& optionalValue) {
  // Empty entries in the list are skipped.
  for (const auto& reward : rewardList)
    if (reward) reward->GetReward(optionalValue);
}

bool MissionManager::SaveMissionProgress() {
  return engine::World::Current().prefs().SetString("MissionData", engine::json::ToText(saveData));
}

}  // namespace QRT
