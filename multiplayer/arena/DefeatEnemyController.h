#pragma once
// The own player's kill rewards in an open room. Each enemy the own player defeats gives, in
// this order: one kill's experience; the map's kill rewards and the current kill step's
// rewards; one kill on the ranking counter and one point for every active mission (when the
// own fighter's character is known); the step's effect on the own fighter (not while it is
// dead); the next step (after the last, the first again); the match score; and the kill
// banner. Steps count the kills of one arena visit, the own deaths do not reset them.
//
// A table with no step, or a step without rewards, still pays the rest and counts; with no
// step no banner shows, and a step without rewards shows its banner with an empty value. The
// banner's value is the name of the step's first reward. Two kills within one banner both pay;
// the second only changes its texts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Effects.h"
#include "data/Money.h"
#include "data/Rewards.h"
#include "engine/core/Object.h"
#include "ui/WindowAnimation.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

class DinheiroManager;
class StaticComponents;
class ExperienceComponents;
class MissionScoreManager;
class RankingCharacter;
class RankingScore;
class SoundManager;
struct Character;

// One kill step.
struct KillProps {
  std::string killMessage;
  std::string killSound;  // clip path, played once when the step is paid
  DinheiroType dinheiroType = DinheiroType::Amarelo;
  EffectProperty effect;
  std::vector<std::shared_ptr<BaseRewardItem>> reward;
  template <class V>
  void Fields(V& v) {
    v("killMessage", killMessage);
    v("killSound", killSound);
    v("dinheiroType", dinheiroType);
    v("effect", effect);
    v("reward", reward);
  }
};

// The kill steps as a data asset ("Config/KillStreaks").
struct KillStreaks {
  std::vector<KillProps> defeatConfig;
  template <class V>
  void Fields(V& v) {
    v("defeatConfig", defeatConfig);
  }
};

class DefeatEnemyController : public UiAnimationSingle {
 public:
  engine::Ref<engine::Image> defeatDiamondImg;
  engine::Ref<engine::Text> defeatMessageTxt;
  engine::Ref<engine::Text> defeatValueTxt;
  std::vector<KillProps> defeatConfig;
  bool isPlayingAnimation = false;
  int additionalMoney = 0;  // set by a pickup; no reward reads it
  int defeatCount = 0;      // the next kill step
  int totalDefeatCount = 0;

  // What a kill pays into and counts with; wired by the arena.
  engine::Ref<ExperienceComponents> experience;
  engine::Ref<DinheiroManager> dinheiroManager;
  engine::Ref<RankingCharacter> ranking;
  engine::Ref<MissionScoreManager> missionScore;
  engine::Ref<RankingScore> rankingScore;
  engine::Ref<SoundManager> soundManager;
  // The arena map's own kill rewards.
  std::vector<std::shared_ptr<BaseRewardItem>> mapRewards;
  // The own fighter: its current character (null while unknown), whether it lives, and what
  // plays an effect on it.
  std::function<const Character*()> ownCharacter;
  std::function<bool()> ownFighterAlive;
  std::function<void(const EffectProperty&)> playOwnEffect;

  // One enemy defeated by the own player.
  void OnDefeatPlayer();
  // Pays the current step and the map rewards and fills the banner; false with no step.
  bool ConfigureDefeatScreen();
  void SetAdditionalMoney(int value) { additionalMoney = value; }

  int GetTotalDefeatCount() const { return totalDefeatCount; }
  void IncreaseTotalDefeat() { ++totalDefeatCount; }
  void ResetTotalDefeat() { totalDefeatCount = 0; }
  void IncreaseDefeatCount();
  void ResetDefeatCount() { defeatCount = 0; }
  bool IsPlayingAnimation() const { return isPlayingAnimation; }
  void SetIsPlayingAnimation(bool playing) { isPlayingAnimation = playing; }

 private:
  const KillProps* CurrentStep() const;
};

// The kill banner (icon, message and value fading in and out) under parent, with the steps of
// "Config/KillStreaks" and the locator's experience, money, ranking, missions and sound.
DefeatEnemyController* BuildKillBanner(engine::World& world, engine::RectTransform* parent,
                                       const StaticComponents* locator);
