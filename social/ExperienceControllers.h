#pragma once
// The two helpers of the experience manager: where the total is saved, and what a new level
// pays. Both write through the preference store's open group, so a gain, its level reward and
// the saved total land together.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DinheiroManager;
class ExperienceComponents;

// The saved total, under the key saveCode.
class ExperienceSaveController : public engine::Component {
 public:
  std::string saveCode = "experience";

  // False when it could not be saved.
  bool SaveExperience(int currentExperience);
  // The saved total; 0 when absent.
  int GetExperience() const;
};

// A level reward: level × rewardFactor of the Universal money, added to its main balance.
class ExperienceRewardController : public engine::Component {
 public:
  engine::Ref<ExperienceComponents> experienceComponents;
  engine::Ref<DinheiroManager> dinheiroManager;

  // False when it could not be paid (no Universal wallet, or the payment not saved).
  bool Reward(int level, int rewardFactor);
};
