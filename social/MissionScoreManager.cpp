/*
 * Turns one kill into mission progress in the mission manager's saveData. AddScore walks the
 * loaded missions, finds the step each one is on and hands its objectives to IncreaseScore, which
 * adds to the matching slots. OnIncreaseScore then asks CheckForFinish whether a slot is still
 * open and, if none is, changes the record's status. The records are shared state owned by the
 * manager, so a missing manager makes each method do nothing or return an empty result.
 */
#include "social/MissionScoreManager.h"

#include "engine/core/Log.h"
#include "social/MissionManager.h"

namespace lg = engine::log;

void MissionScoreManager::AddScore(bool isBeast, const std::string& characterId) {
  QRT::MissionManager* missions = _missionManager.Get();
  if (!missions || missions->loadedMissions.empty()) return;
  // A copy: granting nothing here, but the list must not move under the loop.
  const std::vector<MissionProperty> active = missions->loadedMissions;
  for (const auto& mission : active) {
    // A per-character mission counts on the step of the character it was accepted for.
    const std::string target = mission.setCharacterId ? GetOptionalValue(mission) : std::string();
    int index = missions->GetMissionStep(mission, target);
    const MissionStep* step = mission.GetStep(index);
    // The null check must come before step is read below; a mission with a bad index is skipped
    // while the others still count the kill.
    if (!step) {
      lg::Warning(lg::Cat("mission ", mission.id, ": step ", index, " is past its steps"));
      continue;
    }
    if (step->optionalConfig.useUniqueId && step->optionalConfig.uniqueId != characterId) continue;
    // IncreaseScore compares defeat types exactly, so a beast kill needs two passes. With
    // objectives {All, Beasts}, a beast kill adds to slots 0 and 1, while any other kill adds to
    // slot 0 only.
    IncreaseScore(mission.id, mission.type, step->objective, MissionDefeatType::All);
    if (isBeast)
      IncreaseScore(mission.id, mission.type, step->objective, MissionDefeatType::Beasts);
    OnIncreaseScore(mission);
  }
  missions->SaveMissionProgress();
}

void MissionScoreManager::IncreaseScore(int missionId, MissionType missionType,
                                        const std::vector<QRT::MissionObjective>& missionObjective,
                                        MissionDefeatType defeatType) {
  QRT::MissionManager* missions = _missionManager.Get();
  if (!missions) return;
  for (size_t i = 0; i < missionObjective.size(); ++i) {
    if (missionObjective[i].defeatType != defeatType) continue;
    for (auto& record : missions->saveData) {
      if (record.id != missionId || record.type != missionType) continue;
      // Slot i belongs to objective i, so the order of both lists must agree; a record with fewer
      // slots than objectives ignores the rest.
      if (i >= record.DefeatSlots.size()) continue;
      record.DefeatSlots[i].IncreaseScore(defaultValue, missionObjective[i].defeatCount);
    }
  }
}

void MissionScoreManager::OnIncreaseScore(const MissionProperty& property) {
  QRT::MissionManager* missions = _missionManager.Get();
  if (!missions || !CheckForFinish(property)) return;
  for (auto& record : missions->saveData)
    if (record.id == property.id && record.type == property.type &&
        record.status != QRT::MissionStatus::WaitingReward)
      record.status = QRT::MissionStatus::WaitingReward;
}

bool MissionScoreManager::CheckForFinish(const MissionProperty& property) const {
  QRT::MissionManager* missions = _missionManager.Get();
  if (!missions || missions->saveData.empty()) return false;
  // One open slot in any matching record holds the mission back. With no matching record the
  // result is true, which is harmless in OnIncreaseScore because its loop then finds nothing to
  // mark.
  for (const auto& record : missions->saveData) {
    if (record.id != property.id || record.type != property.type) continue;
    for (const auto& slot : record.DefeatSlots)
      if (slot.status == MissionDefeatSlotStatus::Open) return false;
  }
  return true;
}

std::string MissionScoreManager::GetOptionalValue(const MissionProperty& property) const {
  if (QRT::MissionManager* missions = _missionManager.Get())
    for (const auto& record : missions->saveData)
      if (record.id == property.id && record.type == property.type && !record.DefeatSlots.empty())
        return record.optionalValue;
  return {};
}

// The pointer leads into saveData and is not owned by the caller.
QRT::MissionLoadData* MissionScoreManager::GetData(const MissionProperty& property) const {
  if (QRT::MissionManager* missions = _missionManager.Get())
    for (auto& record : missions->saveData)
      if (record.id == property.id) return &record;
  return nullptr;
}
