/*
 * Checks how play turns into saved progress: mission counts and rewards, kill and death counters,
 * and experience levels. A mission is registered, kills reported to the score manager fill its
 * slots, and finishing it pays the step's reward and moves the step on. Most tests use the started
 * locator and read both the live objects and the preference store, since progress has to survive a
 * reload. Order matters in the mission tests, because the step in force at registration decides
 * which objectives are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/money/Dinheiro.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/NetworkClient.h"
#include "social/Experience.h"
#include "social/MissionManager.h"
#include "social/MissionScoreManager.h"
#include "social/RankingCharacter.h"
#include "tests/economy/LocatorFixture.h"

namespace {

// Builds the reward list through the JSON reader, where "$type" selects the reward class to
// create. Money type 2 ends up in the Azul wallet, as the collecting test shows. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<std::shared_ptr<BaseRewardItem>> Coins(int value) {
  std::vector<std::shared_ptr<BaseRewardItem>> rewards;
  std::string json =
      R"([{"$type": "RewardCoin", "moneyType": 2, "moneyValue": )" + std::to_string(value) + "}]";
  EXPECT_TRUE(engine::json::FromText(json, rewards));
  return rewards;
}

// Gives every step the same objectives but a reward that grows with its index: step 0 pays 10 and
// step 1 pays 20, so an amount paid tells which step was collected. Tests that need different
// objectives per step overwrite them afterwards.
MissionProperty Mission(int id, MissionType type, std::vector<QRT::MissionObjective> objectives,
                        int steps = 1) {
  MissionProperty m;
  m.id = id;
  m.type = type;
  m.steps.resize(steps);
  for (int i = 0; i < steps; ++i) {
    m.steps[i].objective = objectives;
    m.steps[i].reward = Coins(10 * (i + 1));
  }
  return m;
}

class MissionsTest : public LocatorTest {
 protected:
  MissionsTest() {
    Start();
    missions = locator->Mission.Get();
    score = locator->MissionScore.Get();
  }
  // Valid only while the mission is registered, because GetData returns null once it has been
  // finished and the result is dereferenced here.
  const QRT::MissionLoadData& Record(const MissionProperty& m) { return *missions->GetData(m); }
  // Lists the counts in slot order, which matches the order of the step's objectives.
  std::vector<int> Counts(const MissionProperty& m) {
    std::vector<int> out;
    for (const auto& slot : Record(m).DefeatSlots) out.push_back(slot.defeatCount);
    return out;
  }
  QRT::MissionManager* missions = nullptr;
  MissionScoreManager* score = nullptr;
};

TEST_F(MissionsTest, AKillCountsIntoEveryActiveMissionAndBeastsCountTwice) {
  const MissionProperty both = Mission(1, MissionType::character,
                                       {{5, MissionDefeatType::All},
                                        {2, MissionDefeatType::Beasts},
                                        {4, MissionDefeatType::GoodCharacters}});
  const MissionProperty three = Mission(2, MissionType::money, {{3, MissionDefeatType::All}});
  missions->RegisterMission(0, both, "");
  missions->RegisterMission(0, three, "");
  // Five kills that are not beasts fill the goal of 5 in the first mission and leave its Beasts
  // slot at 0. The second mission receives the same kills but stops at its goal of 3.
  for (int i = 0; i < 5; ++i) score->AddScore(false, "kael");
  EXPECT_EQ(Counts(both), (std::vector<int>{5, 0, 0}));
  EXPECT_EQ(Counts(three), (std::vector<int>{3}));  // the goal holds past the third kill
  EXPECT_TRUE(score->CheckForFinish(three));
  EXPECT_EQ(Record(three).status, QRT::MissionStatus::WaitingReward);
  EXPECT_EQ(Record(both).status, QRT::MissionStatus::OnMission);
  // The first argument marks a beast. Two of them bring the Beasts slot to its goal of 2, while
  // the All slot is already full and stays at 5.
  score->AddScore(true, "kael");
  score->AddScore(true, "kael");
  EXPECT_EQ(Counts(both), (std::vector<int>{5, 2, 0}));  // good/bad objectives never count
  // The third slot is still at 0 of 4, so the mission cannot finish although the other two slots
  // are full.
  EXPECT_FALSE(score->CheckForFinish(both));
  // What was counted is saved.
  auto* reloaded = world.CreateObject("again")->AddComponent<QRT::MissionManager>();
  reloaded->Load();
  ASSERT_EQ(reloaded->saveData.size(), 2u);
  // Record 0 is the mission registered first, and its slot 1 holds the two beasts.
  EXPECT_EQ(reloaded->saveData[0].DefeatSlots[1].defeatCount, 2);
}

TEST_F(MissionsTest, APerCharacterMissionCountsOnTheStepItWasAcceptedFor) {
  MissionProperty forMira =
      Mission(3, MissionType::transformation, {{1, MissionDefeatType::All}}, 2);
  forMira.setCharacterId = true;
  // Step 1 gets two objectives where step 0 has one, so the number of slots alone reveals which
  // step was used.
  forMira.steps[1].objective = {{9, MissionDefeatType::Beasts}, {2, MissionDefeatType::All}};
  // The step is saved before registering because the slots are built from the character's current
  // step, here step 1 for mira.
  missions->SaveMissionStep(forMira, 1, "mira");
  missions->RegisterMission(1, forMira, "mira");
  score->AddScore(false, "kael");  // played with another character: kael's step is 0
  EXPECT_EQ(Counts(forMira), (std::vector<int>{0, 1}));
  // A step index past the steps counts nothing and breaks nothing.
  missions->SaveMissionStep(forMira, 7, "mira");
  score->AddScore(true, "kael");
  EXPECT_EQ(Counts(forMira), (std::vector<int>{0, 1}));
  EXPECT_TRUE(missions->FinishMission(forMira, "mira").empty());

  MissionProperty onlyTorv = Mission(4, MissionType::unique, {{1, MissionDefeatType::All}});
  // With a unique id set, only kills made with that character count: kael's kill leaves the slot
  // at 0 and torv's brings it to 1.
  onlyTorv.steps[0].optionalConfig.useUniqueId = true;
  onlyTorv.steps[0].optionalConfig.uniqueId = "torv";
  missions->RegisterMission(0, onlyTorv, "");
  score->AddScore(false, "kael");
  EXPECT_EQ(Counts(onlyTorv), (std::vector<int>{0}));
  score->AddScore(false, "torv");
  EXPECT_EQ(Counts(onlyTorv), (std::vector<int>{1}));
}

TEST_F(MissionsTest, CollectingPaysTheStepAdvancesItUnlessItLoopsAndEndsTheMission) {
  MissionProperty perCharacter =
      Mission(5, MissionType::character, {{1, MissionDefeatType::All}}, 2);
  perCharacter.setCharacterId = true;
  MissionProperty looping = Mission(6, MissionType::money, {{1, MissionDefeatType::All}}, 2);
  looping.loop = true;
  missions->RegisterMission(0, perCharacter, "mira");
  missions->RegisterMission(0, looping, "");
  // One kill fills the single slot of both missions, so both can be collected below.
  score->AddScore(false, "mira");
  ASSERT_TRUE(score->CheckForFinish(perCharacter));
  auto paid = missions->FinishMission(perCharacter, "mira");
  ASSERT_EQ(paid.size(), 1u);
  // The reward is that of step 0, 10 * (0 + 1) = 10. Mira then stands at step 1 while torv stays
  // at 0, because this mission keeps a step for each character.
  EXPECT_EQ(Wallet(DinheiroType::Azul).GetMoneyQuantity(), 10);
  EXPECT_EQ(missions->GetMissionStep(perCharacter, "mira"), 1);
  EXPECT_EQ(missions->GetMissionStep(perCharacter, "torv"), 0);
  EXPECT_EQ(missions->GetMission(MissionType::character), nullptr);
  EXPECT_EQ(missions->GetData(perCharacter), nullptr);
  missions->FinishMission(*missions->GetMission(MissionType::money), "");
  // A looping mission stays on its step after being collected, so it can be taken again.
  EXPECT_EQ(missions->GetMissionStep(looping), 0);
  EXPECT_EQ(prefs.GetString("MissionData"), "[]");
  // The key joins "Mission Step", the mission type and the id. With two steps the stored value is
  // 2, one past the last index.
  missions->OverrideMissionStep(looping);
  EXPECT_EQ(prefs.GetInt("Mission Stepmoney6"), 2);
}

TEST_F(MissionsTest, ADamagedMissionDataStartsWithNoMissions) {
  // The array is cut off in the middle of a record. Loading must leave no partial record and also
  // replace the stored text with an empty list, so that the next start reads valid data.
  prefs.SetString("MissionData", "[{\"id\":1,");
  auto* reloaded = world.CreateObject("again")->AddComponent<QRT::MissionManager>();
  reloaded->Load();
  EXPECT_TRUE(reloaded->saveData.empty());
  EXPECT_EQ(prefs.GetString("MissionData"), "[]");
}

TEST_F(LocatorTest, RankingCountersPerCharacterAndAlternative) {
  Start();
  RankingCharacter& ranking = *locator->ranking;
  auto& selection = locator->playerAttributes->PlayerProperties;
  selection.selectedCharacterID = 1;
  selection.selectedAlternative = 12;
  // The key ends in the character id followed by the alternative: 1 and 12 give "112".
  prefs.SetInt("killRank112", 4);
  ranking.GetRankPrefs();
  EXPECT_EQ(ranking.GetKillRank(), 4);
  ranking.IncreaseRank(Rank::Kill);
  ranking.IncreaseRank(Rank::Death);
  ranking.IncreaseRank(Rank::All);  // counts nothing
  // Saving one rank leaves the others unsaved: the kill count is already 5 in memory, but its
  // stored value remains 4 until Rank::All is saved.
  ranking.SetRankPrefs(Rank::Death);
  EXPECT_EQ(prefs.GetInt("killRank112"), 4);
  EXPECT_EQ(prefs.GetInt("deathRank112"), 1);
  ranking.SetRankPrefs(Rank::All);
  EXPECT_EQ(prefs.GetInt("killRank112"), 5);
  // Character 11 alternative 2 reads the same keys.
  ranking.GetRankPrefs(11, 2);
  EXPECT_EQ(ranking.GetKillRank(), 5);
  EXPECT_EQ(ranking.GetDeathRank(), 1);
  EXPECT_EQ(ranking.GetPlayerRanking(), 0);
}

// Totals run 100, 400 and 900, which are levels 1, 2 and 3, and each new level pays 50 times its
// number: 50, 100 and 150. The reward is paid in every case, but the callback fires only in the
// Multiplayer scene with an Open room, so only level 3 is shown.
TEST_F(LocatorTest, ALevelChangeShowsInOpenRoomMatchesOnly) {
  Start();
  ExperienceManager& experience = *locator->experienceComponents->expericeManager;
  std::vector<int> shown;
  experience.onArenaLevelUp = [&](int level) { shown.push_back(level); };
  world.scenes().Register("Multiplayer", 4, [](engine::World&) {});
  experience.Exp(100);  // level 1 in the start-up scene: paid, not shown
  EXPECT_EQ(Wallet(DinheiroType::Universal).GetMoneyQuantity(), 50);
  world.scenes().LoadImmediately("Multiplayer");
  locator->networkClient->roomType = RoomType::Single;
  experience.Exp(300);  // level 2
  locator->networkClient->roomType = RoomType::Open;
  experience.Exp(500);  // level 3
  EXPECT_EQ(shown, std::vector<int>{3});
  EXPECT_EQ(Wallet(DinheiroType::Universal).GetMoneyQuantity(), 50 + 100 + 150);

  // A damaged total below 0 reads as nothing.
  prefs.SetInt(experience.saveCode, -500);
  experience.LoadExperience();
  EXPECT_EQ(experience.experience, 0);
  EXPECT_EQ(experience.level, 0);
}

// The block is wired by hand to plain widgets, so it needs no locator or template. Its reward text
// is for the next level: level 5 with a base of 50 gives 250.
TEST(ExperienceMenuTest, TheBlockShowsLevelExperienceProgressAndReward) {
  engine::World world;
  auto* o = world.CreateObject("profile");
  auto* block = o->AddComponent<ExperienceMenuUIController>();
  block->uiController.experienceLevelFeedback =
      world.CreateObject("l")->AddComponent<engine::Text>();
  block->uiController.experienceFeedback = world.CreateObject("e")->AddComponent<engine::Text>();
  block->uiController.rewardNextLevel = world.CreateObject("r")->AddComponent<engine::Text>();
  block->uiController.experienceImage = world.CreateObject("i")->AddComponent<engine::Image>();
  using TeskarUtils::Experience::ExperienceUtils;
  using TeskarUtils::Experience::Reward::Calculator;
  block->UpdateExperienceFeedback(4, 1700, ExperienceUtils::GetExperienceProgress(1700, 4),
                                  Calculator::RewardCalculator(5, 50));
  EXPECT_EQ(block->uiController.experienceLevelFeedback->text(), "Lv. 4");
  EXPECT_EQ(block->uiController.experienceFeedback->text(), "EXP. 1700");
  EXPECT_FLOAT_EQ(block->uiController.experienceImage->fillAmount(), 1.f / 9);  // (1700-1600)/900
  EXPECT_EQ(block->uiController.rewardNextLevel->text(), "250");
  // Large totals are written with seven significant digits and an exponent, so 12345678 is rounded
  // to 1.234568E+07.
  block->UpdateExperienceFeedback(0, 12345678, 0.5f, 0);
  EXPECT_EQ(block->uiController.experienceFeedback->text(), "EXP. 1.234568E+07");
}

}  // namespace
