/*
 * Calls OnDefeatPlayer on a kill banner and checks everything one kill feeds: wallet, experience,
 * ranking, mission slot, match score, banner text and fighter effect. The fixture replaces the
 * controller's links to the arena with lambdas over its own fields, so a test can make the fighter
 * dead or its character unknown between calls. The tests change the reward steps or map rewards
 * first, then kill, then compare totals. Banner time passes only through Seconds().
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "social/Experience.h"
#include "social/MissionManager.h"
#include "social/RankingCharacter.h"
#include "social/ranking/RankingScore.h"
#include "tests/economy/LocatorFixture.h"

namespace {

// The kill banner with the sample steps (10 yellow, 20 yellow, then 2 blue and 25
// experience), the locator's managers, and an own fighter playing a known character.
class KillRewardsTest : public LocatorTest {
 protected:
  KillRewardsTest() {
    Start();
    auto* canvas = world.CreateObject("Arena canvas")->AddComponent<engine::Canvas>();
    kills = BuildKillBanner(world, canvas->rectTransform(), locator);
    score = world.CreateObject("Arena")->AddComponent<RankingScore>();
    kills->rankingScore = score;
    played.uniqueId = "00";
    // The lambdas read known and alive at call time, so a test can flip either one after the
    // controller is built. A null character stands for one not known yet.
    kills->ownCharacter = [this]() -> const Character* { return known ? &played : nullptr; };
    kills->ownFighterAlive = [this] { return alive; };
    kills->playOwnEffect = [this](const EffectProperty& e) { effects.push_back(e.animation); };
    // Each step gets its own animation name, so the effects list records which steps were played
    // and in what order.
    for (size_t i = 0; i < kills->defeatConfig.size(); ++i)
      kills->defeatConfig[i].effect.animation = "step" + std::to_string(i);
  }
  int Money(DinheiroType type) { return Wallet(type).GetMoneyQuantity(); }
  std::string Value() const { return kills->defeatValueTxt->text(); }

  DefeatEnemyController* kills = nullptr;
  RankingScore* score = nullptr;
  Character played;
  bool known = true;
  bool alive = true;
  std::vector<std::string> effects;
};

TEST_F(KillRewardsTest, KillsPayTheStepsInTurnAndCountOnceEach) {
  ASSERT_EQ(kills->defeatConfig.size(), 3u);
  MissionProperty mission;
  mission.id = 9;
  mission.steps.resize(1);
  // The target of 100 is far above the seven kills, so the slot is still counting when it is read.
  mission.steps[0].objective = {{100, MissionDefeatType::All}};
  locator->Mission->RegisterMission(0, mission, "");
  locator->ranking->GetRankPrefs();
  for (int i = 0; i < 7; ++i) kills->OnDefeatPlayer();

  EXPECT_EQ(Money(DinheiroType::Amarelo), 10 + 20 + 10 + 20 + 10);  // steps 0 1 2 0 1 2 0
  EXPECT_EQ(Money(DinheiroType::Azul), 2 + 2);
  // Each kill gives 10 experience by itself and the third step adds 25. Seven kills reach that
  // step twice: 70 + 50 = 120.
  EXPECT_EQ(locator->experienceComponents->Experience(), 7 * 10 + 2 * 25);
  // This is the place in the step cycle, not a total: after seven kills over three steps it is 7
  // mod 3 = 1. GetTotalDefeatCount holds the full number.
  EXPECT_EQ(kills->defeatCount, 1);
  EXPECT_EQ(kills->GetTotalDefeatCount(), 7);
  EXPECT_EQ(locator->ranking->GetKillRank(), 7);
  EXPECT_EQ(locator->Mission->GetData(mission)->DefeatSlots[0].defeatCount, 7);
  EXPECT_EQ(score->score, 7);
  EXPECT_EQ(effects, (std::vector<std::string>{"step0", "step1", "step2", "step0", "step1", "step2",
                                               "step0"}));
  // The banner shows the latest kill; the kills came quicker than it lasts: one animation.
  EXPECT_EQ(kills->defeatMessageTxt->text(), "Enemy down!");
  EXPECT_EQ(Value(), "10 yellow coins");
  EXPECT_TRUE(kills->IsPlayingAnimation());
  Seconds(2);
  EXPECT_FALSE(kills->IsPlayingAnimation());
}

TEST_F(KillRewardsTest, MapRewardsPayEveryKillAndADeadFighterGetsNoEffect) {
  std::string error;
  // Map rewards come on top of the steps and do not rotate: 3 silver coins for each of the two
  // kills make 6.
  ASSERT_TRUE(engine::json::FromText(
      R"([{"$type": "RewardCoin", "moneyType": 4, "moneyValue": 3}])", kills->mapRewards, &error))
      << error;
  alive = false;
  known = false;  // the character is not known yet: no ranking or mission count
  kills->OnDefeatPlayer();
  kills->OnDefeatPlayer();
  EXPECT_EQ(Money(DinheiroType::SilverCoin), 6);
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(locator->ranking->GetKillRank(), 0);
  EXPECT_EQ(kills->defeatCount, 2);  // the steps go on
}

TEST_F(KillRewardsTest, MissingStepsOrRewardsStillPayTheRestAndCount) {
  kills->defeatConfig[0].reward.clear();
  kills->OnDefeatPlayer();  // a step without rewards: the banner with no value
  EXPECT_EQ(Money(DinheiroType::Amarelo), 0);
  EXPECT_EQ(kills->defeatMessageTxt->text(), "Enemy down!");
  EXPECT_EQ(Value(), "");
  EXPECT_TRUE(kills->IsPlayingAnimation());
  // Lets the first banner run out; otherwise the check after the next kills could see it still
  // playing.
  Seconds(2);

  kills->defeatConfig.clear();
  kills->OnDefeatPlayer();  // no step at all: no banner, everything else
  kills->OnDefeatPlayer();
  EXPECT_FALSE(kills->IsPlayingAnimation());
  // The first kill moved the place in the cycle to 1; with no steps left it must rest at 0, while
  // the total goes on to 3.
  EXPECT_EQ(kills->defeatCount, 0);
  EXPECT_EQ(kills->GetTotalDefeatCount(), 3);
  // Three kills at 10 each, with nothing from the steps.
  EXPECT_EQ(locator->experienceComponents->Experience(), 30);
  EXPECT_EQ(locator->ranking->GetKillRank(), 3);
  EXPECT_EQ(score->score, 3);
  // The one effect is from the first kill: its step had lost its rewards but kept its animation.
  // The two kills without steps add none.
  EXPECT_EQ(effects.size(), 1u);
}

}  // namespace
