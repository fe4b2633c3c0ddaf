/*
 * Checks the object through which the client reaches its managers: the order in which it starts
 * them, and that there is one of it at a time. In the first test, spy managers add a word to a
 * shared trace when called, and the trace is compared after creation and again after the first
 * frame. The other tests build the locator from its template and check that it is reused, made
 * anew after destruction and kept across scene loads.
 */
#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "economy/EventManager.h"
#include "economy/adverts/Propaganda.h"
#include "economy/items/ItemManager.h"
#include "economy/money/CurrencyManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/money/Vip.h"
#include "economy/techniques/TechniqueStatic.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "social/Experience.h"
#include "social/MissionManager.h"
#include "social/MissionScoreManager.h"
#include "social/RankingCharacter.h"

namespace {

// Points to a vector local to the running test. While it is null, Note does nothing, so a spy may
// be called without a trace.
std::vector<std::string>* trace = nullptr;
void Note(const char* step) {
  if (trace) trace->push_back(step);
}

struct SpyVip : Vip {
  // The comma notes the step before the real load runs, so the trace shows the order in which the
  // loads begin.
  void LoadVipStatus() override { Note("vip"), Vip::LoadVipStatus(); }
};
struct SpyExperience : ExperienceManager {
  void LoadExperience() override { Note("experience"), ExperienceManager::LoadExperience(); }
};
struct SpyPlayer : PlayerInfo {
  void Load() override { Note("player"), PlayerInfo::Load(); }
  // Returns the address of its own member, so the pointer is good only as long as this component
  // lives.
  const Character* GetCharacter() const override {
    Note("character");
    return &character;
  }
  Character character;
};
struct SpyUpgrades : UpgradeItemStart {
  void Load() override { Note("upgrades"), UpgradeItemStart::Load(); }
};
struct SpyMoney : DinheiroManager {
  void LoadMoney() override {
    // The test starts at 30, so "money at 60" proves that the locator raised the frame rate before
    // loading the money.
    Note(engine::World::Current().time().targetFrameRate == 60 ? "money at 60" : "money");
  }
};
struct SpyCurrency : CurrencyManager {
  void Load(const std::string& key) override {
    // Only key "0" is noted, so loads under other keys would not add entries to the trace.
    if (key == "0") Note("currencies");
  }
};
struct SpyMissions : QRT::MissionManager {
  void Load() override { Note("missions"); }
};
struct SpyItems : ItemManager {
  void Load() override { Note("items"); }
};
struct SpyTechniques : TechniqueStatic {
  // A character other than the player's leaves "?" in the trace and fails the comparison, so this
  // checks what is handed over as well as when.
  void Configure(const Character& c) override { Note(c.uniqueId == "hero" ? "techniques" : "?"); }
};
struct SpySound : SoundManager {
  void Configure() override { Note("sound"); }
};
struct SpyEvents : EventManager {
  void Init() override { Note("events"); }
};
struct SpyInventory : Inventory {
  void Configure(const std::string& id) override { Note(id == "hero" ? "inventory" : "?"); }
};

TEST(StaticComponentsTest, CreationAndStartRunTheirStepsInOrder) {
  std::vector<std::string> steps;
  trace = &steps;
  engine::World world;
  world.time().targetFrameRate = 30;
  engine::GameObject* object = nullptr;
  {
    // Holds the creation steps back until the scope ends. Without it the locator would start as
    // soon as it is added, with its manager fields still empty.
    engine::World::BuildScope scope(world);
    object = world.CreateObject("Static Components");
    auto* locator = object->AddComponent<StaticComponents>();
    locator->vip = object->AddComponent<SpyVip>();
    auto* experience = object->AddComponent<SpyExperience>();
    auto* facade = object->AddComponent<ExperienceComponents>();
    facade->expericeManager = experience;
    locator->experienceComponents = facade;
    auto* player = object->AddComponent<SpyPlayer>();
    player->character.uniqueId = "hero";
    locator->playerAttributes = player;
    locator->upgradeItemStart = object->AddComponent<SpyUpgrades>();
    locator->dinheiroManager = object->AddComponent<SpyMoney>();
    locator->CurrencyManager = object->AddComponent<SpyCurrency>();
    locator->Mission = object->AddComponent<SpyMissions>();
    locator->itemManager = object->AddComponent<SpyItems>();
    locator->_technique = object->AddComponent<SpyTechniques>();
    locator->soundManager = object->AddComponent<SpySound>();
    locator->_eventManager = object->AddComponent<SpyEvents>();
    locator->Inventory = object->AddComponent<SpyInventory>();
  }
  // These four have run without a single frame; the rest wait for the first step.
  EXPECT_EQ(steps, (std::vector<std::string>{"vip", "experience", "player", "upgrades"}));
  EXPECT_EQ(StaticComponents::instance.Get(), object->GetComponent<StaticComponents>());
  EXPECT_TRUE(object->persistent());
  // Emptied so that the next comparison covers the first frame alone.
  steps.clear();
  world.Step(1.f / 60);
  EXPECT_EQ(steps,
            (std::vector<std::string>{"character", "money at 60", "currencies", "missions", "items",
                                      "techniques", "sound", "events", "inventory"}));
  // The vector ends with this test, so the pointer must not outlive it.
  trace = nullptr;
}

class LocatorTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    // Must come before the first Instance call, which builds the locator from the registered
    // template.
    RegisterCoreTemplates(world);
  }
  engine::World world;
};

TEST_F(LocatorTemplateTest, InstanceMakesOneLocatorAndAFreshOneAfterDestruction) {
  EXPECT_FALSE(StaticComponents::instance);  // nothing before the first creation
  StaticComponents* first = StaticComponents::Instance();
  ASSERT_NE(first, nullptr);
  // The count is taken after the first creation; if it stays the same, the second call only looked
  // the locator up.
  size_t objects = world.ObjectCount();
  EXPECT_EQ(StaticComponents::Instance(), first);
  EXPECT_EQ(world.ObjectCount(), objects);
  EXPECT_EQ(first->gameObject()->name, "Static Components");
  EXPECT_TRUE(first->soundManager && first->dinheiroManager && first->Inventory &&
              first->configuracaoPelquin && first->others);

  world.Destroy(first->gameObject());
  // Destruction takes effect during a frame, so the instance reads as empty only after this step.
  world.Step(1.f / 60);
  EXPECT_FALSE(StaticComponents::instance);
  StaticComponents* fresh = StaticComponents::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(StaticComponents::instance);
}

TEST_F(LocatorTemplateTest, ASecondLocatorDestroysItself) {
  StaticComponents* first = StaticComponents::Instance();
  // Goes around Instance, which would return the existing locator. The newcomer marks itself for
  // destruction while it is created and is gone after the next frame.
  engine::GameObject* second = world.templates().Instantiate("Static Components");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(StaticComponents::instance.Get(), first);
  EXPECT_TRUE(second->IsDestroying());
  world.Step(1.f / 60);
  EXPECT_EQ(world.FindObjectsOfType<StaticComponents>().size(), 1u);
}

TEST_F(LocatorTemplateTest, LocatorSurvivesSceneLoads) {
  world.scenes().Register("A", 0, [](engine::World&) {});
  world.scenes().Register("B", 1, [](engine::World&) {});
  world.scenes().LoadImmediately("A");
  // Made while A is active, so loading B would destroy it if it were not persistent.
  StaticComponents* locator = StaticComponents::Instance();
  world.scenes().LoadImmediately("B");
  world.Step(1.f / 60);
  EXPECT_EQ(StaticComponents::instance.Get(), locator);
}

}  // namespace
