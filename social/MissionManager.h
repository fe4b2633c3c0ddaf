#pragma once
// Active missions and their saved progress ("MissionData"), and the per-mission step keys.

#include <memory>
#include <string>
#include <vector>

#include "data/Configuration.h"
#include "engine/core/Component.h"

enum class MissionDefeatSlotStatus { Open = 0, Complete };

struct MissionDefeatSlot {
  int defeatCount = 0;
  MissionDefeatSlotStatus status = MissionDefeatSlotStatus::Open;
  void IncreaseScore(int value, int objective);
  template <class V>
  void Fields(V& v) {
    v("defeatCount", defeatCount);
    v("status", status);
  }
};

namespace QRT {

enum class MissionStatus { Default = 0, OnMission, Feedback, WaitingReward };

struct MissionLoadData {
  int id = 0;
  std::string optionalValue;
  MissionType type = MissionType::character;
  MissionStatus status = MissionStatus::OnMission;
  std::vector<MissionDefeatSlot> DefeatSlots;
  MissionLoadData() = default;
  MissionLoadData(int missionId, MissionType missionType,
                  const std::vector<MissionObjective>& objectives);
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("optionalValue", optionalValue);
    v("type", type);
    v("status", status);
    v("DefeatSlots", DefeatSlots);
  }
};

class MissionManager : public engine::Component {
 public:
  std::vector<MissionProperty> loadedMissions;
  std::vector<MissionLoadData> saveData;
  std::shared_ptr<const ConfiguracaoPelquin> configuration;

  // Reads "MissionData"; an unreadable value is logged and rewritten as no missions.
  virtual void Load();
  const MissionProperty* GetMission(MissionType type) const;
  MissionLoadData* GetData(const MissionProperty& property);
  void RegisterMission(int step, const MissionProperty& property, const std::string& optionalValue);
  void DeclineMission(const MissionProperty& property);
  int GetMissionStep(const MissionProperty& property, const std::string& targetId = {}) const;
  void SaveMissionStep(const MissionProperty& property, int step, const std::string& targetId = {});
  void SaveMissionProgress();
  static std::string StepKey(const MissionProperty& property, const std::string& targetId);
};

}  // namespace QRT

// Counts kills into the active missions' objectives.
class MissionScoreManager : public engine::Component {
 public:
  engine::Ref<QRT::MissionManager> _missionManager;
  int defaultValue = 1;
};

enum class Rank { All = 0, Kill, Death };

// In-memory kill and death counters of the selected character.
class RankingCharacter : public engine::Component {
 public:
  int kills = 0;
  int deaths = 0;
  void IncreaseRank(Rank rank);
};
