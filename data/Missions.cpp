/*
 * Finds missions by scanning lists in order, so the first match wins among duplicates. Results
 * point into the catalogue and become invalid once its vectors change.
 */
#include "data/Missions.h"

#include <array>

std::string MissionTypeName(MissionType type) {
  static const std::array<const char*, 6> names = {"character", "transformation", "money",
                                                   "item",      "unique",         "technique"};
  int n = static_cast<int>(type);
  // Guards the table: type 5 gives "technique", while a cast value of 6 comes back as "6".
  if (n < 0 || n >= static_cast<int>(names.size())) return std::to_string(n);
  return names[n];
}

const MissionStep* MissionProperty::GetStep(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= steps.size()) return nullptr;
  return &steps[index];
}

const std::vector<MissionProperty>& GameMission::GetData(MissionType type) const {
  // Static because the reference returned must outlive the call.
  static const std::vector<MissionProperty> none;
  for (const auto& l : database)
    if (l.type == type) return l.data;
  return none;
}

const MissionProperty* GameMission::GetProperty(MissionType type, int id) const {
  for (const auto& m : GetData(type))
    if (m.id == id) return &m;
  return nullptr;
}
