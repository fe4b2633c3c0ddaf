/*
 * Drives an UpdateManager through a real engine World and checks which registered objects it
 * calls, in what order and how often. World::Step is the single trigger: it leads to DoUpdate on
 * one list and DoFixedUpdate on another, and the counters append to the shared calls vector, so
 * one comparison covers both order and count. Callbacks change the list in the middle of a pass,
 * which is the hard case for the manager's iteration.
 */
#include "core/UpdateManager.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

// One object can sit in both lists. The "fixed " prefix tells the two kinds of call apart in the
// shared vector, and onUpdate runs after the name is recorded, so a counter that removes itself
// still shows up in that pass.
struct Counter : IUpdate, IFixedUpdate {
  std::string name;
  std::vector<std::string>* calls;
  std::function<void()> onUpdate;
  Counter(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
  void DoUpdate() override {
    calls->push_back(name);
    if (onUpdate) onUpdate();
  }
  void DoFixedUpdate() override { calls->push_back("fixed " + name); }
};

struct Projectile : engine::Component, IUpdate {
  int updates = 0;
  void DoUpdate() override { ++updates; }
};

class UpdateManagerTest : public ::testing::Test {
 protected:
  engine::World world;
  // Members are initialized in declaration order, so world has to stay above manager.
  UpdateManager* manager = world.CreateObject("arena")->AddComponent<UpdateManager>();
  std::vector<std::string> calls;
  Counter a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
};

TEST_F(UpdateManagerTest, RemovalDuringAPassSkipsNobody) {
  // Counter derives from both interfaces and Register is overloaded, so a bare &a would be
  // ambiguous; the cast picks the list.
  manager->Register(static_cast<IUpdate*>(&a));
  manager->Register(static_cast<IUpdate*>(&b));
  manager->Register(static_cast<IUpdate*>(&c));
  a.onUpdate = [&] { manager->Remove(&a); };  // a projectile that ends itself
  b.onUpdate = [&] { manager->Remove(&a); };  // removing one already gone is harmless
  world.Step(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  calls.clear();
  world.Step(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
}

TEST_F(UpdateManagerTest, ObjectsAreRegisteredOnceAndAddedOnesRunInTheSamePass) {
  manager->Register(static_cast<IUpdate*>(&a));
  manager->Register(static_cast<IUpdate*>(&a));
  // b joins while a is being called and must still run in this pass, hence "a", "b" after a single
  // step.
  a.onUpdate = [&] { manager->Register(static_cast<IUpdate*>(&b)); };
  world.Step(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  manager->Remove(&a);
  calls.clear();
  world.Step(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(manager->updateCount(), 1u);
}

TEST_F(UpdateManagerTest, PhysicsStepsCallTheFixedList) {
  manager->Register(static_cast<IFixedUpdate*>(&a));
  manager->Register(static_cast<IFixedUpdate*>(&a));
  // a was registered twice, yet one physics step must give one "fixed a".
  world.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"fixed a"}));
  manager->DeRegister(&a);
  calls.clear();
  world.Step(0.02f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(UpdateManagerTest, ADestroyedObjectIsDropped) {
  auto* projectile = world.CreateObject("shot")->AddComponent<Projectile>();
  manager->Register(static_cast<IUpdate*>(projectile));
  world.Step(0.01f);
  EXPECT_EQ(projectile->updates, 1);
  world.Destroy(projectile->gameObject());
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_EQ(manager->updateCount(), 0u);
}

TEST_F(UpdateManagerTest, F12LogsTheCounts) {
  std::vector<std::string> lines;
  int sink = engine::log::AddSink(
      [&](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
  world.Service<engine::Input>().InjectKeyDown(engine::KeyCode::F12);
  world.Step(0.01f);
  manager->Register(static_cast<IUpdate*>(&a));
  manager->Register(static_cast<IUpdate*>(&b));
  manager->Register(static_cast<IFixedUpdate*>(&c));
  // The release gets a step of its own, which logs nothing; the next key down then counts as a new
  // press. Three steps therefore leave two lines, the update count before the fixed count.
  world.Service<engine::Input>().InjectKeyUp(engine::KeyCode::F12);
  world.Step(0.01f);
  world.Service<engine::Input>().InjectKeyDown(engine::KeyCode::F12);
  world.Step(0.01f);
  engine::log::RemoveSink(sink);
  EXPECT_EQ(lines, (std::vector<std::string>{"0 0", "2 1"}));
}

}  // namespace
