/*
 * Turns gains of experience into a saved total, a level and a money reward. A gain enters through
 * Exp, is added to the progress held, and the level is computed afresh from the new total. The
 * reward is written first and the total second, inside one preference group; the public level and
 * experience fields follow when it lands. LoadExperience has to run before the first gain, because
 * Exp adds to the total in memory and would otherwise save over the stored one.
 */
#include "social/Experience.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "data/Configuration.h"
#include "economy/money/Amounts.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/NetworkClient.h"
#include "social/ExperienceControllers.h"
#include "ui/UiSupport.h"

namespace TeskarUtils::Experience {

// A negative total counts as 0, which keeps the root real. With modifier 0.1, a total of 2500
// gives 0.1 × 50 = level 5.
int ExperienceUtils::ComputeLevelByExperience(float modifier, int experience) {
  float root = std::sqrt(static_cast<float>(experience < 0 ? 0 : experience));
  // A configured modifier large enough to leave the int range gives the highest level.
  double level = static_cast<double>(modifier) * root;
  // Both tests are negated so that a NaN also ends here; converting a NaN or an out-of-range
  // double to int is undefined.
  if (!(level > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(level < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(level);
}

// Level l starts at 100 × l² and the next one at 100 × (l + 1)², the thresholds of a factor of
// 0.1, so the span is 100 × (2l + 1). At level 5 with 3050 points: (3050 - 2500) / 1100 = 0.5.
float ExperienceUtils::GetExperienceProgress(int currentExperience, int currentLevel) {
  long long l = currentLevel;
  long long span = 100 * (2 * l + 1);
  return static_cast<float>(static_cast<double>(currentExperience - 100 * l * l) / span);
}

}  // namespace TeskarUtils::Experience

using TeskarUtils::Experience::ExperienceUtils;

int ExperienceManager::CalculeLevel() const {
  return CalculeLevel(experience);
}

int ExperienceManager::CalculeLevel(int total) const {
  // Without a configuration the factor is 0, so every total gives level 0.
  return ExperienceUtils::ComputeLevelByExperience(configuration ? configuration->experience : 0,
                                                   total);
}

// The key is copied once, when the controller is made: a later change of saveCode does not reach
// it, and a wired controller keeps its own.
ExperienceSaveController& ExperienceManager::Saver() {
  if (!saveController) {
    auto* made = gameObject()->AddComponent<ExperienceSaveController>();
    made->saveCode = saveCode;
    saveController = made;
  }
  return *saveController;
}

ExperienceRewardController& ExperienceManager::Rewarder() {
  if (!rewardController) {
    auto* made = gameObject()->AddComponent<ExperienceRewardController>();
    made->dinheiroManager = dinheiroManager;
    rewardController = made;
  }
  return *rewardController;
}

void ExperienceManager::LoadExperience() {
  int saved = Saver().GetExperience();
  if (saved < 0) engine::log::Warning("experience: the saved total is below 0; read as 0");
  experience = ClampAmount(saved);
  // Set directly instead of through CheckLevelUpdate, which would pay a reward for the stored
  // level at each start.
  level = CalculeLevel();
}

bool ExperienceManager::Exp(int experienceAmout) {
  // Widened to 64 bits before the VIP multiplication, which could overflow an int.
  int64_t amount = experienceAmout;
  if (vip && vip->isVip) amount *= vip->GetVipMultiplier();
  // Held includes progress still waiting in an open group, so a second gain there builds on the
  // first one. With factor 0.1, going from 2400 to 3700 points moves level 4 to 6 and pays 6 × the
  // base, once.
  const Progress now = Held();
  const int total = AddAmounts(now.experience, amount);
  const Progress next{total, CalculeLevel(total)};
  // Opened before the reward is paid, so that leaving early on a failed reward leaves the payment
  // uncommitted.
  auto group = engine::World::Current().prefs().Begin();
  if (!CheckLevelUpdate(next.level)) return false;
  engine::Ref<ExperienceManager> self(this);
  std::function<void()> levelUp;
  if (next.level != now.level)
    levelUp = [self, reached = next.level] {
      if (self) self->OnLevelUp(reached);
    };
  return landing_.Save(
             next,
             [this](engine::PreferenceStore&, const Progress& p) {
               return Saver().SaveExperience(p.experience);
             },
             [this](Progress p) {
               experience = p.experience;
               level = p.level;
             },
             std::move(levelUp)) &&
         group.Commit();
}

bool ExperienceManager::CheckLevelUpdate(int calculedLevel) {
  // Compared with the held level, not the public field, so two gains in one group do not pay the
  // same level twice.
  if (ExperienceUtils::CompareLevel(Held().level, calculedLevel)) return true;
  const int base = experienceAttributes ? experienceAttributes->experienceRewardBase : 0;
  // A base of 0 still goes through Reward, so a missing Universal wallet makes the whole gain fail
  // at a level change.
  return Rewarder().Reward(calculedLevel, base);
}

void ExperienceManager::OnLevelUp(int reached) {
  engine::World& world = gameObject()->world();
  if (world.scenes().activeSceneName() == "Multiplayer" && networkClient &&
      networkClient->roomType != RoomType::Single && onArenaLevelUp)
    onArenaLevelUp(reached);
}

void ExperienceComponents::SetPlayerExperience() {
  if (experienceAttributes) SetExperience(experienceAttributes->playerExperience);
}

// Adds the object's rate to the total through Exp, despite the name; without a manager nothing
// happens.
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

namespace {
// A whole number as a single-precision float prints in the general format: plain digits below
// ten million.
std::string GeneralFloat(int value) {
  char text[32];
  // Seven significant digits: 9999999 prints in full, while 12345678 prints as 1.234568E+07.
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(static_cast<float>(value)));
  return text;
}
}  // namespace

void ExperienceMenuUIController::UpdateExperienceFeedback(int level, int experience, float progress,
                                                          int rewardAmout) {
  if (uiController.experienceLevelFeedback)
    uiController.experienceLevelFeedback->SetText(Hooks().Translate("Lv. ") +
                                                  std::to_string(level));
  if (uiController.experienceFeedback)
    uiController.experienceFeedback->SetText(Hooks().Translate("EXP. ") + GeneralFloat(experience));
  if (uiController.experienceImage) uiController.experienceImage->SetFillAmount(progress);
  if (uiController.rewardNextLevel)
    uiController.rewardNextLevel->SetText(GeneralFloat(rewardAmout));
}
