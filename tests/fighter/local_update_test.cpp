/*
 * Checks the order in which LocalUpdate calls what is registered with it, and the countdown of
 * CooldownConfig. Part writes its name into a list shared by the fixture, so a test registers
 * parts, steps the world and compares that list with the expected order. Cooldowns come before the
 * frame parts, and a fixed step before the frame update. The last test needs no world: it feeds
 * frame times straight to the timer.
 */
#include "engine/core/GameObject.h"
#include "fighter/LocalUpdate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

struct Part : IUpdate, IFixedUpdate {
  std::string name;
  std::vector<std::string>* calls;
  // An optional action run from within the update, which lets a test change the registrations
  // while a pass is under way.
  std::function<void()> onUpdate;
  Part(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
  void DoUpdate() override {
    calls->push_back(name);
    // Calling an empty std::function throws, so parts without an action are skipped.
    if (onUpdate) onUpdate();
  }
  void DoFixedUpdate() override { calls->push_back("step " + name); }
};

class LocalUpdateTest : public ::testing::Test {
 protected:
  engine::World world;
  LocalUpdate* update = world.CreateObject("fighter")->AddComponent<LocalUpdate>();
  std::vector<std::string> calls;
  Part a{"a", &calls}, b{"b", &calls};
};

TEST_F(LocalUpdateTest, CooldownsTickBeforeTheFramePartsAndARemovedOneSkipsNobody) {
  // With a cooldown of 0.001 and a frequency of 1, one step of 0.01 s runs both timers out in the
  // same pass.
  CooldownConfig window(0.001f, 1), other(0.001f, 1);
  window.Configure([&] {
    calls.push_back("window");
    // Removing the entry during the pass moves the later ones up, and "other" must still get its
    // turn.
    update->RemoveCooldown(&window);  // the dash window leaves when it runs out
  });
  other.Configure([&] { calls.push_back("other"); });
  update->RegisterUpdate(&a);
  update->AddCooldown(&window);
  update->AddCooldown(&other);
  world.Step(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"window", "other", "a"}));
  EXPECT_FALSE(update->HasCooldown(&window));
}

TEST_F(LocalUpdateTest, EachPartIsRegisteredOnceAndOneAddedDuringAPassRunsInIt) {
  a.onUpdate = [&] { update->RegisterUpdate(&b); };
  update->RegisterUpdate(&a);
  update->RegisterUpdate(&a);
  update->RegisterFixedUpdate(&a);
  world.Step(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"step a", "a", "b"}));
  update->DeRegisterUpdate(&a);
  update->DeRegisterUpdate(&a);  // absent: nothing happens
  calls.clear();
  // The part is still registered for fixed steps, so the lone "b" also shows that this 0.01 s
  // completes no further fixed step.
  world.Step(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST(CooldownConfig, TicksFiresOnceAndRestarts) {
  // A frame takes frequency * frame off the timer: 0.1 * 0.1 = 0.01, so a cooldown of 0.1 lasts
  // ten frames. The cases use 9 and 11 because rounding could tip the tenth either way.
  struct Case {
    float cooldown, frequency, frame;
    int frames, fires;
  } cases[] = {
      {0.1f, 0.1f, 0.1f, 9, 0},   // the values it is made with: one second of frames ...
      {0.1f, 0.1f, 0.1f, 11, 1},  // ... and it has fired once
      {0.1f, 0.1f, 50.f, 1, 1},   // a very long frame fires once
      {0.1f, 0.f, 1.f, 100, 0},   // frequency 0 never runs out
  };
  for (const Case& c : cases) {
    CooldownConfig timer(c.cooldown, c.frequency);
    int fired = 0;
    timer.Configure([&] { ++fired; });
    for (int i = 0; i < c.frames; ++i) timer.UpdateCooldown(c.frame);
    EXPECT_EQ(fired, c.fires) << c.frames << " frames of " << c.frame;
    EXPECT_LE(timer.Timer(), c.cooldown);
    // Firing refills the timer at once, so it is above 0 after any of these runs.
    EXPECT_GT(timer.Timer(), 0);
  }
  CooldownConfig timer;
  int fired = 0;
  timer.Configure([&] { ++fired; });
  // Takes 0.5 * 0.1 = 0.05, half of the default 0.1, so Reset meets a timer in mid-run and has to
  // fill it again.
  timer.UpdateCooldown(0.5f);
  timer.Reset();  // fires at once though the timer had not run out
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(timer.Timer(), 0.1f);
  EXPECT_TRUE(timer.Initialized());
}

}  // namespace
