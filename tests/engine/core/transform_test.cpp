#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, WorldValuesThroughParents) {
  World world;
  auto* parent = GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* child = GameObject::Create("c", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  ExpectNear(child->transform()->position(), {10, 2, 0});
  child->transform()->SetPosition({10, 4, 0});
  ExpectNear(child->transform()->localPosition(), {2, 0, 0});
  ExpectNear(child->transform()->InverseTransformPoint({10, 4, 0}), {0, 0, 0});
  child->transform()->Translate({1, 0, 0});  // along its own rotated x axis: world up
  ExpectNear(child->transform()->position(), {10, 5, 0});
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  World world;
  auto* t = GameObject::Create("t")->transform();
  struct Case {
    float set, read;
  } cases[] = {{0, 0}, {90, 90}, {-90, 270}, {360, 0}, {450, 90}, {-360, 0}, {720, 0}};
  for (auto c : cases) {
    t->SetLocalEulerAngles({0, 0, c.set});
    EXPECT_NEAR(t->localEulerAngles().z, c.read, 1e-3f) << "set " << c.set;
  }
  t->SetLocalEulerAngles({0, 180, 0});  // a flip
  EXPECT_NEAR(t->eulerAngles().y, 180, 1e-3f);
}

TEST(Transform, ZeroZScaleIsHarmless) {
  World world;
  auto* parent = GameObject::Create("p");
  parent->transform()->SetLocalScale({1, 1, 0});
  auto* child = GameObject::Create("c", parent->transform());
  child->transform()->SetPosition({3, 4, 5});
  ExpectNear(child->transform()->position(), {3, 4, 0});
  EXPECT_NEAR(child->transform()->localPosition().x, 3, 1e-4f);
  EXPECT_NEAR(child->transform()->localPosition().y, 4, 1e-4f);
}

TEST(Transform, ReparentKeepsWorldOrLocalAndOrdersSiblings) {
  World world;
  auto* a = GameObject::Create("a");
  a->transform()->SetPosition({5, 5, 0});
  auto* b = GameObject::Create("b");
  b->transform()->SetPosition({1, 1, 0});
  b->transform()->SetParent(a->transform(), true);
  ExpectNear(b->transform()->position(), {1, 1, 0});
  ExpectNear(b->transform()->localPosition(), {-4, -4, 0});
  auto* c = GameObject::Create("c");
  c->transform()->SetLocalPosition({1, 1, 0});
  c->transform()->SetParent(a->transform(), false);
  ExpectNear(c->transform()->position(), {6, 6, 0});
  EXPECT_EQ(a->transform()->GetChild(1), c->transform());
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(a->transform()->GetChild(0), c->transform());
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(a->transform()->Find("b"), b->transform());
  a->transform()->SetParent(b->transform());  // a cycle is refused
  EXPECT_EQ(a->transform()->parent(), nullptr);
}
