#pragma once
// The mission catalogue: missions by type, their steps, objectives and rewards.

#include <memory>
#include <string>
#include <vector>

#include "data/Rewards.h"
#include "data/Values.h"

enum class MissionType { character = 0, transformation, money, item, unique, technique };
enum class MissionDefeatType { All = 0, GoodCharacters, BadCharacters, Beasts };

// The member name of a mission type, as the step keys write it.
std::string MissionTypeName(MissionType type);

namespace QRT {
struct MissionObjective {
  int defeatCount = 0;
  MissionDefeatType defeatType = MissionDefeatType::All;
  template <class V>
  void Fields(V& v) {
    v("defeatCount", defeatCount);
    v("defeatType", defeatType);
  }
};
}  // namespace QRT

struct MissionArtData {
  std::string name;
  ResourcePath resourcePath;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("resourcePath", resourcePath);
  }
};

struct MissionStepOptionalConfig {
  bool useTransformationId = false;
  int transformationId = 0;
  bool useUniqueId = false;
  std::string uniqueId;
  template <class V>
  void Fields(V& v) {
    v("useTransformationId", useTransformationId);
    v("transformationId", transformationId);
    v("useUniqueId", useUniqueId);
    v("uniqueId", uniqueId);
  }
};

struct MissionStep {
  MissionArtData artData;
  std::vector<QRT::MissionObjective> objective;
  std::vector<std::shared_ptr<BaseRewardItem>> reward;
  MissionStepOptionalConfig optionalConfig;
  template <class V>
  void Fields(V& v) {
    v("artData", artData);
    v("objective", objective);
    v("reward", reward);
    v("optionalConfig", optionalConfig);
  }
};

struct MissionProperty {
  int id = 0;
  MissionType type = MissionType::character;
  std::vector<MissionStep> steps;
  bool loop = false;
  bool avaiable = true;
  bool setCharacterId = false;
  // The step at index, or null outside the list.
  const MissionStep* GetStep(int index) const;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("type", type);
    v("steps", steps);
    v("loop", loop);
    v("avaiable", avaiable);
    v("setCharacterId", setCharacterId);
  }
};

struct GameMissionList {
  MissionType type = MissionType::character;
  std::vector<MissionProperty> data;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("data", data);
  }
};

struct GameMission {
  std::vector<GameMissionList> database;
  // The missions of that type (an empty list when the catalogue has none).
  const std::vector<MissionProperty>& GetData(MissionType type) const;
  const MissionProperty* GetProperty(MissionType type, int id) const;
  template <class V>
  void Fields(V& v) {
    v("database", database);
  }
};
