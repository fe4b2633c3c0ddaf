// Bodies: gravity, body type switches, drag, forces, transforms and child colliders.

#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "physics_fixture.h"

using namespace physics_test;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

Rigidbody2D* BodyOf(GameObject* g) {
  return g->GetComponent<Rigidbody2D>();
}

TEST_F(PhysicsTest, GravityScaleAndWorldGravityDriveDynamicBodiesOnly) {
  struct Case {
    Body body;
    float scale;
    Vector2 gravity;
  };
  const Case cases[] = {
      {Body::Dynamic, 1, {0, -9.81f}}, {Body::Dynamic, 2.5f, {0, -9.81f}},
      {Body::Dynamic, 0, {0, -9.81f}}, {Body::Dynamic, -1, {0, -9.81f}},
      {Body::Dynamic, 1, {3, -20}},    {Body::Kinematic, 1, {0, -9.81f}},
  };
  for (const Case& c : cases) {
    World w;
    w.Service<Physics2D>().SetGravity(c.gravity);
    GameObject* g = GameObject::Create("g");
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetKinematic(c.body == Body::Kinematic);
    rb->SetGravityScale(c.scale);
    w.StepFrames(50, kStep);  // one second
    const float k = c.body == Body::Dynamic ? c.scale : 0.f;
    EXPECT_NEAR(rb->velocity().x, c.gravity.x * k, 1e-3);
    EXPECT_NEAR(rb->velocity().y, c.gravity.y * k, 1e-3);
    // Semi-implicit Euler: 50 steps move by g * dt^2 * (1 + ... + 50).
    EXPECT_NEAR(g->transform()->position().y, c.gravity.y * k * kStep * kStep * 1275, 1e-3);
  }
}

TEST_F(PhysicsTest, SwitchingBodyTypeKeepsVelocityAndTheRulesOfTheNewType) {
  GameObject* g = Make("Fighter", {0, 10}, Body::Dynamic);
  Rigidbody2D* rb = BodyOf(g);
  rb->SetVelocity({2, 0});
  world.StepFrames(10, kStep);
  const Vector2 falling = rb->velocity();
  EXPECT_LT(falling.y, -1.5f);

  // Kinematic: the velocity is kept and moves it, gravity and forces no longer act.
  rb->SetKinematic(true);
  EXPECT_TRUE(rb->isKinematic());
  const Vector3 before = g->transform()->position();
  rb->AddForce({0, 1000}, ForceMode2D::Impulse);
  world.StepFrames(10, kStep);
  EXPECT_NEAR(rb->velocity().x, falling.x, 1e-4);
  EXPECT_NEAR(rb->velocity().y, falling.y, 1e-4);
  EXPECT_NEAR(g->transform()->position().x, before.x + falling.x * 0.2f, 1e-3);
  EXPECT_NEAR(g->transform()->position().y, before.y + falling.y * 0.2f, 1e-3);

  // Standing still: kinematic with zero velocity stays put.
  rb->SetVelocity({0, 0});
  const Vector3 standing = g->transform()->position();
  world.StepFrames(10, kStep);
  EXPECT_EQ(g->transform()->position(), standing);

  // Dynamic again: gravity takes over from the current velocity, with the same scale.
  rb->SetGravityScale(2);
  rb->SetKinematic(false);
  rb->SetKinematic(false);
  world.StepFrames(10, kStep);
  EXPECT_NEAR(rb->velocity().y, -9.81f * 2 * 0.2f, 1e-3);
  EXPECT_EQ(rb->gravityScale(), 2);
}

// A kinematic body with triggers only is moved by the physics layer itself; as its colliders
// turn solid or trigger it keeps its velocity and its place, whichever moves it.
TEST_F(PhysicsTest, KinematicBodyKeepsItsCourseAsItsCollidersTurnSolidOrTrigger) {
  GameObject* shot = Make("Shot", {0, 0}, Body::Kinematic, true, Shape::Circle);
  Rigidbody2D* rb = BodyOf(shot);
  Collider2D* circle = shot->GetComponent<Collider2D>();
  rb->SetVelocity({5, 1});
  float x = 0, y = 0;
  auto flies = [&](const char* phase) {
    world.StepFrames(10, kStep);
    x += 1, y += 0.2f;
    EXPECT_NEAR(shot->transform()->position().x, x, 1e-3) << phase;
    EXPECT_NEAR(shot->transform()->position().y, y, 1e-3) << phase;
    EXPECT_NEAR(rb->velocity().x, 5, 1e-5) << phase;
    EXPECT_NEAR(rb->velocity().y, 1, 1e-5) << phase;
  };
  flies("trigger");
  circle->SetIsTrigger(false);
  flies("solid");
  AddShape(shot, Shape::Box, true);
  circle->SetIsTrigger(true);
  flies("two triggers");
  shot->transform()->SetPosition({x = 10, y = 0});  // code moves it too
  flies("moved by code");
  circle->SetEnabled(false);
  shot->GetComponent<BoxCollider2D>()->SetEnabled(false);
  flies("no collider");
}

TEST_F(PhysicsTest, DragForceAndImpulse) {
  physics().SetGravity({0, 0});
  GameObject* g = Make("g", {0, 0}, Body::Dynamic);
  Rigidbody2D* rb = BodyOf(g);
  rb->SetMass(2);

  rb->AddForce({10, 0});  // acts for one step only
  world.StepFrames(3, kStep);
  EXPECT_NEAR(rb->velocity().x, 10 / 2.f * kStep, 1e-5);

  rb->SetVelocity({0, 0});
  rb->AddForce({0, 4}, ForceMode2D::Impulse);  // at once
  EXPECT_NEAR(rb->velocity().y, 2, 1e-5);

  rb->SetVelocity({10, 0});
  rb->SetDrag(5);
  world.StepFrames(4, kStep);
  EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 / (1 + kStep * 5), 4.f), 1e-3);
}

TEST_F(PhysicsTest, TransformWritesMoveBodiesAndBodiesMoveTransforms) {
  GameObject* g = Make("g", {0, 0}, Body::Kinematic);
  Rigidbody2D* rb = BodyOf(g);
  g->transform()->SetPosition({3, 4, 7});
  rb->SetVelocity({1, 0});
  world.Step(kStep);
  EXPECT_NEAR(g->transform()->position().x, 3 + kStep, 1e-5);
  EXPECT_NEAR(g->transform()->position().y, 4, 1e-5);
  EXPECT_EQ(g->transform()->position().z, 7) << "depth is the transform's own";

  // A body on a child object follows its own transform too.
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({100, 0});
  GameObject* child = Make("child", {0, 0}, Body::Kinematic);
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({1, 2});
  world.Step(kStep);
  EXPECT_EQ(physics().OverlapCircle({101, 2}, 0.1f, kAllLayers), child->GetComponent<Collider2D>());
  BodyOf(child)->SetVelocity({0, 1});
  world.StepFrames(5, kStep);
  EXPECT_NEAR(child->transform()->localPosition().y, 2.1f, 1e-4);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBodyAndReportToItsObject) {
  GameObject* fighter = Make("Fighter", {0, 0}, Body::Kinematic);
  GameObject* hand = GameObject::Create("Hand", fighter->transform());
  hand->transform()->SetLocalPosition({2, 0});
  Collider2D* handBox = AddShape(hand, Shape::Box, true, {0.5f, 0.5f});
  EXPECT_EQ(handBox->attachedRigidbody(), BodyOf(fighter));
  Make("Target", {6, 0}, Body::None);

  fighter->transform()->SetPosition({4, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("Fighter:enter:Target", "Target:enter:Hand"));

  // A mirrored object mirrors its child's place: the hand now points away.
  fighter->transform()->SetLocalScale({-1, 1, 1});
  EXPECT_THAT(Frame(), UnorderedElementsAre("Fighter:exit:Target", "Target:exit:Hand"));

  // Without the body the hand is a static collider of its own that still follows transforms
  // (and, static like the target, no longer meets it).
  BodyOf(fighter)->SetEnabled(false);
  EXPECT_EQ(handBox->attachedRigidbody(), nullptr);
  fighter->transform()->SetLocalScale({1, 1, 1});
  EXPECT_THAT(Frame(), IsEmpty());
  EXPECT_EQ(physics().OverlapCircle({6, 0.4f}, 0.1f, kAllLayers)->gameObject()->name, "Target");
  EXPECT_EQ(physics().OverlapCircle({6, 0}, 0.1f, kAllLayers), handBox) << "made before it";
  BodyOf(fighter)->SetEnabled(true);
  EXPECT_EQ(handBox->attachedRigidbody(), BodyOf(fighter));

  fighter->transform()->SetEulerAngles({0, 0, 90});  // the hand turns with the body
  world.Step(kStep);
  EXPECT_EQ(physics().OverlapCircle({4, 2}, 0.1f, kAllLayers), handBox);
  EXPECT_EQ(physics().OverlapCircle({6, 0}, 0.1f, kAllLayers)->gameObject()->name, "Target");
}

TEST_F(PhysicsTest, BadBodyAndShapeValuesAreRefused) {
  const float nan = std::nanf("");
  GameObject* g = Make("g", {0, 0}, Body::Dynamic);
  Rigidbody2D* rb = BodyOf(g);
  rb->SetVelocity({nan, 0});
  rb->SetGravityScale(nan);
  rb->SetMass(0);
  rb->SetDrag(-1);
  rb->AddForce({0, nan});
  auto* box = g->GetComponent<BoxCollider2D>();
  box->SetSize({nan, 1});
  box->SetSize({0, 0});  // degenerate: kept as a tiny box
  box->SetOffset({0, std::numeric_limits<float>::infinity()});
  GameObject* standing = Make("standing", {-5, 0}, Body::Kinematic);
  GameObject* wall = Make("wall", {5, 0});
  wall->transform()->SetLocalScale({nan, 1, 1});
  world.StepFrames(5, kStep);
  g->transform()->SetPosition({nan, 0});
  standing->transform()->SetPosition({nan, 0});
  wall->transform()->SetPosition({nan, 0});
  world.StepFrames(5, kStep);
  EXPECT_TRUE(std::isfinite(g->transform()->position().x)) << "the body's place is written back";
  EXPECT_EQ(standing->transform()->position(), Vector3(-5, 0));
  EXPECT_EQ(rb->gravityScale(), 1);
  EXPECT_EQ(rb->mass(), 1);
  EXPECT_EQ(rb->drag(), 0);
  EXPECT_TRUE(std::isfinite(g->transform()->position().y));
  EXPECT_LT(g->transform()->position().y, 0.f);
}

}  // namespace
