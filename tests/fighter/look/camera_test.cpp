// The follow camera, the shake and the visibility test.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "fighter/look/CameraManager.h"
#include "fighter/look/PlayerCamera.h"
#include "tests/fighter/FighterFixture.h"

namespace {

// The margin goes by listed shapes and is not interpolated: 16:9 and 1.8 get 1.1 and 2.0 gets
// 0.55, while 1.9, which lies between them, gets 0.
TEST(PlayerCamera, TheAspectMarginWidensOnlyTheListedShapes) {
  struct Case {
    float aspect, margin;
  } cases[] = {{16.f / 9, 1.1f}, {1.8f, 1.1f}, {1.9f, 0},   {2.0f, 0.55f},
               {2.1f, 0},        {1.6f, 0},    {4.f / 3, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PlayerCamera::AspectMargin(c.aspect), c.margin) << c.aspect;
}

TEST(PlayerCamera, FollowsWithinTheMapBounds) {
  fightertest::Arena a;
  PlayerCamera* camera = a.arena->playerCamera.Get();
  // The aspect is set before Configure because the horizontal bounds depend on it: the 13.1 below
  // contains the 1.1 margin of a 16:9 view.
  camera->_camera->SetAspect(16.f / 9);
  // Works on a copy, so the arena's own map keeps its values.
  Map map = *a.map;
  map.cameraLimite = 4.5f;
  map.cameraSize = 2.5f;
  map.cameraStartPos = {1, 2, -10};
  camera->Configure(map);
  EXPECT_FLOAT_EQ(camera->max_x, 13.1f);
  EXPECT_FLOAT_EQ(camera->min_x, -13.1f);
  EXPECT_EQ(camera->transform()->position(), (engine::Vector3{1, 2, -10}));
  EXPECT_FLOAT_EQ(camera->_camera->orthographicSize(), 2.5f);

  engine::GameObject* target = a.world.CreateObject("target");
  // A height of 20 is far above the limit of 4.5, so the camera is held in y while x stays free to
  // follow.
  target->transform()->SetPosition({3, 20, 0});
  camera->OwnerIt(target->transform());
  EXPECT_TRUE(camera->enabled());
  // The follow takes time to close in, so the test gives it three seconds before looking, and x is
  // compared with a tolerance.
  a.world.Advance(3);
  target->transform()->SetPosition({5, 20, 0});
  a.world.Advance(3);
  EXPECT_NEAR(camera->transform()->position().x, 5, 0.05);   // x still follows
  EXPECT_FLOAT_EQ(camera->transform()->position().y, 4.5f);  // y stops at the limit
  EXPECT_FLOAT_EQ(camera->transform()->position().z, -10);

  camera->GoodByeCamera();
  target->transform()->SetPosition({-5, 0, 0});
  a.world.Advance(1);
  EXPECT_NEAR(camera->transform()->position().x, 5, 0.05);  // released: it stays
  camera->ToPosition({7, 1, 3});                            // but a jump still moves it
  // The z of 3 in the request is ignored: the camera keeps its depth of -10.
  EXPECT_EQ(camera->transform()->position(), (engine::Vector3{7, 1, -10}));
}

// The arena's shake moves the lens under the follow camera, frame by frame, for 0.2 s from the
// first call, and leaves it where it rests.
TEST(CameraManager, AShakeIsNeitherExtendedNorRestarted) {
  fightertest::Arena a;
  CameraManager* shake = a.arena->_cameraManager.Get();
  // The shake is measured in the lens's local position, which the movement of the follow camera
  // above it does not change.
  engine::Transform* lens = shake->camera->transform();
  ASSERT_EQ(shake->shaker.Get(), lens->gameObject());
  ASSERT_NE(lens, a.arena->playerCamera->transform()) << "the lens sits under the follow";
  shake->OnCombo();
  a.world.Advance(1.f / 60);
  const engine::Vector3 first = lens->localPosition();
  EXPECT_NE(first, (engine::Vector3{}));
  a.world.Advance(1.f / 60);
  EXPECT_NE(lens->localPosition(), first) << "it moves every frame";
  // With the two frames before it, this makes about 0.15 s when the second call comes. At about
  // 0.25 s the shake is over, while a restart would have kept it going until about 0.35 s.
  a.world.Advance(0.12f);
  shake->OnCombo();
  EXPECT_TRUE(shake->Shaking());
  a.world.Advance(0.1f);
  EXPECT_FALSE(shake->Shaking());  // over 0.2 s after the first call
  EXPECT_EQ(lens->localPosition(), (engine::Vector3{}));
  EXPECT_EQ(a.arena->playerCamera->transform()->position().z, -10);
}

TEST(CameraManager, APointOnTheViewportEdgeIsVisible) {
  fightertest::Arena a;
  CameraManager* shake = a.arena->_cameraManager.Get();
  engine::Camera* view = shake->camera.Get();
  // Half the height is 2 and half the width 2 * 2 = 4, centred on the origin. The points (4, 2)
  // and (-4, -2) lie exactly on corners and count as visible; 0.01 further out does not.
  view->SetAspect(2);
  view->SetOrthographicSize(2);
  view->transform()->SetPosition({0, 0, -10});
  EXPECT_TRUE(shake->IsVisible({4, 2}));
  EXPECT_TRUE(shake->IsVisible({-4, -2}));
  EXPECT_FALSE(shake->IsVisible({4.01f, 0}));
  EXPECT_FALSE(shake->IsVisible({0, -2.01f}));
}

}  // namespace
