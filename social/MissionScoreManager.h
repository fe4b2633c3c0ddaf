#pragma once
// Counts the local player's kills into the objectives of every active mission and tells when
// a mission's objectives are all met. A per-character mission counts on the step of the
// character it was accepted for; a step index past the mission's steps counts nothing.

#include <string>
#include <vector>

#include "data/Missions.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace QRT {
class MissionManager;
struct MissionLoadData;
}  // namespace QRT

class MissionScoreManager : public engine::Component {
 public:
  engine::Ref<QRT::MissionManager> _missionManager;
  int defaultValue = 1;  // what one kill adds to a slot

  // One kill made with the character of that unique id, in beast form or not; saves once.
  void AddScore(bool isBeast, const std::string& characterId);
  void IncreaseScore(int missionId, MissionType missionType,
                     const std::vector<QRT::MissionObjective>& missionObjective,
                     MissionDefeatType defeatType);
  // Marks the mission's records as waiting for their reward once it is finished.
  void OnIncreaseScore(const MissionProperty& property);
  bool CheckForFinish(const MissionProperty& property) const;
  std::string GetOptionalValue(const MissionProperty& property) const;
  // The first saved record with the mission's id (any type).
  QRT::MissionLoadData* GetData(const MissionProperty& property) const;
};
