// Trigger and collision callbacks: which body pairs meet, the layer matrix, re-arming.

#include <gmock/gmock.h>

#include <map>

#include "engine/core/GameObject.h"
#include "physics_fixture.h"

using namespace physics_test;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

// One pairing of body kinds for the trigger test. Body::None gives a collider without a rigidbody,
// which counts as static. The label becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct PairCase {
  const char* label;
  Body bodyA;
  bool triggerA;
  Body bodyB;
  bool triggerB;
};

class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// B is moved onto A by writing its transform, kept there, then moved away.
TEST_P(TriggerPairs, EnterStayExitReachBothObjects) {
  const PairCase& c = GetParam();
  Make("A", {0, 0}, c.bodyA, c.triggerA, Shape::Box);
  GameObject* b = Make("B", {5, 0}, c.bodyB, c.triggerB, Shape::Circle);
  EXPECT_THAT(Frame(), IsEmpty());

  // Moving by the transform works for all the pairings, including those where B has no body and so
  // no velocity to set.
  b->transform()->SetPosition({0.6f, 0.2f});
  EXPECT_THAT(Frame(), UnorderedElementsAre("A:enter:B", "B:enter:A"));
  EXPECT_THAT(Frame(), UnorderedElementsAre("A:stay:B", "B:stay:A"));
  b->transform()->SetPosition({5, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("A:exit:B", "B:exit:A"));
  EXPECT_THAT(Frame(), IsEmpty());
}

// In each pairing at least one side is a trigger and at least one side has a body. Both are needed
// for a trigger contact; CollidersThatNeverMeet covers pairs that lack one or the other.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerPairs,
    ::testing::Values(
        PairCase{"KinematicTriggerKinematicSolid", Body::Kinematic, true, Body::Kinematic, false},
        PairCase{"KinematicTriggerStaticSolid", Body::Kinematic, true, Body::None, false},
        PairCase{"StaticTriggerKinematicSolid", Body::None, true, Body::Kinematic, false},
        PairCase{"TriggerTriggerKinematic", Body::Kinematic, true, Body::Kinematic, true},
        PairCase{"DynamicTriggerStaticTrigger", Body::Dynamic, true, Body::None, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, ShotFlyingByItsVelocityPassesThroughAStandingFighter) {
  Make("Fighter", {0, 0}, Body::Kinematic, true);
  GameObject* shot = Make("Shot", {-3, 0}, Body::Kinematic, true, Shape::Circle);
  shot->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
  Events all;
  // Stays are dropped because their number depends on how many frames the overlap lasts. What
  // remains is compared as an ordered list, so this test also fixes who is told first: the
  // fighter, then the shot, on entering and on leaving.
  for (int i = 0; i < 30; ++i)
    for (auto& e : Frame())
      if (e.find(":stay:") == std::string::npos) all.push_back(e);
  EXPECT_EQ(all, (Events{"Fighter:enter:Shot", "Shot:enter:Fighter", "Fighter:exit:Shot",
                         "Shot:exit:Fighter"}));
}

// Callbacks reach the components whose type, or a base of it, takes them.
// Shots flying both ways through each other, on layers that meet or not: each pair that
// meets enters once and exits once, however far they fly and however often their order along
// the arena changes.
TEST_F(PhysicsTest, CrossingShotsEnterAndExitEachPairOnce) {
  // Only the pair 20 and 21 is switched off; shots on the same layer still meet.
  physics().SetLayerCollision(20, 21, false);
  std::vector<GameObject*> shots;
  // Even shots start on the left and fly right, odd ones the reverse, and the layer changes every
  // two shots: 0, 1, 4 and 5 are on layer 20, the others on 21. Shots flying the same way are 2
  // apart and equally fast, so they never close up.
  for (int i = 0; i < 8; ++i) {
    const bool right = i % 2 == 0;
    GameObject* s = Make("s" + std::to_string(i), {right ? -40.f - float(i) : 40.f + float(i), 0},
                         Body::Kinematic, true, Shape::Circle, i % 4 < 2 ? 20 : 21, {0.5f, 0.5f});
    s->GetComponent<Rigidbody2D>()->SetVelocity({right ? 10.f : -10.f, 0});
    shots.push_back(s);
  }
  std::map<std::string, std::vector<std::string>> seen;  // receiver:other -> kinds in order
  // The run must last until the farthest pair has passed. Shots 6 and 7 start at -46 and 47, a gap
  // of 93 closed at 20 units a second, which takes about 4.7 seconds.
  for (int frame = 0; frame < 300; ++frame)
    for (const std::string& e : Frame()) {
      // An event reads receiver:kind:other. For "s0:enter:s1" the colons are at 2 and 8, giving
      // the kind "enter" and the key "s0:s1". This relies on object names without colons.
      const size_t a = e.find(':'), b = e.rfind(':');
      const std::string kind = e.substr(a + 1, b - a - 1);
      if (kind != "stay") seen[e.substr(0, a) + ":" + e.substr(b + 1)].push_back(kind);
    }
  // Each meeting pair appears twice, once per receiver, so shot 0 is expected with 1 and 5, and
  // they with it. Comparing whole maps catches a missing pair, an unwanted one and a repeated
  // enter alike.
  std::map<std::string, std::vector<std::string>> expected;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      if (i % 2 == j % 2) continue;              // same way: never meet
      if ((i % 4 < 2) != (j % 4 < 2)) continue;  // layers 20 and 21 do not meet
      expected["s" + std::to_string(i) + ":s" + std::to_string(j)] = {"enter", "exit"};
    }
  EXPECT_EQ(seen, expected);
}

// A kinematic body's collider turned solid meets a dynamic body as a collision, and turned
// back into a trigger meets it as a trigger again; a trigger zone sees it throughout.
TEST_F(PhysicsTest, BodySwitchingBetweenTriggerOnlyAndSolidMeetsAsItIsNow) {
  // Without gravity the crate stays where it is, so the changes seen below come from the trigger
  // flag and not from a fall.
  physics().SetGravity({0, 0});
  Make("Crate", {0, 0}, Body::Dynamic, false, Shape::Box, 0, {2, 2});
  Make("Zone", {0, 0}, Body::None, true, Shape::Box, 0, {6, 6});
  GameObject* shot = Make("Shot", {-1.1f, 0}, Body::Kinematic, true, Shape::Circle);
  Collider2D* circle = shot->GetComponent<Collider2D>();
  EXPECT_THAT(Frame(),
              UnorderedElementsAre("Shot:enter:Crate", "Crate:enter:Shot", "Shot:enter:Zone",
                                   "Zone:enter:Shot", "Crate:enter:Zone", "Zone:enter:Crate"));
  // One change of the flag ends the trigger contact and starts a collision in the same frame, so
  // exit and hit arrive together. The zone is a trigger itself, so its contact with the shot is of
  // the same sort before and after and must go on as a stay, not restart.
  circle->SetIsTrigger(false);
  EXPECT_THAT(Frame(), UnorderedElementsAre("Shot:hit:Crate", "Crate:hit:Shot", "Shot:exit:Crate",
                                            "Crate:exit:Shot", "Shot:stay:Zone", "Zone:stay:Shot",
                                            "Crate:stay:Zone", "Zone:stay:Crate"));
  // The reverse switch: part closes the collision and enter opens the trigger contact again.
  circle->SetIsTrigger(true);
  EXPECT_THAT(Frame(),
              UnorderedElementsAre("Shot:part:Crate", "Crate:part:Shot", "Shot:enter:Crate",
                                   "Crate:enter:Shot", "Shot:stay:Zone", "Zone:stay:Shot",
                                   "Crate:stay:Zone", "Zone:stay:Crate"));
}

// Heir overrides nothing itself, so events reach it only if callbacks inherited from Recorder are
// found. A is expected twice because Make already gave it a recorder and Heir is a second one; B
// was created bare and has only its Heir.
TEST_F(PhysicsTest, ContactCallbacksReachInheritedOverrides) {
  struct Heir : Recorder {};
  GameObject* a = Make("A", {0, 0}, Body::Kinematic, true);
  GameObject* b = GameObject::Create("B");
  b->transform()->SetPosition({0.5f, 0});
  AddShape(b, Shape::Box, true);
  b->AddComponent<Heir>()->log = &events;
  b->AddComponent<Component>();  // takes nothing
  a->AddComponent<Heir>()->log = &events;
  EXPECT_THAT(Frame(), UnorderedElementsAre("A:enter:B", "A:enter:B", "B:enter:A"));
}

// Three groups stand 20 apart so that each shows one rule without touching the others. The last
// group pairs a trigger with a solid collider and would meet, but the hand has no body of its own
// and belongs to the fighter's.
TEST_F(PhysicsTest, CollidersThatNeverMeet) {
  Make("Kinematic", {0, 0}, Body::Kinematic);  // two solid non-dynamic colliders
  Make("Static", {0.5f, 0}, Body::None);
  Make("Zone", {20, 0}, Body::None, true);  // two static colliders, even triggers
  Make("Wall", {20.5f, 0}, Body::None, true);
  GameObject* fighter = Make("Fighter", {40, 0}, Body::Kinematic, true);  // one body's colliders
  GameObject* hand = GameObject::Create("Hand", fighter->transform());
  AddShape(hand, Shape::Box, false);
  EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(PhysicsTest, DynamicBodyLandingAndLeavingRaisesCollisionEnterAndExit) {
  // Keeps a copy of the latest collision so that its fields can be read after the callback has
  // returned.
  struct Hit : Component {
    Collision2D last;
    void OnCollisionEnter2D(const Collision2D& c) override { last = c; }
  };
  // The ground is 1 high and centred at -1, so its top is at -0.5. The box starts 0.2 above its
  // resting place and needs about 0.2 seconds to land, well within the 30 frames.
  GameObject* ground = Make("Ground", {0, -1}, Body::None, false, Shape::Box, 0, {20, 1});
  GameObject* box = Make("Box", {0, 0.2f}, Body::Dynamic);
  Hit* hit = box->AddComponent<Hit>();
  Events all;
  for (int i = 0; i < 30; ++i)
    for (auto& e : Frame()) all.push_back(e);
  // Resting on the ground adds no further events: the recorder logs a collision's start and end,
  // and a contact that flickered would show up here as extra hits.
  EXPECT_THAT(all, UnorderedElementsAre("Box:hit:Ground", "Ground:hit:Box"));
  EXPECT_EQ(hit->last.gameObject(), ground);
  // From the receiver's side, gameObject() is the object that was hit, while otherCollider is the
  // receiver's own collider.
  EXPECT_EQ(hit->last.otherCollider, box->GetComponent<Collider2D>());
  EXPECT_NEAR(hit->last.normal.y, -1, 1e-3);  // from the box towards the ground
  // Relative velocity is the other object's minus the receiver's: the ground at 0 minus a box
  // falling at about -2 gives about +2.
  EXPECT_GT(hit->last.relativeVelocity.y, 0.f) << "seen from the box, the ground comes up";
  EXPECT_NEAR(box->transform()->position().y, 0, 0.03) << "rests on the ground";

  box->transform()->SetPosition({0, 5});
  EXPECT_THAT(Frame(), UnorderedElementsAre("Box:part:Ground", "Ground:part:Box"));
}

struct LayerCase {
  const char* label;
  int layerA, layerB;
  bool meet;
};

class LayerMatrix : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {
 protected:
  // Switches off one pair, named in one order only. The swapped case then shows that the setting
  // holds in both directions, and the remaining cases that layers 8 and 9 still meet others, or
  // themselves.
  void SetUp() override { physics().SetLayerCollision(8, 9, false); }
};

TEST_P(LayerMatrix, FiltersTriggersBothWays) {
  const LayerCase& c = GetParam();
  Make("A", {0, 0}, Body::Kinematic, true, Shape::Box, c.layerA);
  Make("B", {0.5f, 0}, Body::None, false, Shape::Box, c.layerB);
  if (c.meet)
    EXPECT_THAT(Frame(), UnorderedElementsAre("A:enter:B", "B:enter:A"));
  else
    EXPECT_THAT(Frame(), IsEmpty());
}

TEST_P(LayerMatrix, FiltersSolidCollisionsBothWays) {
  const LayerCase& c = GetParam();
  Make("Ground", {0, -1}, Body::None, false, Shape::Box, c.layerB, {20, 1});
  GameObject* box = Make("Box", {0, 0.2f}, Body::Dynamic, false, Shape::Box, c.layerA);
  // Thirty steps of 0.02 s let a free box fall 9.81 * 0.0004 * (1 + ... + 30), about 1.82, from
  // 0.2 to -1.62. That is just past the limit of -1.5 below, so fewer steps would fail the cases
  // that should fall through.
  world.StepFrames(30, kStep);
  if (c.meet)
    EXPECT_NEAR(box->transform()->position().y, 0, 0.03);
  else
    EXPECT_LT(box->transform()->position().y, -1.5f) << "fell through the ground";
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrix,
                         ::testing::Values(LayerCase{"IgnoredPair", 8, 9, false},
                                           LayerCase{"IgnoredPairSwapped", 9, 8, false},
                                           LayerCase{"OtherPair", 8, 10, true},
                                           LayerCase{"SameLayer", 9, 9, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Neither object moves in the first half, so a contact can begin or end only if a step looks again
// at the layers of pairs that already overlap.
TEST_F(PhysicsTest, LayerChangeTakesEffectAtTheNextStep) {
  physics().SetLayerCollision(8, 19, false);
  Make("Hitbox", {0, 0}, Body::Kinematic, true, Shape::Box, 8);
  GameObject* fighter = Make("Fighter", {0.5f, 0}, Body::Kinematic, false, Shape::Box, 10);
  Frame();
  fighter->SetLayer(19);
  EXPECT_THAT(Frame(), UnorderedElementsAre("Hitbox:exit:Fighter", "Fighter:exit:Hitbox"));
  EXPECT_THAT(Frame(), IsEmpty());
  fighter->SetLayer(10);
  EXPECT_THAT(Frame(), UnorderedElementsAre("Hitbox:enter:Fighter", "Fighter:enter:Hitbox"));
  // Sets the fighter apart again and discards the exits, so that the enters after the reset can
  // only come from the reset.
  fighter->SetLayer(19);
  Frame();
  physics().ResetLayerCollisions();
  EXPECT_TRUE(physics().LayersCollide(8, 19));
  EXPECT_THAT(Frame(), UnorderedElementsAre("Hitbox:enter:Fighter", "Fighter:enter:Hitbox"));

  // A solid body resting on the ground drops through once its layer stops meeting it.
  physics().SetLayerCollision(0, 19, false);
  // Placed at x = 10, clear of the hitbox and the fighter. The ground's layer 0 was switched off
  // against 19 only after the reset, which would have undone it.
  Make("Ground", {10, -1}, Body::None, false, Shape::Box, 0, {4, 1});
  GameObject* box = Make("Box", {10, 0.2f}, Body::Dynamic);
  world.StepFrames(20, kStep);
  EXPECT_NEAR(box->transform()->position().y, 0, 0.03);
  // Nothing pushes the resting box, so the layer change alone has to end the contact that holds it
  // up. From rest at 0 it then falls about 1.8 in 30 steps.
  box->SetLayer(19);
  world.StepFrames(30, kStep);
  EXPECT_LT(box->transform()->position().y, -1.f);
}

// A melee hit box shown, hidden and shown again within one frame hits anew.
TEST_F(PhysicsTest, TriggerSwitchedOffAndOnWithinOneFrameEntersAgain) {
  Make("Victim", {0, 0}, Body::Kinematic, true);
  GameObject* attacker = Make("Attacker", {3, 0}, Body::Kinematic);
  GameObject* hitbox = GameObject::Create("Hitbox", attacker->transform());
  // The hitbox ends up at 3 - 2.5 = 0.5 and overlaps the victim, while the attacker's own collider
  // at 3 stays out of reach.
  hitbox->transform()->SetLocalPosition({-2.5f, 0});
  Collider2D* box = AddShape(hitbox, Shape::Box, true);
  hitbox->AddComponent<Recorder>()->log = &events;
  // A contact of a child collider is told both to the child's object and to the object that owns
  // the body, hence two receivers on the attacking side. The victim hears once, with the
  // collider's object named as the other.
  EXPECT_THAT(Frame(), UnorderedElementsAre("Victim:enter:Hitbox", "Hitbox:enter:Victim",
                                            "Attacker:enter:Victim"));

  // Cleared by hand because the exits raised between frames are read straight from the event list,
  // without a call to Frame.
  events.clear();
  hitbox->SetActive(false);
  hitbox->SetActive(true);
  EXPECT_THAT(events, UnorderedElementsAre("Victim:exit:Hitbox", "Attacker:exit:Victim"))
      << "the exits come at once; the hidden box's own components are off by then";
  // The boxes overlap before and after, so comparing frames alone would give stays here. Fresh
  // enters show that switching off really ended the contact, which lets a second blow count.
  EXPECT_THAT(Frame(), UnorderedElementsAre("Victim:enter:Hitbox", "Hitbox:enter:Victim",
                                            "Attacker:enter:Victim"));

  events.clear();
  // Only the collider is switched this time. The hitbox's object stays active, so its recorder
  // hears the exit too: three exits instead of two.
  box->SetEnabled(false);
  box->SetEnabled(true);
  EXPECT_THAT(events, UnorderedElementsAre("Victim:exit:Hitbox", "Hitbox:exit:Victim",
                                           "Attacker:exit:Victim"));
  EXPECT_THAT(Frame(), UnorderedElementsAre("Victim:enter:Hitbox", "Hitbox:enter:Victim",
                                            "Attacker:enter:Victim"));
}

TEST_F(PhysicsTest, ResizingAndTogglingTheTriggerFlagChangeContactsAtRunTime) {
  GameObject* zone = Make("Zone", {0, 0}, Body::None, true, Shape::Circle);
  Make("Fighter", {2, 0}, Body::Kinematic);
  auto* circle = zone->GetComponent<CircleCollider2D>();
  EXPECT_THAT(Frame(), IsEmpty());
  // The fighter's box reaches from 1.5 to 2.5. A radius of 2 covers its near edge, and the offset
  // of -3 below moves the circle to between -5 and -1, clear of it again.
  circle->SetRadius(2);
  EXPECT_THAT(Frame(), UnorderedElementsAre("Zone:enter:Fighter", "Fighter:enter:Zone"));
  circle->SetOffset({-3, 0});
  EXPECT_THAT(Frame(), UnorderedElementsAre("Zone:exit:Fighter", "Fighter:exit:Zone"));
  circle->SetOffset({0, 0});
  Frame();
  circle->SetIsTrigger(false);  // two solid non-dynamic colliders do not meet
  EXPECT_THAT(Frame(), UnorderedElementsAre("Zone:exit:Fighter", "Fighter:exit:Zone"));
}

// Covers both ways of destroying the other object from inside a callback: Destroy marks it for
// later, DestroyImmediate removes it while contacts are still being reported.
TEST_F(PhysicsTest, DestroyingEitherSideInACallbackIsSafe) {
  struct Eater : Component {
    bool immediate = false;
    void OnTriggerEnter2D(Collider2D& other) override {
      if (immediate)
        gameObject()->world().DestroyImmediate(other.gameObject());
      else
        Destroy(other.gameObject());
    }
  };
  GameObject* a = Make("A", {0, 0}, Body::Kinematic, true);
  a->AddComponent<Eater>();
  Make("B", {0.5f, 0}, Body::None, true);
  // B is marked for destruction by A's first callback: it hears no more, and leaves at once.
  EXPECT_THAT(Frame(), UnorderedElementsAre("A:enter:B", "A:exit:B"));
  EXPECT_EQ(world.Find("B"), nullptr);

  a->GetComponent<Eater>()->immediate = true;
  // Two victims overlap A at once, so the first is destroyed while the second pair may still be
  // waiting for its callback. The frame's events are not compared; what matters is that both are
  // gone and that the next frame reports nothing about them.
  Make("C", {0.5f, 0}, Body::None, true);
  Make("D", {-0.5f, 0}, Body::None, true);
  Frame();
  EXPECT_EQ(world.Find("C"), nullptr);
  EXPECT_EQ(world.Find("D"), nullptr);
  EXPECT_THAT(Frame(), IsEmpty());
}

}  // namespace

// Shots of a pool switched off and on, and new ones among them: each pair ends once, at once,
// and the others carry on.
TEST_F(PhysicsTest, PooledShotsComeAndGoWhileTheOthersKeepTheirPairs) {
  std::vector<GameObject*> shot;
  for (int i = 0; i < 5; ++i)  // neighbours overlap
    shot.push_back(
        Make("s" + std::to_string(i), {0.8f * float(i), 0}, Body::Kinematic, true, Shape::Circle));
  Frame();
  // As the exits are raised inside SetActive, the list has to be empty before the call.
  events.clear();
  shot[2]->SetActive(false);
  // Shot 2 hears nothing itself, because its components are already off when the exits are sent.
  EXPECT_THAT(events, UnorderedElementsAre("s1:exit:s2", "s3:exit:s2"));
  // Queries see the change without waiting for a step. The probe sits at 2 * 0.8 = 1.6, the hidden
  // shot's centre, which its neighbours do not reach.
  EXPECT_EQ(physics().OverlapCircle({1.6f, 0}, 0.05f), nullptr);
  const Events stays = {"s0:stay:s1", "s1:stay:s0", "s3:stay:s4", "s4:stay:s3"};
  EXPECT_THAT(Frame(), UnorderedElementsAreArray(stays));

  shot[2]->SetActive(true);
  Make("s5", {0.4f, 0}, Body::Kinematic, true, Shape::Circle);  // in the middle of the row
  // The two untouched pairs go on as stays. Shot 2 meets 1 and 3 again, and s5 at 0.4 lies between
  // 0 and 1 and meets both, while shot 2, 1.2 away, is out of its reach. That makes 4 stays and 8
  // enters.
  Events back = stays;
  for (const char* e : {"s1:enter:s2", "s2:enter:s1", "s2:enter:s3", "s3:enter:s2", "s5:enter:s0",
                        "s0:enter:s5", "s5:enter:s1", "s1:enter:s5"})
    back.push_back(e);
  EXPECT_THAT(Frame(), UnorderedElementsAreArray(back));

  // A body switched off alone leaves its collider in place, static.
  events.clear();
  shot[4]->GetComponent<Rigidbody2D>()->SetEnabled(false);
  EXPECT_THAT(events, IsEmpty());
  // The pair lives on because shot 3 still has a body and both are triggers. A superset is enough
  // here, since the other overlapping pairs report their stays in the same frame.
  EXPECT_THAT(Frame(), IsSupersetOf({"s3:stay:s4", "s4:stay:s3"}));
}
