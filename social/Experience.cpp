#include "social/Experience.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/Configuration.h"
#include "economy/Amounts.h"
#include "economy/Dinheiro.h"
#include "economy/Vip.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace TeskarUtils::Experience {

int ExperienceUtils::ComputeLevelByExperience(float modifier, int experience) {
  float root = std::sqrt(static_cast<float>(experience < 0 ? 0 : experience));
  // A configured modifier large enough to leave the int range gives the highest level.
  double level = static_cast<double>(modifier) * root;
  if (!(level > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(level < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(level);
}

float ExperienceUtils::GetExperienceProgress(int currentExperience, int currentLevel) {
  long long l = currentLevel;
  long long span = 100 * (2 * l + 1);
  return static_cast<float>(static_cast<double>(currentExperience - 100 * l * l) / span);
}

}  // namespace TeskarUtils::Experience

using TeskarUtils::Experience::ExperienceUtils;

int ExperienceManager::CalculeLevel() const {
  return ExperienceUtils::ComputeLevelByExperience(configuration ? configuration->experience : 0,
                                                   experience);
}

void ExperienceManager::LoadExperience() {
  experience = engine::World::Current().prefs().GetInt(saveCode, 0);
  level = CalculeLevel();
}

void ExperienceManager::Exp(int experienceAmout) {
  int64_t amount = experienceAmout;
  if (vip && vip->isVip) amount *= vip->GetVipMultiplier();
  experience = AddAmounts(experience, amount);
  CheckLevelUpdate(CalculeLevel());
  engine::World::Current().prefs().SetInt(saveCode, experience);
}

void ExperienceManager::CheckLevelUpdate(int calculedLevel) {
  if (ExperienceUtils::CompareLevel(level, calculedLevel)) return;
  level = CalculeLevel();
  int base = experienceAttributes ? experienceAttributes->experienceRewardBase : 0;
  if (dinheiroManager)
    if (Dinheiro* universal = dinheiroManager->GetDinheiro(DinheiroType::Universal))
      universal->Adicionar(
          TeskarUtils::Experience::Reward::Calculator::RewardCalculator(level, base), false);
}

void ExperienceComponents::SetPlayerExperience() {
  if (experienceAttributes) SetExperience(experienceAttributes->playerExperience);
}

void ExperienceComponents::SetExperience(const ExperienceObject& experienceObject) {
  if (expericeManager) expericeManager->Exp(experienceObject.GetExperienceRate());
}

int ExperienceComponents::Level() const {
  return expericeManager ? expericeManager->level : 0;
}

int ExperienceComponents::Experience() const {
  return expericeManager ? expericeManager->experience : 0;
}

int ExperienceComponents::GetRewardValue() const {
  return experienceAttributes ? experienceAttributes->experienceRewardBase : 0;
}
