/*
 * Checks the social components mostly on their own, in small worlds built by hand instead of the
 * started locator. The name tests cover how clan, tag and colours are joined into rich text, with
 * ids and text that may come from other players. The experience and mission tests load values from
 * the preference store, change them and read back what was saved. Several cases use damaged or
 * extreme numbers to show that totals stop at a limit.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/SocialManager.h"
#include "data/Configuration.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/render/RichText.h"
#include "social/Experience.h"
#include "social/MissionManager.h"
#include "social/MissionScoreManager.h"
#include "social/RankingCharacter.h"

namespace {

// The parts appear in a fixed order: staff tag, clan, player tag, name. An empty clan or tag
// leaves no part behind, and a tag missing from playerTagList is still shown, in blue.
TEST(SocialManagerTest, PlayerNameParts) {
  Others others;
  others.tagData = {{45, "[GM]"}};
  others.playerTagList = {{"[VIP]", "gold"}};
  others.colorDatabase = {{ColorValue{}, "#fff"}};
  others.clanColor = {{"Red", ColorValue{}, "#f00", 0}};
  EXPECT_EQ(SocialManager::GetPlayerName(others, "Ana", "", 0, 0, "", 0),
            "<color=#fff>Ana</color>");
  EXPECT_EQ(SocialManager::GetPlayerName(others, "Ana", "VIP", 45, 0, "Wolves", 0),
            "[GM]<color=#f00>-Wolves-</color><color=gold>[VIP]</color><color=#fff>Ana</color>");
  EXPECT_EQ(SocialManager::GetPlayerName(others, "Ana", "X", 0, 0, "", 0),
            "<color=blue>[X]</color><color=#fff>Ana</color>");
  // Colour ids from other players outside the lists give an empty colour, not a crash.
  EXPECT_EQ(SocialManager::GetPlayerName(others, "Ana", "", 0, 7, "C", 9),
            "<color=>-C-</color><color=>Ana</color>");
  // Outside text shows as written and never opens a tag of its own.
  std::string forged =
      SocialManager::GetPlayerName(others, "<color=red>Ana</color>", "", 0, 0, "<b>C", 0);
  // PlainText drops real tags and keeps the rest, so the typed markup must still be there as
  // ordinary characters.
  EXPECT_EQ(engine::PlainText(forged), "-<b>C-<color=red>Ana</color>");
  EXPECT_EQ(engine::PlainText(SocialManager::GetPlayerName(others, "Ana", "<i>", 0, 0, "", 0)),
            "[<i>]Ana");
}

TEST(SocialManagerTest, TheLocalNameUsesTheIdentityAndTheCatalogue) {
  engine::World world;
  auto* social = world.CreateObject("s")->AddComponent<SocialManager>();
  social->SetNickname("Mira");
  social->UpdateTag("VIP");
  social->userClan.Configure("c1", "Owls", 0);
  // Clan and tag are set at this point too, but without a catalogue they are left out.
  EXPECT_EQ(social->GetPlayerName(0), "Mira");  // no catalogue: the escaped name alone
  auto others = std::make_shared<Others>();
  others->colorDatabase = {{ColorValue{}, "#fff"}, {ColorValue{}, "#0f0"}};
  others->clanColor = {{"Red", ColorValue{}, "#f00", 0}};
  others->playerTagList = {{"[VIP]", "gold"}};
  social->others = others;
  // The argument indexes colorDatabase, so 1 picks #0f0. The stored tag "VIP" matches the list
  // entry "[VIP]", which gives it gold.
  EXPECT_EQ(social->GetPlayerName(1),
            "<color=#f00>-Owls-</color><color=gold>[VIP]</color><color=#0f0>Mira</color>");
}

TEST(SocialManagerTest, PrivilegesAndSignIn) {
  engine::World world;
  auto* social = world.CreateObject("s")->AddComponent<SocialManager>();
  // These are the neighbours of the two accepted values, so a range check in place of exact
  // matches would fail here.
  for (int p : {44, 46, 54, 56, 0}) {
    social->userP = p;
    EXPECT_FALSE(social->HasTotalPrivileges()) << p;
  }
  for (int p : {45, 55}) {
    social->userP = p;
    EXPECT_TRUE(social->HasTotalPrivileges()) << p;
  }
  EXPECT_FALSE(social->isAutenthicate());
  social->SetUserInfo(std::string("x"));
  EXPECT_TRUE(social->isAutenthicate());
  social->UpdateTag("Ab");
  // Tags are compared with case, so neither "ab" nor "AB" matches "Ab".
  EXPECT_FALSE(social->CompareTags({"ab", "AB"}));
  EXPECT_TRUE(social->CompareTags({"Ab"}));
}

TEST(ExperienceTest, LevelsAndProgress) {
  using TeskarUtils::Experience::ExperienceUtils;
  struct Case {
    int experience, level;
    float progress;
  };
  // With factor 0.1, level n starts at 100 * n * n. Progress is the share of the way to the next
  // level: 99 gives 99 / 100 = 0.99 at level 0, and a total exactly on a threshold starts at 0.
  const Case cases[] = {{0, 0, 0}, {99, 0, 0.99f}, {100, 1, 0}, {400, 2, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ExperienceUtils::ComputeLevelByExperience(0.1f, c.experience), c.level);
    EXPECT_FLOAT_EQ(ExperienceUtils::GetExperienceProgress(c.experience, c.level), c.progress);
  }
}

TEST(ExperienceTest, AGainPaysOneRewardForTheNewLevelAndIsSaved) {
  engine::World world;
  auto* object = world.CreateObject("locator");
  auto config = std::make_shared<ConfiguracaoPelquin>();
  config->experience = 0.1f;
  auto* money = object->AddComponent<DinheiroManager>();
  money->dinheiroList.resize(1);
  money->dinheiroList[0].dinheiroType = DinheiroType::Universal;
  money->dinheiroList[0].saveName = "uni";
  auto* attributes = object->AddComponent<ExperienceAttributes>();
  attributes->experienceRewardBase = 10;
  auto* vip = object->AddComponent<Vip>();
  vip->vipMultiplier = 2;
  auto* manager = object->AddComponent<ExperienceManager>();
  manager->configuration = config;
  manager->dinheiroManager = money;
  manager->experienceAttributes = attributes;
  manager->vip = vip;
  // The saved total has to be in place before LoadExperience reads it; 300 lies between 100 and
  // 400, so the level is 1.
  world.prefs().SetInt(manager->saveCode, 300);
  manager->LoadExperience();
  EXPECT_EQ(manager->level, 1);
  // 300 + 650 = 950 passes both 400 and 900. Only the level reached is paid, 10 * 3 = 30, with
  // nothing extra for level 2.
  manager->Exp(650);
  EXPECT_EQ(manager->level, 3);
  EXPECT_EQ(world.prefs().GetInt("uni"), 30);
  vip->isVip = true;
  // The VIP multiplier doubles the gain: 950 + 2 * 10 = 970.
  manager->Exp(10);
  EXPECT_EQ(world.prefs().GetInt(manager->saveCode), 970);

  // A damaged saved total and a huge gain stop at the top instead of wrapping around.
  world.prefs().SetInt(manager->saveCode, std::numeric_limits<int>::max() - 5);
  manager->LoadExperience();
  manager->Exp(std::numeric_limits<int>::max());
  EXPECT_EQ(world.prefs().GetInt(manager->saveCode), std::numeric_limits<int>::max());
  // The reward grows with the level, so it must not overflow into a negative amount either.
  EXPECT_GT(world.prefs().GetInt("uni"), 0);
  // So large a factor pushes the computed level far beyond the int range, and the result is held
  // at the maximum.
  config->experience = 1e9f;
  EXPECT_EQ(manager->CalculeLevel(), std::numeric_limits<int>::max());
}

// The count is already at the largest int, so adding 1 the plain way would overflow. The slot ends
// at its goal of 5 and is complete.
TEST(MissionManagerTest, ADamagedSavedCountStillCompletesItsSlot) {
  MissionDefeatSlot slot;
  slot.defeatCount = std::numeric_limits<int>::max();
  slot.IncreaseScore(1, 5);
  EXPECT_EQ(slot.defeatCount, 5);
  EXPECT_EQ(slot.status, MissionDefeatSlotStatus::Complete);
}

TEST(MissionManagerTest, SavedRecordsBecomeActiveOnlyWhenCatalogued) {
  engine::World world;
  auto config = std::make_shared<ConfiguracaoPelquin>();
  MissionProperty kills;
  kills.id = 1;
  kills.steps.resize(1);
  kills.steps[0].objective = {{5, MissionDefeatType::All}, {2, MissionDefeatType::Beasts}};
  config->gameMission.database = {{MissionType::character, {kills}}};
  auto* missions = world.CreateObject("m")->AddComponent<QRT::MissionManager>();
  missions->configuration = config;
  // Registering saves at once, with one empty slot for each of the two objectives.
  missions->RegisterMission(0, kills, "");
  EXPECT_EQ(world.prefs().GetString("MissionData"),
            R"([{"id":1,"optionalValue":"","type":0,"status":1,"DefeatSlots":[)"
            R"({"defeatCount":0,"status":0},{"defeatCount":0,"status":0}]}])");

  // Id 1 is in the catalogue and id 8 is not. Both records stay in saveData, but only the first
  // becomes a loaded mission. The records leave out status and slots, and loading accepts that.
  world.prefs().SetString("MissionData", R"([{"id":1,"type":0},{"id":8,"type":0}])");
  auto* reloaded = world.CreateObject("m2")->AddComponent<QRT::MissionManager>();
  reloaded->configuration = config;
  reloaded->Load();
  EXPECT_EQ(reloaded->loadedMissions.size(), 1u);
  EXPECT_EQ(reloaded->saveData.size(), 2u);
  reloaded->SaveMissionStep(kills, 1, "hero");
  // The step key joins the type, the id and the character: "character", 1 and "hero".
  EXPECT_EQ(world.prefs().GetInt("Mission Stepcharacter1hero"), 1);
  reloaded->DeclineMission(kills);
  EXPECT_EQ(reloaded->GetMission(MissionType::character), nullptr);
}

}  // namespace
