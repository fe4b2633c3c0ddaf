#pragma once
// Experience points and the level computed from them.

#include <cstdint>
#include <memory>
#include <string>

#include "economy/Amounts.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct ConfiguracaoPelquin;
class Vip;
class DinheiroManager;

namespace TeskarUtils::Experience {
struct ExperienceUtils {
  // F × √E in single precision, truncated.
  static int ComputeLevelByExperience(float modifier, int experience);
  static bool CompareLevel(int currentLevel, int calculedLevel) {
    return currentLevel == calculedLevel;
  }
  static int TotalExperienceToNextLevel(int currentLevel) {
    return (currentLevel + 1) * (100 * currentLevel + 100);
  }
  static int GetExperienceToNextLevel(int currentExperience, int totalExperienceToNextLevel) {
    return totalExperienceToNextLevel - currentExperience;
  }
  static float GetExperienceProgress(int currentExperience, int currentLevel);
};
namespace Reward {
struct Calculator {
  static int RewardCalculator(int currentLevel, int rewardFactor) {
    return AddAmounts(int64_t(currentLevel) * rewardFactor, 0);
  }
};
}  // namespace Reward
}  // namespace TeskarUtils::Experience

struct ExperienceObject {
  int experienceRate = 0;
  int _experienceRate = 0;
  int experienceFactor = 0;
  int GetExperienceRate() const { return experienceRate; }
};

class ExperienceAttributes : public engine::Component {
 public:
  ExperienceObject playerExperience;
  int experienceRewardBase = 0;
  int expPlayerBase = 0;
};

class ExperienceManager : public engine::Component {
 public:
  int level = 0;
  int experience = 0;
  std::string saveCode = "experience";  // the preference key of the total
  std::shared_ptr<const ConfiguracaoPelquin> configuration;
  engine::Ref<Vip> vip;
  engine::Ref<DinheiroManager> dinheiroManager;
  engine::Ref<ExperienceAttributes> experienceAttributes;

  void Exp(int experienceAmout);
  virtual void LoadExperience();
  int CalculeLevel() const;
  void CheckLevelUpdate(int calculedLevel);
  int Level() const { return level; }
  int Experience() const { return experience; }
};

class ExperienceComponents : public engine::Component {
 public:
  engine::Ref<ExperienceManager> expericeManager;
  engine::Ref<ExperienceAttributes> experienceAttributes;

  void SetPlayerExperience();
  void SetExperience(const ExperienceObject& experienceObject);
  int Level() const;
  int NextLevel() const { return Level() + 1; }
  int Experience() const;
  int GetRewardValue() const;
};
