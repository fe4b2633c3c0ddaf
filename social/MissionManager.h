#pragma once
// Active missions and their saved progress ("MissionData"), and the per-mission step keys
// "Mission Step" + type name + id [+ target character], joined without separators (so two
// missions can share a key: kept as stored data has it).
//
// A mission is accepted with fresh slots for its current step's objectives, counts kills until
// every slot is complete (then waits for its reward), and is collected: the step's rewards are
// paid, the step index moves on unless the mission loops, and the mission ends.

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

  // Reads "MissionData"; an unreadable value is kept aside under "MissionData.damaged" (the
  // latest one), logged and rewritten as no missions, never stopping the start.
  virtual void Load();
  const MissionProperty* GetMission(MissionType type) const;
  MissionLoadData* GetData(const MissionProperty& property);
  void RegisterMission(int step, const MissionProperty& property, const std::string& optionalValue);
  void DeclineMission(const MissionProperty& property);
  // Pays the current step (for that target), advances it unless the mission loops, ends the
  // mission and returns the rewards paid, all in one group of the preference store; nothing
  // for a step index past the last step, and nothing (the player told, the mission kept) when
  // it could not be saved.
  std::vector<std::shared_ptr<BaseRewardItem>> FinishMission(const MissionProperty& property,
                                                             const std::string& optionalValue);
  // Marks every step done (the step index without target = the number of steps).
  void OverrideMissionStep(const MissionProperty& property);
  static void PayReward(const std::vector<std::shared_ptr<BaseRewardItem>>& rewardList,
                        const std::string& optionalValue);
  int GetMissionStep(const MissionProperty& property, const std::string& targetId = {}) const;
  bool SaveMissionStep(const MissionProperty& property, int step, const std::string& targetId = {});
  bool SaveMissionProgress();
  static std::string StepKey(const MissionProperty& property, const std::string& targetId);
  static constexpr const char* kDamagedKey = "MissionData.damaged";
  // The mission of that type and id: the catalogue's, else a character's own in the roster.
  static const MissionProperty* FindProperty(const ConfiguracaoPelquin& configuration,
                                             MissionType type, int id);

 private:
  // Drops the mission from the lists held here; false when it was not on the board.
  bool Forget(const MissionProperty& property);
  // Tells the player a collection was not saved; the empty list of what was paid.
  static std::vector<std::shared_ptr<BaseRewardItem>> NotSaved();
};

}  // namespace QRT
