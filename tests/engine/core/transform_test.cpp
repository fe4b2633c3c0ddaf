/*
 * Checks the arithmetic between local and world space on small hierarchies: position, rotation and
 * scale passed down through parents, the way back from world to local, and what reparenting keeps.
 * Expected values are worked out by hand and compared within a small tolerance, as rotations by 90
 * degrees are not exact in floats. The last test changes transforms above a leaf one by one and
 * reads the leaf after each change.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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
  // Scale, then turn, then move: (1,0,0) doubles to (2,0,0), turns 90 degrees to (0,2,0), and the
  // parent's position makes it (10,2,0).
  ExpectNear(child->transform()->position(), {10, 2, 0});
  child->transform()->SetPosition({10, 4, 0});
  // The same steps backwards: (10,4,0) less the parent's position is (0,4,0), turned back (4,0,0),
  // halved (2,0,0).
  ExpectNear(child->transform()->localPosition(), {2, 0, 0});
  ExpectNear(child->transform()->InverseTransformPoint({10, 4, 0}), {0, 0, 0});
  // The distance is in world units: y goes from 4 to 5, not to 6, so the parent's scale of 2 does
  // not enter.
  child->transform()->Translate({1, 0, 0});  // along its own rotated x axis: world up
  ExpectNear(child->transform()->position(), {10, 5, 0});
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
  World world;
  auto* t = GameObject::Create("t")->transform();
  struct Case {
    // Angles are brought into one turn: -90 + 360 = 270 and 450 - 360 = 90. A full turn must read
    // as 0, not as 360.
    float set, read;
  } cases[] = {{0, 0}, {90, 90}, {-90, 270}, {360, 0}, {450, 90}, {-360, 0}, {720, 0}};
  for (auto c : cases) {
    t->SetLocalEulerAngles({0, 0, c.set});
    EXPECT_NEAR(t->localEulerAngles().z, c.read, 1e-3f) << "set " << c.set;
  }
  // The same rotation can also be written as 180 about x and z with y at 0, so this checks which
  // form is read back.
  t->SetLocalEulerAngles({0, 180, 0});  // a flip
  EXPECT_NEAR(t->eulerAngles().y, 180, 1e-3f);
}

TEST(Transform, ZeroZScaleIsHarmless) {
  World world;
  auto* parent = GameObject::Create("p");
  parent->transform()->SetLocalScale({1, 1, 0});
  auto* child = GameObject::Create("c", parent->transform());
  child->transform()->SetPosition({3, 4, 5});
  // The parent flattens z, so the 5 is lost and no local z could bring it back; x and y must come
  // through the inverse unharmed by the zero.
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
  // Keeping the world position means the local one changes: 1 - 5 = -4 on both axes.
  ExpectNear(b->transform()->localPosition(), {-4, -4, 0});
  auto* c = GameObject::Create("c");
  c->transform()->SetLocalPosition({1, 1, 0});
  c->transform()->SetParent(a->transform(), false);
  // Here the local position is kept and the world one changes: 5 + 1 = 6 on both axes.
  ExpectNear(c->transform()->position(), {6, 6, 0});
  EXPECT_EQ(a->transform()->GetChild(1), c->transform());
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(a->transform()->GetChild(0), c->transform());
  // c was added last, at index 1; moving it to the front pushes b from 0 to 1.
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(a->transform()->Find("b"), b->transform());
  a->transform()->SetParent(b->transform());  // a cycle is refused
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

// World values are kept between reads: every change above a transform must reach it.
TEST(Transform, KeptWorldValuesFollowEveryChangeAbove) {
  World world;
  auto* root = GameObject::Create("root")->transform();
  auto* mid = GameObject::Create("mid", root)->transform();
  auto* leaf = GameObject::Create("leaf", mid)->transform();
  leaf->SetLocalPosition({1, 0, 0});
  ExpectNear(leaf->position(), {1, 0, 0});  // read once, so the values are kept
  // The cases build on each other, so their order matters. After the root moves to x = 5 and mid
  // turns, the leaf is at (5,1,0); doubling the root gives (5,2,0), and turning it too makes 180
  // degrees in all, so 5 - 2 = 3.
  struct Case {
    const char* change;
    void (*apply)(Transform* root, Transform* mid);
    Vector3 leaf;
  } cases[] = {
      {"root moves",
       [](Transform* r, Transform*) {
         r->SetLocalPosition({5, 0, 0});
       },
       {6, 0, 0}},
      {"mid turns",
       [](Transform*, Transform* m) {
         m->SetLocalEulerAngles({0, 0, 90});
       },
       {5, 1, 0}},
      {"root grows",
       [](Transform* r, Transform*) {
         r->SetLocalScale({2, 2, 1});
       },
       {5, 2, 0}},
      {"root turns back",
       [](Transform* r, Transform*) {
         r->Rotate({0, 0, 90});
       },
       {3, 0, 0}},
      {"mid set in world space",
       [](Transform*, Transform* m) {
         m->SetRotation(Quaternion::Euler({0, 0, 0}));
       },
       {7, 0, 0}},
      {"mid leaves root",
       [](Transform*, Transform* m) { m->SetParent(nullptr, false); },
       {0, -1, 0}},
      {"mid under root again",
       [](Transform* r, Transform* m) { m->SetParent(r, false); },
       {7, 0, 0}},
  };
  for (const Case& c : cases) {
    c.apply(root, mid);
    // This read also makes the leaf keep fresh values again, so the next case starts from kept
    // ones.
    ExpectNear(leaf->position(), c.leaf);
    ExpectNear(leaf->TransformPoint({0, 0, 0}), c.leaf);
    EXPECT_NEAR(leaf->InverseTransformPoint(c.leaf).x, 0, 1e-4f) << c.change;
  }
}
