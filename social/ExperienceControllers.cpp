/*
 * Reads and writes the experience total and pays level rewards for ExperienceManager. Each write's
 * result goes back to the manager, which gives up the whole gain on false.
 */
#include "social/ExperienceControllers.h"

#include "economy/money/Dinheiro.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "social/Experience.h"

bool ExperienceSaveController::SaveExperience(int currentExperience) {
  return engine::World::Current().prefs().SetInt(saveCode, currentExperience);
}

int ExperienceSaveController::GetExperience() const {
  return engine::World::Current().prefs().GetInt(saveCode, 0);
}

bool ExperienceRewardController::Reward(int level, int rewardFactor) {
  Dinheiro* universal =
      dinheiroManager ? dinheiroManager->GetDinheiro(DinheiroType::Universal) : nullptr;
  if (!universal) {
    engine::log::Error("experience: no Universal wallet for the level reward");
    return false;
  }
  // The product is formed in 64 bits: level 6 with a factor of 50 adds 300.
  return universal->Adicionar(
      TeskarUtils::Experience::Reward::Calculator::RewardCalculator(level, rewardFactor), false);
}
