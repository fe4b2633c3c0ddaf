#pragma once
// Experience points and the level computed from them: level = ⌊F × √E⌋ with the configured
// factor F. Each change of level pays the new level × experienceRewardBase of the Universal
// money, once per gain however many levels it crosses. A gain, its reward and the saved total
// are one group of the preference store: the level and total held here change once it has
// landed, so a gain that cannot be saved pays nothing and leaves the level to pay again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "economy/money/Amounts.h"
#include "economy/money/Landing.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct ConfiguracaoPelquin;
class Vip;
class DinheiroManager;
class NetworkClient;
class ExperienceRewardController;
class ExperienceSaveController;
namespace engine {
class Image;
class Text;
}  // namespace engine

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

// What a source of experience gives: three rates, of which only the first has a reader.
struct ExperienceBase {
  virtual ~ExperienceBase() = default;
  virtual int GetExperienceRate() const = 0;
  virtual int _GetExperienceRate() const = 0;
  virtual int GetExperienceFactor() const = 0;
};

struct ExperienceObject : ExperienceBase {
  int experienceRate = 0;
  int _experienceRate = 0;
  int experienceFactor = 0;
  int GetExperienceRate() const override { return experienceRate; }
  int _GetExperienceRate() const override { return _experienceRate; }
  int GetExperienceFactor() const override { return experienceFactor; }
  template <class V>
  void Fields(V& v) {
    v("experienceRate", experienceRate);
    v("_experienceRate", _experienceRate);
    v("experienceFactor", experienceFactor);
  }
};

// A player's base experience (no record refers to it).
struct ExperienceRate {
  int expPlayerBase = 0;
  template <class V>
  void Fields(V& v) {
    v("expPlayerBase", expPlayerBase);
  }
};

// The experience settings asset ("Config/Experience"): the save key, one defeated enemy's
// experience and the money per level of the level rewards.
struct ExperienceSettings {
  std::string saveCode = "experience";
  ExperienceObject playerExperience;
  int experienceRewardBase = 0;
  int expPlayerBase = 0;
  template <class V>
  void Fields(V& v) {
    v("saveCode", saveCode);
    v("playerExperience", playerExperience);
    v("experienceRewardBase", experienceRewardBase);
    v("expPlayerBase", expPlayerBase);
  }
};

class ExperienceAttributes : public engine::Component {
 public:
  ExperienceObject playerExperience;
  int experienceRewardBase = 0;
  int expPlayerBase = 0;
  int GetPlayerExperience() const { return playerExperience.GetExperienceRate(); }
  int GetRewardValue() const { return experienceRewardBase; }
  int ExpPlayer() const { return expPlayerBase; }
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
  engine::Ref<NetworkClient> networkClient;
  // Where the total is saved and what a level pays; made on this object from saveCode and
  // dinheiroManager when none is wired.
  engine::Ref<ExperienceSaveController> saveController;
  engine::Ref<ExperienceRewardController> rewardController;
  // What a level change shows inside an open-room match (the own fighter's effect 7 and the
  // chat line); set by the arena while it lives.
  std::function<void(int level)> onArenaLevelUp;

  // Adds experience (× the VIP multiplier for a VIP player); a new level pays one reward.
  // False when it could not be saved (nothing changed).
  bool Exp(int experienceAmout);
  // Reads the saved total (a value below 0 reads as 0) and its level; pays nothing.
  virtual void LoadExperience();
  int CalculeLevel() const;
  int CalculeLevel(int total) const;
  // Pays the reward of calculedLevel when it differs from the level (as the open group will
  // leave it); false when it could not be saved.
  bool CheckLevelUpdate(int calculedLevel);
  int Level() const { return level; }
  int Experience() const { return experience; }

 private:
  struct Progress {
    int experience = 0;
    int level = 0;
  };
  Progress Held() const { return landing_.Current({experience, level}); }
  ExperienceSaveController& Saver();
  ExperienceRewardController& Rewarder();
  // What a new level shows inside an open-room match, once it has landed.
  void OnLevelUp(int reached);
  Landing<Progress> landing_;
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

// The profile's experience block: level, total, progress bar and the next level's reward.
class ExperienceMenuUIController : public engine::Component {
 public:
  struct UiController {
    engine::Ref<engine::Text> experienceLevelFeedback;
    engine::Ref<engine::Text> experienceFeedback;
    engine::Ref<engine::Text> rewardNextLevel;
    engine::Ref<engine::Image> experienceImage;
  } uiController;

  void UpdateExperienceFeedback(int level, int experience, float progress, int rewardAmout);
};
