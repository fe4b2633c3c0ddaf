// Ray and circle queries: masks, the default layers, triggers, rays from inside.

#include <cmath>
#include <limits>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Along the x axis from the origin: a layer-2 box at 2, a trigger at 3, a wall at 5, a box at
// 10 and a far box at 500 (each 1 wide).
class Queries : public PhysicsTest {
 protected:
  void SetUp() override {
    Make("Hidden", {2, 0}, Body::None, false, Shape::Box, kIgnoreRaycastLayer);
    Make("Zone", {3, 0}, Body::None, true, Shape::Box, 11);
    Make("Wall", {5, 0}, Body::None, false, Shape::Box, 9);
    Make("Box", {10, 0}, Body::Kinematic, false, Shape::Box, 10);
    Make("Far", {500, 0}, Body::None, false, Shape::Circle, 12);
    world.Step(kStep);
  }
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
  RaycastHit2D hit = physics().Raycast({0, 0}, {2, 0}, kInf, LayerBit(9));
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_EQ(Hit({0, 0}, {-1, 0}, kInf, kAllLayers), "none");
}

TEST_F(Queries, RayStartingInsideAColliderDoesNotReportIt) {
  EXPECT_EQ(Hit({5, 0}, {1, 0}, kInf, LayerBit(9) | LayerBit(10)), "Box");
  EXPECT_EQ(Hit({10.2f, 0}, {-1, 0}, kInf, LayerBit(9) | LayerBit(10)), "Wall");
  EXPECT_EQ(Hit({3, 0}, {1, 0}, kInf, LayerBit(11)), "none") << "nor a trigger around it";
}

TEST_F(Queries, RaySeesColliderMovesAndLayerChangesAtOnce) {
  GameObject* wall = world.Find("Wall");
  wall->SetLayer(13);
  EXPECT_EQ(Hit({0, 0}, {1, 0}, kInf, LayerBit(9) | LayerBit(10)), "Box");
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
