/*
 * Checks the orthographic camera: its conversions between world, viewport and screen, the
 * rectangles it sees, the choice of the main camera and the calls renderers get on entering or
 * leaving the view. The orthographic size is half the view's height in world units, and size times
 * aspect is half its width; the expected numbers follow from these two. Conversions answer at
 * once, while visibility calls arrive when the World steps, so that test steps before it reads its
 * log.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Appends one letter per call, so a single string comparison shows the order of the calls and that
// none was repeated.
struct VisibilityLog : Component {
  std::string events;
  void OnBecameVisible() override { events += "V"; }
  void OnBecameInvisible() override { events += "I"; }
};

}  // namespace

TEST(CameraTest, ViewportAndScreenPoints) {
  World world;
  auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
  cam->transform()->SetPosition({10, 2, -10});
  cam->SetOrthographicSize(4.5f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.f / 720.f);  // from the screen
  cam->SetAspect(2);
  cam->SetOrthographicSize(-1);  // refused
  EXPECT_EQ(cam->orthographicSize(), 4.5f);
  // Size 4.5 and aspect 2 give a half-width of 9, so this is the lower right corner: viewport (1,
  // 0), with y growing upward. The z result is the distance from the camera, 0 - (-10) = 10.
  Vector3 v = cam->WorldToViewportPoint({10 + 9, 2 - 4.5f, 0});
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, 0);
  EXPECT_FLOAT_EQ(v.z, 10);
  Vector3 w = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
  EXPECT_EQ(w, Vector3(10, 2, 0));
  // The view's centre maps to the centre of the 1280 by 720 screen, even with the aspect set to 2.
  Vector3 s = cam->WorldToScreenPoint({10, 2, 0});
  EXPECT_FLOAT_EQ(s.x, 640);
  EXPECT_FLOAT_EQ(s.y, 360);
  Vector3 back = cam->ScreenToWorldPoint(s);
  EXPECT_FLOAT_EQ(back.x, 10);
  EXPECT_FLOAT_EQ(back.y, 2);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 16.f / 9.f);
}

TEST(CameraTest, SeesRectanglesUpToAndIncludingTheEdges) {
  World world;
  auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
  cam->SetAspect(2);  // the view is x in [-10, 10], y in [-5, 5]
  cam->SetOrthographicSize(5);
  struct Case {
    Rect r;
    bool seen;
  };
  // Rectangles of size zero act as points: on the edge they are seen, a thousandth beyond they are
  // not. From x = -12, a width of 2 ends exactly at -10 and is seen, while 1.99 ends at -10.01 and
  // is not. The last one encloses the view without having a corner inside it.
  const Case cases[] = {
      {{0, 0, 0, 0}, true},         {{10, 5, 0, 0}, true},        {{-10, -5, 0, 0}, true},
      {{10.001f, 0, 0, 0}, false},  {{0, -5.001f, 0, 0}, false},  {{-12, -1, 2, 1}, true},
      {{-12, -1, 1.99f, 1}, false}, {{-50, -50, 100, 100}, true},
  };
  for (auto& c : cases)
    EXPECT_EQ(cam->Sees(c.r), c.seen) << c.r.x << "," << c.r.y << " " << c.r.width;
}

TEST(CameraTest, MainPrefersTheTaggedCamera) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = world.CreateObject("A")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  auto* tagged = world.CreateObject("B")->AddComponent<Camera>();
  tagged->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  // The tag does not help a disabled camera: main falls back to the enabled one.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
}

TEST(CameraTest, RenderersHearWhenTheyEnterAndLeaveTheView) {
  World world;
  auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
  cam->SetAspect(1);
  cam->SetOrthographicSize(5);
  auto* o = world.CreateObject("Effect");
  auto* r = o->AddComponent<SpriteRenderer>();
  auto t = std::make_shared<Texture2D>(2, 2, "t");
  r->SetSprite(Sprite::Create(t, {0, 0, 2, 2}, {0.5f, 0.5f}, 2));  // one unit square
  auto* log = o->AddComponent<VisibilityLog>();
  o->transform()->SetPosition({20, 0, 0});
  world.Step(1.f / 60);
  EXPECT_EQ(log->events, "");                 // starts unseen: nothing to report
  o->transform()->SetPosition({5.4f, 0, 0});  // half a unit wide: its edge touches x = 5
  world.Step(1.f / 60);
  EXPECT_EQ(log->events, "V");
  EXPECT_TRUE(r->isVisible());
  world.Step(1.f / 60);
  EXPECT_EQ(log->events, "V");  // once per change
  // The left edge is now at 5.6 - 0.5 = 5.1, past the view's limit of 5; before, it was at 4.9.
  o->transform()->SetPosition({5.6f, 0, 0});
  world.Step(1.f / 60);
  EXPECT_EQ(log->events, "VI");
  o->transform()->SetPosition({0, 0, 0});
  world.Step(1.f / 60);
  // The step above added a V at the origin; disabling the renderer counts as leaving.
  r->SetEnabled(false);
  world.Step(1.f / 60);
  EXPECT_EQ(log->events, "VIVI");
  r->SetEnabled(true);
  r->SetSprite(nullptr);  // a cleared sprite still counts where it stands
  world.Step(1.f / 60);
  EXPECT_EQ(log->events, "VIVIV");
  cam->SetEnabled(false);
  world.Step(1.f / 60);
  EXPECT_EQ(log->events, "VIVIVI");
}

TEST(CameraTest, PointsOnTheViewportEdgeReadExactlyZeroOrOne) {
  World world;
  auto* cam = world.CreateObject("Camera")->AddComponent<Camera>();
  // Values such as 0.3 and 3.7 have no exact float form, so the edge positions are rounded. The
  // comparisons are exact all the same: a result a hair off 0 or 1 fails.
  for (float cx : {0.3f, -7.1f, 123.45f})
    for (float size : {5.f, 3.7f, 6.25f}) {
      cam->transform()->SetPosition({cx, 1.1f, -10});
      cam->SetOrthographicSize(size);
      float half = size * cam->aspect();
      EXPECT_EQ(cam->WorldToViewportPoint({cx + half, 1.1f + size, 0}).x, 1.f) << cx << " " << size;
      EXPECT_EQ(cam->WorldToViewportPoint({cx - half, 1.1f - size, 0}).x, 0.f) << cx << " " << size;
      EXPECT_EQ(cam->WorldToViewportPoint({cx + half, 1.1f + size, 0}).y, 1.f) << cx << " " << size;
      EXPECT_EQ(cam->WorldToViewportPoint({cx - half, 1.1f - size, 0}).y, 0.f) << cx << " " << size;
    }
}
