// Ray and circle queries: masks, the default layers, triggers, rays from inside.

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Along the x axis from the origin: a layer-2 box at 2, a trigger at 3, a wall at 5, a box at
// 10 and a far box at 500 (each 1 wide).
class Queries : public PhysicsTest {
 protected:
  // Each object has a layer of its own, so a mask of one bit singles it out. Far is a circle of
  // radius 0.5, so on the axis its near side is at 499.5, just as a box's would be.
  void SetUp() override {
    Make("Hidden", {2, 0}, Body::None, false, Shape::Box, kIgnoreRaycastLayer);
    Make("Zone", {3, 0}, Body::None, true, Shape::Box, 11);
    Make("Wall", {5, 0}, Body::None, false, Shape::Box, 9);
    Make("Box", {10, 0}, Body::Kinematic, false, Shape::Box, 10);
    Make("Far", {500, 0}, Body::None, false, Shape::Circle, 12);
    world.Step(kStep);
  }
  // Reduces a ray to the name of the object it hit, or "none". The distance is written on a miss
  // too, so callers compare it only when they expect a hit.
  std::string Hit(Vector2 origin, Vector2 dir, float max, uint32_t mask,
                  float* distance = nullptr) {
    RaycastHit2D hit = physics().Raycast(origin, dir, max, mask);
    if (distance) *distance = hit.distance;
    return hit ? hit.collider->gameObject()->name : "none";
  }
};

TEST_F(Queries, RayFindsTheNearestColliderOnTheMask) {
  struct Case {
    uint32_t mask;
    float max;
    const char* expect;
    float distance;
  };
  // Expected distances run to the near face, half a unit before the centre: Wall at 5 gives 4.5.
  // The lengths 4.4 and 4.6 fall on either side of that face. With mask 0 the ray passes Hidden,
  // whose face is at 1.5, and stops at Zone's at 2.5.
  const Case cases[] = {
      {LayerBit(9), kInf, "Wall", 4.5f},
      {LayerBit(10), kInf, "Box", 9.5f},
      {LayerBit(9) | LayerBit(10), kInf, "Wall", 4.5f},
      {LayerBit(9), 4.4f, "none", 0},
      {LayerBit(9), 4.6f, "Wall", 4.5f},
      {0, kInf, "Zone", 2.5f},  // default layers skip layer 2; triggers are seen
      {LayerBit(kIgnoreRaycastLayer), kInf, "Hidden", 1.5f},
      {LayerBit(12), kInf, "Far", 499.5f},  // an unbounded ray stays exact far away
      {LayerBit(13), kInf, "none", 0},
  };
  for (const Case& c : cases) {
    float d = -1;
    EXPECT_EQ(Hit({0, 0}, {1, 0}, c.max, c.mask, &d), c.expect) << "mask " << c.mask;
    if (std::string(c.expect) != "none") {
      EXPECT_NEAR(d, c.distance, 1e-3) << c.expect;
    }
  }
  // A direction of length 2 must give the same hit point as a unit one, so the direction's length
  // may not scale the result. The normal points back towards the ray's origin.
  RaycastHit2D hit = physics().Raycast({0, 0}, {2, 0}, kInf, LayerBit(9));
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_EQ(Hit({0, 0}, {-1, 0}, kInf, kAllLayers), "none");
}

TEST_F(Queries, RayStartingInsideAColliderDoesNotReportIt) {
  // The ray starts at Wall's centre, so the next collider on the mask is Box. The second ray
  // starts at 10.2, inside Box, which spans 9.5 to 10.5, and runs back to Wall.
  EXPECT_EQ(Hit({5, 0}, {1, 0}, kInf, LayerBit(9) | LayerBit(10)), "Box");
  EXPECT_EQ(Hit({10.2f, 0}, {-1, 0}, kInf, LayerBit(9) | LayerBit(10)), "Wall");
  EXPECT_EQ(Hit({3, 0}, {1, 0}, kInf, LayerBit(11)), "none") << "nor a trigger around it";
}

TEST_F(Queries, RaySeesColliderMovesAndLayerChangesAtOnce) {
  // No step runs between these changes and the rays, so a query may not rely on state gathered at
  // the last step.
  GameObject* wall = world.Find("Wall");
  wall->SetLayer(13);
  EXPECT_EQ(Hit({0, 0}, {1, 0}, kInf, LayerBit(9) | LayerBit(10)), "Box");
  // Wall goes back to a layer on the mask first, so that only the disabled collider can explain
  // the second miss.
  wall->SetLayer(9);
  wall->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Hit({0, 0}, {1, 0}, kInf, LayerBit(9) | LayerBit(10)), "Box");
}

TEST_F(Queries, OverlapCircleFindsCollidersOnTheMask) {
  struct Case {
    Vector2 point;
    float radius;
    uint32_t mask;
    const char* expect;
  };
  // Wall's top edge is at y 0.5. A circle of radius 0.75 centred at 1.2 reaches down to 0.45 and
  // touches it; centred at 1.3 it stops at 0.55. The last circle spans x 4.5 to 10.5 and covers
  // Wall as well, so the mask alone decides for Box.
  const Case cases[] = {
      {{5, 1.2f}, 0.75f, LayerBit(9), "Wall"},  // reaches the top edge
      {{5, 1.3f}, 0.75f, LayerBit(9), "none"},
      {{5, 0}, 0.1f, LayerBit(9), "Wall"},  // wholly inside
      {{5, 0}, 1, LayerBit(10), "none"},
      {{3, 0}, 0.1f, 0, "Zone"},  // triggers are seen
      {{2, 0}, 0.1f, 0, "none"},  // layer 2 is not a default layer
      {{2, 0}, 0.1f, LayerBit(kIgnoreRaycastLayer), "Hidden"},
      {{7.5f, 0}, 3, LayerBit(10), "Box"},
  };
  for (const Case& c : cases) {
    Collider2D* found = physics().OverlapCircle(c.point, c.radius, c.mask);
    EXPECT_EQ(found ? found->gameObject()->name : "none", c.expect)
        << "at " << c.point.x << "," << c.point.y << " r " << c.radius;
  }
}

// Shots (kinematic triggers) are moved by the physics layer itself; queries see them where
// they fly, on their layers, also just made, turned solid or trigger again, or re-layered.
TEST_F(Queries, QueriesSeeShotsWhereverTheyFly) {
  GameObject* fast = Make("Fast", {-300, 20}, Body::Kinematic, true, Shape::Circle, 14);
  GameObject* slow = Make("Slow", {0, 30}, Body::Kinematic, true, Shape::Circle, 15);
  fast->GetComponent<Rigidbody2D>()->SetVelocity({500, 0});  // 10 a step, past many others
  // 50 * 0.02 is 1 unit a step, so 30 steps bring Slow from y 30 to 0, while Fast covers 300 units
  // along y 20.
  slow->GetComponent<Rigidbody2D>()->SetVelocity({0, -50});
  // The row stands every 20 units from -190 to 190, with neighbours at -10 and 10, so an upward
  // ray at x 0 meets none of it.
  for (int i = 0; i < 20; ++i)
    Make("Row" + std::to_string(i), {-190 + 20.f * float(i), 20}, Body::Kinematic, true,
         Shape::Circle, 16);
  world.StepFrames(30, kStep);  // Fast at (0, 20), Slow at (0, 0)
  // Made after the last step, so the queries below must find it before any step has run with it.
  GameObject* fresh = Make("Fresh", {-1.5f, 40}, Body::Kinematic, true, Shape::Box, 14);

  struct Case {
    Vector2 origin, dir;
    uint32_t mask;
    const char* expect;
    float distance;
  };
  // Runs one group of rays; the phase name tells in a failure message which state of the shots was
  // being checked.
  auto check = [&](const char* phase, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      float d = -1;
      EXPECT_EQ(Hit(c.origin, c.dir, kInf, c.mask, &d), c.expect)
          << phase << ": from " << c.origin.x << "," << c.origin.y << " mask " << c.mask;
      if (std::string(c.expect) != "none") {
        EXPECT_NEAR(d, c.distance, 1e-3) << phase << ": " << c.expect;
      }
    }
  };
  // Upward rays from y -10 meet Slow's lower edge at -0.5 after 9.5 and Fast's at 19.5 after 29.5.
  // Row0 at -190 begins at -190.5, which is 59.5 from -250. Fresh covers x -2 to -1, so it stays
  // clear of the rays at x 0.
  check("flown", {
                     {{0, -10}, {0, 1}, LayerBit(14), "Fast", 29.5f},
                     {{0, -10}, {0, 1}, LayerBit(14) | LayerBit(15), "Slow", 9.5f},
                     {{0, -10}, {0, 1}, LayerBit(16), "none", 0},  // the row is left behind
                     {{-250, 20}, {1, 0}, LayerBit(14), "Fast", 249.5f},
                     {{-250, 20}, {1, 0}, LayerBit(16), "Row0", 59.5f},
                     {{0, 20}, {1, 0}, LayerBit(14), "none", 0},          // from inside
                     {{-1.5f, 35}, {0, 1}, LayerBit(14), "Fresh", 4.5f},  // made since the step
                     {{-300, 0}, {1, 0}, LayerBit(14), "none", 0},
                 });
  // Fast's top is at 20.5: the first circle reaches down to 20.4 and overlaps it, the second only
  // to 20.6.
  EXPECT_EQ(physics().OverlapCircle({0, 20.6f}, 0.2f, LayerBit(14)),
            fast->GetComponent<Collider2D>());
  EXPECT_EQ(physics().OverlapCircle({0, 20.8f}, 0.2f, LayerBit(14)), nullptr);
  EXPECT_EQ(physics().OverlapCircle({-1.5f, 40}, 0.1f, 0), fresh->GetComponent<Collider2D>());
  // Where several overlap the circle, the earliest made is found, in Box2D's tree or not.
  EXPECT_EQ(physics().OverlapCircle({0, 10}, 20, LayerBit(14) | LayerBit(15)),
            fast->GetComponent<Collider2D>());

  // Both changes are queried without a step between. Slow now answers on layer 14 and no longer on
  // 15, and Fast must still be found as a solid collider.
  fast->GetComponent<Collider2D>()->SetIsTrigger(false);
  slow->SetLayer(14);
  check("solid and moved to another layer", {
                                                {{0, -10}, {0, 1}, LayerBit(14), "Slow", 9.5f},
                                                {{0, 10}, {0, 1}, LayerBit(14), "Fast", 9.5f},
                                                {{0, -10}, {0, 1}, LayerBit(15), "none", 0},
                                            });
  // Fast still wins as the earlier made, although it is now solid and Slow is a trigger.
  EXPECT_EQ(physics().OverlapCircle({0, 10}, 20, LayerBit(14)), fast->GetComponent<Collider2D>());
  fast->GetComponent<Collider2D>()->SetIsTrigger(true);
  // With Slow switched off, the ray from below passes its place and reaches Fast at 29.5 again.
  slow->GetComponent<Collider2D>()->SetEnabled(false);
  check("trigger again, one switched off", {
                                               {{0, -10}, {0, 1}, LayerBit(14), "Fast", 29.5f},
                                               {{0, 10}, {0, 1}, LayerBit(14), "Fast", 9.5f},
                                           });
  world.Step(kStep);
  // One step takes Fast from x 0 to 10, so the rays move there too. Row10 stands at the same
  // point, but layer 16 is not on the mask.
  check("a step later", {{{10, -10}, {0, 1}, LayerBit(14), "Fast", 29.5f}});
  // Stopped first, so that the step taken while solid leaves Fast at (10, 20) and the same ray
  // holds for both checks that follow.
  fast->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  fast->GetComponent<Collider2D>()->SetIsTrigger(false);
  world.Step(kStep);
  check("solid through a step", {{{10, -10}, {0, 1}, LayerBit(14), "Fast", 29.5f}});
  fast->GetComponent<Collider2D>()->SetIsTrigger(true);
  check("then a trigger again", {{{10, -10}, {0, 1}, LayerBit(14), "Fast", 29.5f}});

  // A static trigger moved and given a body between steps is seen where the body starts.
  GameObject* zone = world.Find("Zone");
  // The second ray runs along the x axis through Zone's old place at 3, so a collider left behind
  // there would fail the check.
  zone->transform()->SetPosition({3, 60});
  zone->AddComponent<Rigidbody2D>()->SetKinematic(true);
  check("given a body",
        {{{3, 50}, {0, 1}, LayerBit(11), "Zone", 9.5f}, {{0, 0}, {1, 0}, LayerBit(11), "none", 0}});
}

// A zero direction, a NaN origin or length, a negative length, a negative radius and a NaN centre
// must each come back as a plain miss. With mask 0 a valid ray along the axis would hit Zone, so a
// miss here is due to the bad value.
TEST_F(Queries, BadQueryValuesFindNothing) {
  const float nan = std::nanf("");
  EXPECT_EQ(Hit({0, 0}, {0, 0}, kInf, 0), "none");
  EXPECT_EQ(Hit({nan, 0}, {1, 0}, kInf, 0), "none");
  EXPECT_EQ(Hit({0, 0}, {1, 0}, nan, 0), "none");
  EXPECT_EQ(Hit({0, 0}, {1, 0}, -1, 0), "none");
  EXPECT_EQ(physics().OverlapCircle({5, 0}, -1, 0), nullptr);
  EXPECT_EQ(physics().OverlapCircle({5, nan}, 1, 0), nullptr);
}

}  // namespace
