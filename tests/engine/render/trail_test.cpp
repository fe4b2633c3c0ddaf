#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

TEST(TrailTest, PointsFollowTheObjectAndExpire) {
  World world;
  world.CreateObject("Camera")->AddComponent<Camera>();
  auto* trail = world.CreateObject("Blast")->AddComponent<TrailRenderer>();
  trail->SetTime(0.45f);
  trail->SetMinVertexDistance(0.1f);
  for (int i = 0; i < 10; ++i) {  // 1 unit a frame for 10 frames of 0.1 s
    trail->transform()->SetPosition({float(i), 0, 0});
    world.Step(0.1f);
  }
  // Only the points of the last 0.45 s are left, oldest first.
  ASSERT_EQ(trail->positionCount(), 5);
  EXPECT_EQ(trail->GetPosition(0), Vector3(5, 0, 0));
  EXPECT_EQ(trail->GetPosition(4), Vector3(9, 0, 0));
  world.Step(0.1f);  // standing still adds nothing
  EXPECT_EQ(trail->positionCount(), 4);
  EXPECT_EQ(world.Service<Render>().headless()->triangles(), 2 * 3);

  world.StepFrames(10, 0.1f);
  EXPECT_EQ(trail->positionCount(), 0);

  // A special reused from its pool: time -1 clears, then a new time starts afresh.
  trail->transform()->SetPosition({0, 0, 0});
  world.Step(0.1f);
  trail->transform()->SetPosition({1, 0, 0});
  world.Step(0.1f);
  EXPECT_EQ(trail->positionCount(), 2);
  trail->SetTime(-1);
  world.Step(0.1f);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->SetTime(5);
  world.Step(0.1f);
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  trail->SetStartWidth(std::nanf(""));
  trail->SetEndWidth(-3);
  EXPECT_EQ(trail->startWidth(), 1);
  EXPECT_EQ(trail->endWidth(), 0);
}
