// Position synchronisation of a remote copy: snap, glide, teleport, extrapolation.

#include "fighter/sync/SmoothTransform.h"

#include <gtest/gtest.h>

#include "core/UpdateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/fighter/FighterFixture.h"

namespace {

using engine::Vector3;

class SmoothTransformTest : public ::testing::Test {
 protected:
  // No network clock in this world: "now" is 0, so a sample stamped -t is t seconds old.
  engine::World world;
  SmoothTransform* smooth = world.CreateObject("copy")->AddComponent<SmoothTransform>();
  Vector3 At() const { return smooth->myTransform->position(); }
  void Frame(float dt) {
    world.time().deltaTime = dt;
    smooth->DoUpdate();
  }
};

TEST_F(SmoothTransformTest, TheFirstSampleSnapsToItsExtrapolationWithAClampedAge) {
  struct Case {
    double age;
    float x;
  } cases[] = {
      {0.2, 1 + 0.1f * 12},  // 0.1 per frame at 60 frames per second, for 0.2 s
      {100, 1 + 0.1f * 30},  // an age beyond 0.5 s counts as 0.5 s
      {-3, 1},               // a stamp from the future counts as now
  };
  for (const Case& c : cases) {
    smooth->firstState = true;
    smooth->UpdateState({1, 2, 0}, {0.1f, 0, 0}, -c.age);
    EXPECT_NEAR(At().x, c.x, 1e-4) << c.age;
    EXPECT_FLOAT_EQ(At().y, 2);
    EXPECT_EQ(smooth->targetDistance, 0);
  }
}

TEST_F(SmoothTransformTest, LaterSamplesGlideSlowingNearTheTargetAndNeverPassIt) {
  smooth->UpdateState({0, 0, 0}, {}, 0);
  smooth->UpdateState({0.5f, 0, 0}, {}, 0);
  Frame(1.f / 60);
  EXPECT_NEAR(At().x, 2.3f / 60, 1e-5);  // 0.5 x 4.6 units per second
  Frame(5);                              // a long frame lands on the target exactly
  EXPECT_FLOAT_EQ(At().x, 0.5f);
  EXPECT_EQ(smooth->targetDistance, 0);

  smooth->UpdateState({10.5f, 0, 0}, {}, 0);
  Frame(0.5f);
  EXPECT_NEAR(At().x, 0.5f + 4.6f * 0.5f, 1e-4);  // far away: at most 4.6 per second
}

TEST_F(SmoothTransformTest, ATeleportSnapsAndEndsTheGlide) {
  smooth->UpdateState({0, 0, 0}, {}, 0);
  smooth->UpdateState({3, 0, 0}, {}, 0);
  Frame(0.1f);
  smooth->Teleport({-4, 1, 0});
  EXPECT_EQ(At(), (Vector3{-4, 1, 0}));
  Frame(0.1f);
  EXPECT_EQ(At(), (Vector3{-4, 1, 0}));
  smooth->UpdateState({-3, 1, 0}, {}, 0);  // the next sample glides from there
  Frame(0.1f);
  EXPECT_GT(At().x, -4);
  EXPECT_LT(At().x, -3);
}

TEST_F(SmoothTransformTest, SamplesThatAreNotPositionsAreIgnored) {
  smooth->UpdateState({1, 1, 0}, {}, 0);
  smooth->UpdateState({std::nanf(""), 0, 0}, {}, 0);
  smooth->UpdateState({1e9f, 0, 0}, {}, 0);
  EXPECT_EQ(At(), (Vector3{1, 1, 0}));
  EXPECT_EQ(smooth->targetDistance, 0);
}

TEST(SmoothTransformCopy, ACopyWithoutANetworkIdNeverJoinsTheDispatcher) {
  fightertest::Arena a;
  auto* copy = a.Remote()->GetComponent<SmoothTransform>();
  a.Frames(2);
  EXPECT_EQ(a.arena->update->updateCount(), 0u);
  copy->UpdateState({0, 0, 0}, {}, 0);
  copy->UpdateState({2, 0, 0}, {}, 0);
  a.Frames(10);
  EXPECT_EQ(copy->myTransform->position().x, 0);
}

}  // namespace
